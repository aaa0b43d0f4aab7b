#pragma once
// Named layers (0 to 31) and masks of them. Layers 0, 1, 2, 4 and 5 carry the engine's
// names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); the game names its
// own layers at start-up with SetLayerName. A mask is a bit set of layers, as cameras
// (culling) and ray casts use it.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  static constexpr LayerMask Everything() { return LayerMask(~0); }
  static constexpr LayerMask Nothing() { return LayerMask(0); }
  static constexpr LayerMask Of(int layer) { return layer >= 0 && layer < kLayerCount ? LayerMask(int(1u << layer)) : LayerMask(0); }

  // The layer of a name, or -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // The name of a layer, empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; an unknown name adds nothing and is logged.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names a layer (an empty name clears it); out-of-range layers are refused and logged.
  static bool SetLayerName(int layer, std::string name);
  // Back to the engine's names only (tests, a relaunch).
  static void ResetNames();

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (unsigned(value) >> layer) & 1u; }
  constexpr operator int() const { return value; }

  int value = 0;
};

}  // namespace engine
