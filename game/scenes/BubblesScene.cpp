#include "game/scenes/BubblesScene.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/NotificationItemViewController.h"
#include "game/ui/NotificationRefs.h"
#include "game/ui/NotificationViewController.h"

namespace bubbles_scene {

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Texture;
using glm::vec2;
using ui_build::Bar;
using ui_build::Circle;
using ui_build::Paint;
using ui_build::Punch;
using ui_build::RoundedBox;
using ui_build::Shape;
using ui_build::Triangle;

constexpr int kIconPixels = 64;

// --- Shapes beyond the shared ones ----------------------------------------------------------

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
  };
}

// Inside by the even-odd rule.
Shape Polygon(std::vector<vec2> points) {
  return [points = std::move(points)](float x, float y) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const vec2 a = points[i], b = points[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}

// Five points, the first straight up.
Shape Star(float cx, float cy, float outer, float inner) {
  std::vector<vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = 1.5707963f + float(i) * 0.62831853f;
    const float r = (i % 2 == 0) ? outer : inner;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return Polygon(std::move(points));
}

Shape Both(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); };
}

Shape Above(float y0) {
  return [=](float, float y) { return y >= y0; };
}
Shape Below(float y0) {
  return [=](float, float y) { return y <= y0; };
}

// --- Colours --------------------------------------------------------------------------------

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kCream{255, 244, 218, 255};
constexpr Color32 kInk{58, 42, 30, 255};
constexpr Color32 kGrey{150, 152, 162, 255};
constexpr Color32 kStone{206, 208, 218, 255};
constexpr Color32 kRed{218, 66, 56, 255};
constexpr Color32 kDarkRed{168, 40, 36, 255};
constexpr Color32 kYellow{255, 212, 58, 255};
constexpr Color32 kOrange{242, 140, 46, 255};
constexpr Color32 kBrown{150, 98, 56, 255};
constexpr Color32 kDarkBrown{98, 62, 34, 255};
constexpr Color32 kTan{214, 164, 104, 255};
constexpr Color32 kBlue{62, 134, 222, 255};
constexpr Color32 kLightBlue{150, 205, 245, 255};
constexpr Color32 kPurple{146, 92, 214, 255};
constexpr Color32 kPink{246, 158, 180, 255};
constexpr Color32 kDarkPink{214, 104, 134, 255};
constexpr Color32 kGreen{40, 150, 70, 255};
constexpr Color32 kDarkGreen{24, 104, 52, 255};
constexpr Color32 kCharcoal{62, 64, 74, 255};

// --- Icons ----------------------------------------------------------------------------------

void CastleIcon(Texture& t) {
  Paint(t, RoundedBox(14, 6, 50, 38, 2), kStone);
  for (float x : {14.0f, 28.0f, 42.0f}) Paint(t, RoundedBox(x, 36, x + 8, 46, 1.5f), kStone);
  Paint(t, RoundedBox(26, 6, 38, 24, 6), kInk);
  Paint(t, Bar({32, 46}, {32, 60}, 2.5f), kInk);
  Paint(t, Triangle({33, 60}, {46, 56}, {33, 51}), kRed);
}

void GiftIcon(Texture& t) {
  Paint(t, RoundedBox(12, 6, 52, 38, 2), kRed);
  Paint(t, RoundedBox(8, 34, 56, 44, 2), kDarkRed);
  Paint(t, RoundedBox(28, 6, 36, 44, 0.5f), kYellow);
  Paint(t, Ellipse(24, 50, 8, 5), kYellow);
  Paint(t, Ellipse(40, 50, 8, 5), kYellow);
  Paint(t, Circle(32, 47, 4), kOrange);
}

void WarningIcon(Texture& t) {
  Paint(t, Triangle({32, 60}, {4, 8}, {60, 8}), kYellow);
  Paint(t, Bar({32, 45}, {32, 26}, 7), kInk);
  Paint(t, Circle(32, 16, 4), kInk);
}

