/*
 * Fixed colours worked out at compile time and read through the class name.
 */
#pragma once
// Colours the views share: research buttons, fill bars, texts and the sponsor tiles.

#include <array>

#include "engine/core/Color.h"

// Colours are given either as float channels from 0 to 1 or as Color32 bytes from 0 to 255, so the
// two forms must not be mixed within one value. The sponsor array holds four entries, so an icon
// index has to be within 0 to 3.
class ColorConstants {
 public:
  // No instance can be made; all members are static.
  ColorConstants() = delete;

  // Static constexpr members are implicitly inline, so this header needs no matching source file.
  static constexpr engine::Color lightBlue = engine::Color(0.10192f, 0.58408f, 0.784f);
  static constexpr engine::Color darkBlue = engine::Color(0.04704f, 0.3724f, 0.51744f);
  static constexpr engine::Color darkPink = engine::Color(0.57624f, 0.33712f, 0.58016f);
  static constexpr engine::Color darkGreen = engine::Color(engine::Color32{12, 102, 62, 255});
  static constexpr engine::Color darkYellow = engine::Color(engine::Color32{255, 168, 0, 255});
  static constexpr engine::Color fillBarRed = engine::Color(engine::Color32{214, 92, 79, 255});
  static constexpr engine::Color darkRed = engine::Color(0.69384f, 0.08624f, 0.08624f);
  // Black at alpha 0.7, so what lies behind still shows through when it is blended.
  static constexpr engine::Color customGray = engine::Color(0.0f, 0.0f, 0.0f, 0.7f);
  static constexpr engine::Color customBlue = engine::Color(0.25872f, 0.7252f, 0.52136f);
  static constexpr engine::Color ResearchButtonDisableColor = engine::Color(engine::Color32{64, 64, 64, 255});
  static constexpr engine::Color commonResearchButtonActiveColor = engine::Color(engine::Color32{0, 82, 54, 255});
  static constexpr engine::Color epicResearchButtonActiveColor = engine::Color(engine::Color32{86, 27, 86, 255});
  // One per sponsor tile, by the tile's icon index.
  static constexpr std::array<engine::Color, 4> sponsorColor = {
      engine::Color(0.21168f, 0.3528f, 0.588f), engine::Color(0.91728f, 0.32144f, 0.22736f),
      engine::Color(0.16072f, 0.63896f, 0.9408f), engine::Color(0.3136f, 0.4508f, 0.59192f)};
};
