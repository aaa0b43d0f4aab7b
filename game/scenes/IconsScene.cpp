#include "game/scenes/IconsScene.h"

#include <array>
#include <cmath>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Sprites.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/UIIconsData.h"

namespace icons_scene {

using engine::Color32;
using engine::Texture;
using glm::vec2;
using ui_build::Bar;
using ui_build::Circle;
using ui_build::Paint;
using ui_build::Punch;
using ui_build::RoundedBox;
using ui_build::Triangle;

namespace {

constexpr int kSize = 64;

constexpr Color32 kOutline{60, 44, 28, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kGold{246, 192, 40, 255};
constexpr Color32 kGoldDark{196, 140, 20, 255};

// A seven-segment digit string centred at (cx, cy), h tall: level numbers that read at
// badge size without a font.
void Number(Texture& t, int value, float cx, float cy, float h, Color32 color) {
  static constexpr std::array<unsigned, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const std::string digits = std::to_string(value);
  const float w = h * 0.5f, gap = h * 0.22f, thick = h * 0.17f;
  const float total = float(digits.size()) * w + float(digits.size() - 1) * gap;
  float x0 = cx - total / 2.0f;
  for (char c : digits) {
    const unsigned s = kSegments[std::size_t(c - '0')];
    const float l = x0, r = x0 + w, b = cy - h / 2.0f, m = cy, top = cy + h / 2.0f;
    const std::array<std::pair<vec2, vec2>, 7> bars = {{
        {{l, top}, {r, top}},
        {{r, top}, {r, m}},
        {{r, m}, {r, b}},
        {{l, b}, {r, b}},
        {{l, m}, {l, b}},
        {{l, top}, {l, m}},
        {{l, m}, {r, m}},
    }};
    for (std::size_t i = 0; i < 7; ++i)
      if (s & (1u << i)) Paint(t, Bar(bars[i].first, bars[i].second, thick), color);
    x0 += w + gap;
  }
}

// A round number badge in the lower right corner.
void LevelBadge(Texture& t, int level) {
  Paint(t, Circle(46, 17, 16), kOutline);
  Paint(t, Circle(46, 17, 14), kWhite);
  Number(t, level, 46, 17, level >= 10 ? 12.0f : 15.0f, kOutline);
}

// A hue stepping round the wheel by level, so neighbouring levels differ at a glance.
Color32 LevelColor(int level, int count) {
  const float h = std::fmod(float(level - 1) / float(count) * 6.0f, 6.0f);
  const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  switch (int(h)) {
    case 0:
      r = 1, g = x;
      break;
    case 1:
      r = x, g = 1;
      break;
    case 2:
      g = 1, b = x;
      break;
    case 3:
      g = x, b = 1;
      break;
    case 4:
      r = x, b = 1;
      break;
    default:
      r = 1, b = x;
      break;
  }
  auto c = [](float v) { return std::uint8_t(60 + v * 170); };
  return {c(r), c(g), c(b), 255};
}

// A fluffy tuft: the shape of wool.
void Wool(Texture& t, Color32 fill, Color32 edge) {
  const std::array<std::array<float, 3>, 7> puffs = {{
      {32, 34, 15},
      {19, 30, 11},
      {45, 30, 11},
      {24, 42, 11},
      {40, 42, 11},
      {25, 22, 10},
      {39, 22, 10},
  }};
  for (const auto& p : puffs) Paint(t, Circle(p[0], p[1], p[2] + 2.5f), edge);
  for (const auto& p : puffs) Paint(t, Circle(p[0], p[1], p[2]), fill);
  Paint(t, Circle(27, 38, 4), {255, 255, 255, 150});
}

void DrawCash(Texture& t) {
  Paint(t, RoundedBox(4, 14, 60, 50, 6), {30, 100, 40, 255});
  Paint(t, RoundedBox(7, 17, 57, 47, 4), {96, 178, 90, 255});
  Paint(t, RoundedBox(11, 21, 53, 43, 3), {70, 150, 66, 255});
  Paint(t, Circle(32, 32, 10), {200, 236, 180, 255});
  // The dollar sign: an S of two arcs approximated by bars, and the stroke through it.
  const Color32 ink{30, 100, 40, 255};
  Paint(t, Bar({36, 37}, {28, 37}, 3), ink);
  Paint(t, Bar({28, 37}, {28, 32}, 3), ink);
  Paint(t, Bar({28, 32}, {36, 32}, 3), ink);
  Paint(t, Bar({36, 32}, {36, 27}, 3), ink);
  Paint(t, Bar({36, 27}, {28, 27}, 3), ink);
  Paint(t, Bar({32, 24}, {32, 40}, 2), ink);
}

void DrawGoldenWool(Texture& t) { Wool(t, kGold, kGoldDark); }

void DrawSpiritWool(Texture& t) {
  Wool(t, {190, 170, 250, 255}, {110, 80, 190, 255});
  Paint(t, Triangle({32, 62}, {26, 50}, {38, 50}), {130, 220, 250, 255});
}

void DrawOrbBuilder(Texture& t) {
  Paint(t, Circle(32, 32, 27), {24, 70, 150, 255});
  Paint(t, Circle(32, 32, 24), {60, 140, 230, 255});
  Paint(t, Circle(32, 32, 14), {120, 200, 255, 255});
  Paint(t, Circle(24, 41, 6), {235, 248, 255, 230});
}

void DrawBiscuit(Texture& t) {
  // A golden dog biscuit: a bone.
  for (float y : {24.0f, 40.0f}) {
    Paint(t, Circle(14, y, 10), kGoldDark);
    Paint(t, Circle(50, y, 10), kGoldDark);
  }
  Paint(t, Bar({14, 32}, {50, 32}, 18), kGoldDark);
  for (float y : {24.0f, 40.0f}) {
    Paint(t, Circle(14, y, 7.5f), kGold);
    Paint(t, Circle(50, y, 7.5f), kGold);
  }
  Paint(t, Bar({14, 32}, {50, 32}, 13), kGold);
  for (float x : {26.0f, 32.0f, 38.0f}) Paint(t, Circle(x, 32, 1.8f), kGoldDark);
}

void DrawRing(Texture& t) {
  Paint(t, Circle(32, 32, 30), kWhite);
  Punch(t, Circle(32, 32, 24));
}

void DrawSpin(Texture& t) {
  Paint(t, Circle(32, 30, 27), kOutline);
  const std::array<Color32, 4> slices = {
      {{230, 80, 70, 255}, {250, 200, 60, 255}, {80, 170, 90, 255}, {70, 130, 220, 255}}};
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < 8; ++i) {
    const float a0 = float(i) * kPi / 4.0f, a1 = float(i + 1) * kPi / 4.0f;
    Paint(t,
          Triangle({32, 30}, {32 + 25 * std::cos(a0), 30 + 25 * std::sin(a0)},
                   {32 + 25 * std::cos(a1), 30 + 25 * std::sin(a1)}),
          slices[std::size_t(i % 4)]);
  }
  Paint(t, Circle(32, 30, 5), kWhite);
  Paint(t, Triangle({32, 52}, {27, 62}, {37, 62}), kOutline);
}

void DrawF2PGatcha(Texture& t) {
  Paint(t, RoundedBox(16, 6, 52, 54, 5), {110, 60, 150, 255});
  Paint(t, RoundedBox(10, 10, 46, 58, 5), kOutline);
  Paint(t, RoundedBox(12, 12, 44, 56, 4), {160, 100, 210, 255});
  Paint(t, Triangle({28, 48}, {20, 34}, {36, 34}), kGold);
  Paint(t, Triangle({28, 20}, {20, 34}, {36, 34}), kGold);
}

void DrawSiloPermit(Texture& t) {
  Paint(t, RoundedBox(12, 4, 52, 60, 4), kOutline);
  Paint(t, RoundedBox(14, 6, 50, 58, 3), {250, 244, 220, 255});
  for (float y : {48.0f, 41.0f, 34.0f}) Paint(t, Bar({20, y}, {44, y}, 2.5f), {150, 130, 100, 255});
  Paint(t, Circle(38, 18, 9), {200, 50, 50, 255});
  Paint(t, Circle(38, 18, 5), {240, 110, 100, 255});
}

// A pointing hand, the finger tip at the top middle; pressing, it sits lower and the finger
// is bent down a little.
void DrawHand(Texture& t, bool pressing) {
  const float dy = pressing ? -5.0f : 0.0f;
  const Color32 skin{255, 224, 189, 255};
  const float tip = pressing ? 50.0f : 58.0f;
  Paint(t, Bar({30, tip + dy}, {30, 30 + dy}, 13), kOutline);
  Paint(t, RoundedBox(17, 4 + dy, 51, 38 + dy, 9), kOutline);
  Paint(t, Bar({30, tip - 1.5f + dy}, {30, 30 + dy}, 9), skin);
  Paint(t, RoundedBox(19, 6 + dy, 49, 36 + dy, 7), skin);
  for (float x : {38.0f, 45.0f}) Paint(t, Bar({x, 35 + dy}, {x, 27 + dy}, 2), kOutline);
  if (pressing) {
    Paint(t, Circle(30, 58, 5), {255, 255, 255, 220});
    Punch(t, Circle(30, 58, 3));
  }
}

void DrawWoolLevel(Texture& t, int level) {
  const Color32 c = LevelColor(level, kWoolLevels);
  Paint(t, Circle(32, 32, 30), kOutline);
  Paint(t, Circle(32, 32, 27), c);
  Paint(t, Circle(32, 32, 21), kWhite);
  Number(t, level, 32, 32, level >= 10 ? 18.0f : 22.0f, kOutline);
}

void DrawHouseLevel(Texture& t, int level) {
  const Color32 c = LevelColor(level, kHouseLevels);
  Paint(t, Triangle({4, 36}, {60, 36}, {32, 60}), kOutline);
  Paint(t, Triangle({9, 38}, {55, 38}, {32, 56}), {190, 70, 60, 255});
  Paint(t, RoundedBox(9, 4, 55, 38, 2), kOutline);
  Paint(t, RoundedBox(11, 6, 53, 36, 2), c);
  Paint(t, RoundedBox(16, 6, 28, 26, 2), kOutline);
  LevelBadge(t, level);
}

void DrawVehicleLevel(Texture& t, int level) {
  const Color32 c = LevelColor(level, kVehicleLevels);
  Paint(t, RoundedBox(2, 18, 40, 50, 3), kOutline);
  Paint(t, RoundedBox(4, 20, 38, 48, 2), c);
  Paint(t, RoundedBox(38, 18, 58, 40, 3), kOutline);
  Paint(t, RoundedBox(40, 20, 56, 38, 2), {220, 220, 230, 255});
  for (float x : {14.0f, 46.0f}) {
    Paint(t, Circle(x, 16, 8), kOutline);
    Paint(t, Circle(x, 16, 4), {200, 200, 200, 255});
  }
  LevelBadge(t, level);
}

using Pictures = std::vector<std::pair<std::string, std::shared_ptr<const Texture>>>;

const Pictures& AllPictures() {
  static const Pictures pictures = [] {
    Pictures out;
    auto add = [&out](std::string name, const std::function<void(Texture&)>& draw) {
      auto texture = std::make_shared<Texture>(kSize, kSize);
      draw(*texture);
      out.emplace_back(std::move(name), std::move(texture));
    };
    add(kCash, DrawCash);
    add(kGoldenWool, DrawGoldenWool);
    add(kSpiritWool, DrawSpiritWool);
    add(kOrbBuilder, DrawOrbBuilder);
    add(kBiscuit, DrawBiscuit);
    add(kRing, DrawRing);
    add(kRewardSpin, DrawSpin);
    add(kRewardF2PGatcha, DrawF2PGatcha);
    add(kRewardSiloPermit, DrawSiloPermit);
    add(kHandOpen, [](Texture& t) { DrawHand(t, false); });
    add(kHandPress, [](Texture& t) { DrawHand(t, true); });
    for (int l = 1; l <= kWoolLevels; ++l) add(WoolLevelName(l), [l](Texture& t) { DrawWoolLevel(t, l); });
    for (int l = 1; l <= kHouseLevels; ++l) add(HouseLevelName(l), [l](Texture& t) { DrawHouseLevel(t, l); });
    for (int l = 1; l <= kVehicleLevels; ++l) add(VehicleLevelName(l), [l](Texture& t) { DrawVehicleLevel(t, l); });
    return out;
  }();
  return pictures;
}

UIIconsData::SpriteRef Find(const std::string& name) { return engine::ui::Sprites::Find(name); }

}  // namespace

std::string HouseLevelName(int level) { return "Icons/HouseLevel" + std::to_string(level); }
std::string WoolLevelName(int level) { return "Icons/WoolLevel" + std::to_string(level); }
std::string VehicleLevelName(int level) { return "Icons/VehicleLevel" + std::to_string(level); }

void RegisterIconSprites() {
  for (const auto& [name, texture] : AllPictures())
    if (!engine::ui::Sprites::Contains(name)) engine::ui::Sprites::Register(name, texture);
}

UIIconsData* BuildIcons() {
  RegisterIconSprites();
  engine::GameObject* object = engine::GameObject::Create("UIIconsData");
  auto* icons = object->AddComponent<UIIconsData>();
  icons->OrbBuilderSprite = Find(kOrbBuilder);
  icons->BiscuitSprite = Find(kBiscuit);
  icons->GoldenWoolSprite = Find(kGoldenWool);
  icons->CashSprite = Find(kCash);
  icons->RingSprite = Find(kRing);
  icons->SpiritWoolSprite = Find(kSpiritWool);
  for (int l = 1; l <= kHouseLevels; ++l) icons->houseLevelSprites.push_back(Find(HouseLevelName(l)));
  for (int l = 1; l <= kWoolLevels; ++l) icons->woolLevelSprites.push_back(Find(WoolLevelName(l)));
  for (int l = 1; l <= kVehicleLevels; ++l) icons->vehicleLevelSprites.push_back(Find(VehicleLevelName(l)));
  // By RewardType, 0 to 7.
  icons->rewardIconSprites = {icons->CashSprite,       icons->GoldenWoolSprite, icons->SpiritWoolSprite,
                              Find(kRewardSpin),       Find(kRewardF2PGatcha),  icons->BiscuitSprite,
                              Find(kRewardSiloPermit), icons->OrbBuilderSprite};
  return icons;
}

}  // namespace icons_scene