void PackageIcon(Texture& t) {
  Paint(t, RoundedBox(8, 8, 56, 44, 2), kTan);
  Paint(t, Polygon({{8, 44}, {16, 54}, {48, 54}, {56, 44}}), kBrown);
  Paint(t, RoundedBox(27, 8, 37, 54, 0.5f), kDarkBrown);
  Paint(t, RoundedBox(12, 14, 23, 24, 1), kWhite);
}

void NewsIcon(Texture& t) {
  Paint(t, RoundedBox(10, 6, 54, 58, 4), kWhite);
  Paint(t, Bar({17, 49}, {47, 49}, 6), kInk);
  Paint(t, RoundedBox(16, 14, 30, 38, 1), kGrey);
  for (float y : {37.0f, 30.0f, 23.0f, 16.0f}) Paint(t, Bar({35, y}, {47, y}, 3), kGrey);
}

void AdsIcon(Texture& t) {
  Paint(t, RoundedBox(6, 12, 58, 52, 9), kWhite);
  Paint(t, Triangle({25, 21}, {25, 43}, {43, 32}), kRed);
}

void SurveyIcon(Texture& t) {
  Paint(t, RoundedBox(12, 4, 52, 56, 4), kTan);
  Paint(t, RoundedBox(16, 8, 48, 50, 1), kWhite);
  Paint(t, RoundedBox(23, 48, 41, 58, 3), kGrey);
  for (float y : {38.0f, 22.0f}) {
    Paint(t, Bar({19, y}, {23, y - 4}, 3.5f), kGreen);
    Paint(t, Bar({23, y - 4}, {30, y + 4}, 3.5f), kGreen);
    Paint(t, Bar({34, y}, {44, y}, 3), kInk);
  }
}

void Flask(Texture& t, Color32 liquid) {
  const Shape body = Triangle({10, 6}, {54, 6}, {32, 46});
  Paint(t, body, kWhite);
  Paint(t, RoundedBox(26, 38, 38, 58, 2), kWhite);
  Paint(t, Both(Triangle({15, 9}, {49, 9}, {32, 41}), Below(24)), liquid);
  Paint(t, Circle(28, 30, 2.5f), liquid);
  Paint(t, Circle(35, 36, 2), liquid);
}

void ResearchIcon(Texture& t) { Flask(t, kBlue); }

void EpicResearchIcon(Texture& t) {
  Flask(t, kPurple);
  Paint(t, Star(50, 50, 12, 5), kYellow);
}

void EmptyEggIcon(Texture& t) {
  Paint(t, Ellipse(32, 30, 19, 25), kCream);
  Punch(t, Ellipse(32, 30, 13, 19));
  Paint(t, Polygon({{20, 34}, {26, 28}, {32, 34}, {38, 28}, {44, 34}, {44, 30}, {38, 24}, {32, 30}, {26, 24}, {20, 30}}),
        kBrown);
}

void FilledEggIcon(Texture& t) {
  Paint(t, Ellipse(32, 30, 19, 25), kCream);
  Paint(t, Circle(25, 36, 4), kTan);
  Paint(t, Circle(38, 24, 5), kTan);
  Paint(t, Circle(36, 44, 3), kTan);
  Paint(t, Ellipse(32, 30, 10, 9), kYellow);
}

void MissionIcon(Texture& t) {
  Paint(t, Circle(32, 32, 27), kWhite);
  Paint(t, Bar({18, 33}, {28, 22}, 8), kDarkGreen);
  Paint(t, Bar({28, 22}, {46, 43}, 8), kDarkGreen);
}

void BoostIcon(Texture& t) {
  Paint(t, Polygon({{36, 61}, {14, 29}, {29, 29}, {22, 3}, {50, 37}, {34, 37}, {44, 61}}), kYellow);
  Paint(t, Polygon({{36, 61}, {14, 29}, {18, 29}}), kOrange);
}

void PrestigeIcon(Texture& t) {
  Paint(t, Star(32, 30, 30, 12), kOrange);
  Paint(t, Star(32, 30, 24, 9.5f), kYellow);
}

void LevelUpIcon(Texture& t) {
  Paint(t, Triangle({32, 60}, {8, 34}, {56, 34}), kWhite);
  Paint(t, RoundedBox(23, 6, 41, 36, 2), kWhite);
  Paint(t, RoundedBox(27, 10, 37, 32, 1), kYellow);
}

void EasterDogIcon(Texture& t) {
  Paint(t, Bar({24, 40}, {19, 60}, 9), kWhite);
  Paint(t, Bar({40, 40}, {45, 60}, 9), kWhite);
  Paint(t, Bar({24, 42}, {20, 57}, 4), kPink);
  Paint(t, Bar({40, 42}, {44, 57}, 4), kPink);
  Paint(t, Circle(32, 26, 19), kTan);
  Paint(t, Ellipse(14, 30, 6, 11), kBrown);
  Paint(t, Ellipse(50, 30, 6, 11), kBrown);
  Paint(t, Circle(25, 30, 3), kInk);
  Paint(t, Circle(39, 30, 3), kInk);
  Paint(t, Ellipse(32, 20, 5, 4), kInk);
}

void StorkIcon(Texture& t) {
  Paint(t, Bar({26, 16}, {23, 2}, 3), kOrange);
  Paint(t, Bar({34, 16}, {37, 2}, 3), kOrange);
  Paint(t, Ellipse(28, 24, 19, 12), kWhite);
  Paint(t, Polygon({{10, 26}, {2, 34}, {20, 30}}), kCharcoal);
  Paint(t, Bar({38, 28}, {46, 44}, 7), kWhite);
  Paint(t, Circle(47, 47, 8), kWhite);
  Paint(t, Triangle({53, 50}, {53, 43}, {63, 45}), kOrange);
  Paint(t, Circle(48, 49, 2), kInk);
}

void PermitIcon(Texture& t) {
  Paint(t, RoundedBox(12, 4, 52, 58, 3), kCream);
  for (float y : {48.0f, 40.0f, 32.0f}) Paint(t, Bar({19, y}, {45, y}, 3), kInk);
  Paint(t, Triangle({34, 4}, {42, 14}, {38, 2}), kRed);
  Paint(t, Triangle({46, 4}, {38, 14}, {42, 2}), kRed);
  Paint(t, Circle(40, 16, 8), kRed);
  Paint(t, Star(40, 16, 5, 2.2f), kYellow);
}

void DenIcon(Texture& t) {
  Paint(t, Both(Circle(32, 6, 30), Above(6)), kTan);
  Paint(t, Both(Circle(32, 6, 15), Above(6)), kInk);
  Paint(t, RoundedBox(2, 4, 62, 8, 2), kDarkBrown);
  Paint(t, Circle(48, 26, 3), kBrown);
  Paint(t, Circle(16, 30, 2.5f), kBrown);
}

void CardsIcon(Texture& t) {
  Paint(t, Polygon({{6, 18}, {28, 10}, {40, 48}, {18, 56}}), kBlue);
  Paint(t, Polygon({{11, 21}, {26, 15}, {35, 45}, {20, 51}}), kLightBlue);
  Paint(t, RoundedBox(28, 6, 56, 52, 4), kWhite);
  Paint(t, Star(42, 29, 11, 4.5f), kRed);
}

void PiggyIcon(Texture& t) {
  Paint(t, Circle(30, 56, 6), kYellow);
  Paint(t, RoundedBox(14, 4, 22, 16, 2), kDarkPink);
  Paint(t, RoundedBox(36, 4, 44, 16, 2), kDarkPink);
  Paint(t, Triangle({36, 38}, {46, 38}, {42, 50}), kDarkPink);
  Paint(t, Ellipse(30, 26, 23, 17), kPink);
  Paint(t, Ellipse(53, 26, 6, 7), kDarkPink);
  Paint(t, Bar({24, 41}, {34, 41}, 3), kInk);
  Paint(t, Circle(44, 32, 2.2f), kInk);
}

void Crate(Texture& t, Color32 body, Color32 lid) {
  Paint(t, RoundedBox(10, 4, 54, 42, 2), body);
  Paint(t, RoundedBox(7, 40, 57, 50, 2), lid);
}

void StarterPackIcon(Texture& t) {
  Crate(t, kBlue, kLightBlue);
  Paint(t, Star(32, 22, 14, 6), kYellow);
}

void RandomPackIcon(Texture& t) {
  Crate(t, kPurple, kPink);
  for (auto [p, q] : {std::pair<vec2, vec2>{{25, 32}, {28, 37}}, {{28, 37}, {36, 37}}, {{36, 37}, {39, 32}},
                      {{39, 32}, {32, 25}}, {{32, 25}, {32, 20}}})
    Paint(t, Bar(p, q, 5), kWhite);
  Paint(t, Circle(32, 12, 3.2f), kWhite);
}

void TrophyIcon(Texture& t, Color32 metal, Color32 shade) {
  auto ring = [](float cx, float cy, float r, float w) {
    return [=](float x, float y) {
      const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      return d <= r * r && d >= (r - w) * (r - w);
    };
  };
  Paint(t, ring(14, 40, 9, 4), shade);
  Paint(t, ring(50, 40, 9, 4), shade);
  Paint(t, Both(Circle(32, 44, 19), Below(44)), metal);
  Paint(t, RoundedBox(12, 42, 52, 50, 2), metal);
  Paint(t, RoundedBox(28, 14, 36, 28, 1), shade);
  Paint(t, RoundedBox(18, 4, 46, 14, 2), shade);
  Paint(t, Bar({22, 44}, {25, 34}, 3), kWhite);
}

void TrophyBronze(Texture& t) { TrophyIcon(t, {214, 136, 66, 255}, {160, 92, 40, 255}); }
void TrophySilver(Texture& t) { TrophyIcon(t, {200, 204, 214, 255}, {138, 142, 156, 255}); }
void TrophyPlatinum(Texture& t) {
  TrophyIcon(t, {176, 232, 244, 255}, {96, 168, 190, 255});
  Paint(t, Star(37, 40, 6, 2.5f), kWhite);
}
void TrophyGold(Texture& t) { TrophyIcon(t, {255, 206, 44, 255}, {214, 150, 20, 255}); }

void CameraIcon(Texture& t) {
  Paint(t, RoundedBox(18, 42, 36, 52, 2), kCharcoal);
  Paint(t, RoundedBox(6, 10, 58, 46, 6), kCharcoal);
  Paint(t, Circle(32, 28, 13), kWhite);
  Paint(t, Circle(32, 28, 8), kBlue);
  Paint(t, Circle(29, 31, 2.5f), kWhite);
  Paint(t, RoundedBox(45, 38, 53, 43, 1), kYellow);
}

void KennelIcon(Texture& t) {
  // Light on purpose: the bubble tints this icon warm.
  Paint(t, Polygon({{4, 34}, {32, 60}, {60, 34}, {54, 34}, {32, 54}, {10, 34}}), {200, 200, 200, 255});
  Paint(t, RoundedBox(12, 4, 52, 36, 1), kWhite);
  Paint(t, Polygon({{10, 34}, {32, 54}, {54, 34}}), kWhite);
  Paint(t, RoundedBox(23, 4, 41, 28, 9), kInk);
  Paint(t, RoundedBox(23, 4, 41, 12, 0.5f), kInk);
  Paint(t, Bar({24, 44}, {40, 44}, 4), {170, 170, 170, 255});
}

void ShopIcon(Texture& t) {
  Paint(t, RoundedBox(12, 4, 52, 36, 1), kCream);
  for (int k = 0; k < 6; ++k) {
    const float x = 8.0f + 8.0f * float(k);
    Paint(t, RoundedBox(x, 36, x + 8, 50, 0.5f), k % 2 == 0 ? kRed : kWhite);
    Paint(t, Circle(x + 4, 36, 4), k % 2 == 0 ? kRed : kWhite);
  }
  Paint(t, RoundedBox(26, 4, 38, 24, 1), kBlue);
  Paint(t, RoundedBox(14, 14, 23, 24, 1), kLightBlue);
  Paint(t, RoundedBox(41, 14, 50, 24, 1), kLightBlue);
  Paint(t, Polygon({{8, 50}, {56, 50}, {50, 58}, {14, 58}}), kDarkRed);
}

void BookIcon(Texture& t) {
  Paint(t, Polygon({{4, 14}, {32, 8}, {32, 50}, {4, 56}}), kWhite);
  Paint(t, Polygon({{32, 8}, {60, 14}, {60, 56}, {32, 50}}), kCream);
  Paint(t, Bar({32, 8}, {32, 50}, 3), kBrown);
  for (float y : {42.0f, 34.0f, 26.0f}) {
    Paint(t, Bar({10, y + 6}, {26, y + 3}, 2.5f), kGrey);
    Paint(t, Bar({38, y + 3}, {54, y + 6}, 2.5f), kGrey);
  }
}

void PuzzleIcon(Texture& t) {
  Paint(t, RoundedBox(12, 8, 44, 40, 2), kOrange);
  Paint(t, Circle(28, 46, 7.5f), kOrange);
  Paint(t, Circle(50, 24, 7.5f), kOrange);
  Punch(t, Circle(12, 24, 6.5f));
  Paint(t, Star(54, 52, 8, 3.5f), kYellow);
}

void GamepadIcon(Texture& t) {
  Paint(t, RoundedBox(4, 14, 60, 44, 13), kCharcoal);
  Paint(t, RoundedBox(12, 26, 28, 32, 1), kWhite);
  Paint(t, RoundedBox(17, 21, 23, 37, 1), kWhite);
  Paint(t, Circle(46, 35, 3.8f), kGreen);
  Paint(t, Circle(53, 29, 3.8f), kRed);
  Paint(t, Circle(39, 29, 3.8f), kBlue);
  Paint(t, Circle(46, 23, 3.8f), kYellow);
}

// The background: white, so the column's colour tints it, with a darker rim.
void BubbleBackground(Texture& t) {
  Paint(t, Circle(32, 32, 31.5f), {206, 206, 206, 255});
  Paint(t, Circle(32, 32, 27.5f), kWhite);
}

using Painter = void (*)(Texture&);

const std::map<std::string, Painter>& IconPainters() {
  static const std::map<std::string, Painter> painters = {
      {"baseBuildingSprite", CastleIcon},
      {"giftSprite", GiftIcon},
      {"warningSprite", WarningIcon},
      {"packageSprite", PackageIcon},
      {"newsSprite", NewsIcon},
      {"adsSprite", AdsIcon},
      {"surveySprite", SurveyIcon},
      {"researchSprite", ResearchIcon},
      {"epicResearchSprite", EpicResearchIcon},
      {"hatcheryEmptySprite", EmptyEggIcon},
      {"hatcheryFilledSprite", FilledEggIcon},
      {"missionCompletedSprite", MissionIcon},
      {"BoostAvailableSprite", BoostIcon},
      {"PrestigeSprite", PrestigeIcon},
      {"LevelUpgradeSprite", LevelUpIcon},
      {"EasterDogSprite", EasterDogIcon},
      {"EasterStorkSprite", StorkIcon},
      {"PermitshopkSprite", PermitIcon},
      {"DragonDenSprite", DenIcon},
      {"F2PNotificationSprite", CardsIcon},
      {"BankLevelSprite", PiggyIcon},
      {"StarterPack", StarterPackIcon},
      {"RandomPack", RandomPackIcon},
      {"TrophyCabnetSpriteBronze", TrophyBronze},
      {"TrophyCabnetSpriteSilver", TrophySilver},
      {"TrophyCabnetSpritePlatinum", TrophyPlatinum},
      {"TrophyCabnetSpriteGold", TrophyGold},
      {"ShareScreenShotSprite", CameraIcon},
      {"DogKennelSprite", KennelIcon},
      {"PermitShopSprite", ShopIcon},
      {"ViralityStorySprite", BookIcon},
      {"ViralityNewPieceSprite", PuzzleIcon},
      {"GPSignInNotificationSprite", GamepadIcon},
  };
  return painters;
}

// Painting is the slow part, so each picture is drawn once a run; a cleared sprite table
// (a new scene, a test) gets the same texture again.
void RegisterDrawn(const std::string& name, Painter paint) {
  if (engine::ui::Sprites::Contains(name)) return;
  static std::map<std::string, std::shared_ptr<const Texture>> drawn;
  auto& texture = drawn[name];
  if (!texture) {
    auto fresh = std::make_shared<Texture>(kIconPixels, kIconPixels);
    paint(*fresh);
    texture = std::move(fresh);
  }
  engine::ui::Sprites::Register(name, texture);
}

void BuildBubble(GameObject& root) {
  auto* item = root.AddComponent<NotificationItemViewController>();
  GameObject* bg = ui_build::Element("Background", root.transform(), {0.0f, 0.0f}, {kBubbleSize, kBubbleSize});
  auto* bgImage = bg->AddComponent<engine::ui::Image>();
  bgImage->SetSprite(kBubbleBackgroundSprite);
  auto* button = bg->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(bgImage);
  button->onClick.Subscribe(item, &NotificationItemViewController::OnPress);
  GameObject* icon = ui_build::Element("Icon", bg->transform(), {0.0f, 0.0f}, {kIconSize, kIconSize});
  auto* iconImage = icon->AddComponent<engine::ui::Image>();
  iconImage->raycastTarget = false;
  iconImage->preserveAspect = true;
  item->bgImage = bgImage;
  item->iconImage = iconImage;
  item->button = button;
}

}  // namespace

void RegisterBubbleSprites() {
  RegisterDrawn(kBubbleBackgroundSprite, BubbleBackground);
  for (const auto& [name, paint] : IconPainters()) RegisterDrawn(kIconFolder + name, paint);
}

void RegisterBubbleTemplate() {
  if (!engine::Templates::Exists(kBubbleTemplate)) engine::Templates::Register(kBubbleTemplate, BuildBubble);
}

NotificationViewController* BuildBubbleColumn(engine::Transform* hudRoot) {
  RegisterBubbleSprites();
  RegisterBubbleTemplate();
  GameObject* column = GameObject::Create("NotificationColumn", hudRoot, std::make_unique<engine::ui::RectTransform>());
  // A point at the HUD's top-right corner: the slots hang below it.
  auto* rect = static_cast<engine::ui::RectTransform*>(column->transform());
  rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});

  auto* refs = column->AddComponent<NotificationRefs>();
  for (const NotificationRefs::Field& field : NotificationRefs::Fields())
    refs->*field.member = engine::ui::Sprites::Find(kIconFolder + std::string(field.name));

  auto* controller = column->AddComponent<NotificationViewController>();
  controller->notificationRefs = refs;
  controller->notificationItemTemplate = kBubbleTemplate;
  controller->itemSize = kItemSize;
  controller->firstItemPos = {kFirstSlotX, kFirstSlotY, 0.0f};
  controller->maxNotifcations = NotificationViewController::kMaxShownBeforeAdding + 1;
  return controller;
}

}  // namespace bubbles_scene
