/*
 * Builds three object trees in code: the wool-level page, the next-level pop-up and the level-up
 * celebration. The page and the pop-up are registered as build functions that fill the root handed
 * to them, while the celebration is built at once under the parent it is given. Each builder adds
 * the component that drives its tree, then creates the children, stores them in that component's
 * fields and connects the buttons to their handlers. Several pairs of objects share one place and
 * take turns, so their starting active state is part of the layout.
 */
#include "game/scenes/WoolLevelScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelProgressionEventHandler.h"
#include "game/progression/LevelProgressionRefs.h"
#include "game/progression/LevelUpgradeAnimation.h"
#include "game/progression/LevelUpgradeNotificationView.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/ScrollRectSnapStatic.h"

namespace wool_level_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

// The panel is centred on the root, so x runs from -360 to 360 and y from -270 at the bottom to
// 270 at the top. Only the panel, the title bar, its close button and the strip's width follow
// these two values; the other offsets in BuildPage are fixed numbers that fit this size.
constexpr float kPageWidth = 720.0f;
constexpr float kPageHeight = 540.0f;
constexpr float kItemPitch = 170.0f;  // the snapping list's item spacing
// Smaller than the pitch, so neighbouring pictures keep 170 - 130 = 40 units between them.
constexpr float kItemSize = 130.0f;
const Color kStripBack(0.93f, 0.88f, 0.78f, 1.0f);
const Color kGrey(0.60f, 0.58f, 0.55f, 1.0f);
const Color kOverlay(0.05f, 0.08f, 0.12f, 0.82f);
const Color kBlur(0.55f, 0.70f, 0.85f, 0.25f);

// Adds a child that only shows an image. Its raycastTarget is off so that the picture does not
// take touches meant for the button or drag area it lies on; images that must take touches are
// therefore added by hand elsewhere. An empty sprite name skips SetSprite and leaves just the
// tint.
engine::ui::Image* Picture(const char* name, Transform* parent, vec2 at, vec2 size, const std::string& sprite,
                           Color tint = Color::White()) {
  GameObject* object = Element(name, parent, at, size);
  auto* image = object->AddComponent<engine::ui::Image>();
  if (!sprite.empty()) image->SetSprite(sprite);
  image->SetColor(tint);
  image->raycastTarget = false;
  return image;
}

// Makes a button that shows an arrow in place of its text: the label is switched off and a picture
// laid on the button. The caller subscribes to the returned button's click.
engine::ui::Button* ArrowButton(const char* name, Transform* parent, vec2 at, bool pointsLeft) {
  MadeButton made = MakeButton(name, parent, at, {60, 90}, kTopBar);
  made.label->gameObject()->SetActive(false);
  engine::ui::Image* arrow = Picture("Icon", made.object->transform(), {0, 0}, {44, 44}, "Kennel/Arrow");
  // Both directions share one sprite; a negative x scale mirrors it for the left arrow.
  if (pointsLeft) arrow->transform()->SetLocalScale({-1, 1, 1});
  return made.button;
}

// Fills the page's root. The refs component receives the pieces that change later, and the event
// handler receives the clicks and the list's item changes. Both sit on the root, above everything
// they are connected to. The level 1 and level 2 pictures set here are starting values.
void BuildPage(GameObject& root) {
  auto* view = root.AddComponent<LevelProgressionRefs>();
  auto* handler = root.AddComponent<LevelProgressionEventHandler>();
  GameObject* panel = MakePanel(root, {kPageWidth, kPageHeight});
  Transform* p = panel->transform();

  // The title bar, with the page's own close on its left.
  GameObject* bar = Element("TopBar", p, {0.0f, kPageHeight / 2 - 38}, {kPageWidth - 16, 64});
  // The bar's centre is at y = 270 - 38 = 232 and it is 64 high, so its top edge lies 6 units
  // below the panel's.
  SlicedImage(bar, "Views/Panel", kTopBar);
  view->headeText = Label("Header", bar->transform(), {0, 0}, {420, 56}, 30, Color::White(), true);
  MadeButton close = MakeButton("WoolLevelClose", p, {-kPageWidth / 2 + 44, kPageHeight / 2 - 38}, {56, 56}, kRed);
  close.label->gameObject()->SetActive(false);
  Picture("Cross", close.object->transform(), {0, 0}, {36, 36}, "Views/Cross");
  close.button->onClick.Subscribe(handler, &LevelProgressionEventHandler::CloseBtnClicked);

  // The level strip: one image per level.
  GameObject* strip = Element("LevelStrip", p, {0, 170}, {kPageWidth - 40, 52});
  SlicedImage(strip, "Views/Panel", kStripBack)->raycastTarget = false;
  // Levels count from 1 but the list from 0, so level n is at woolImagesList[n - 1]. Pushing in
  // any other order would break that match.
  for (int level = 1; level <= kLevels; ++level) {
    // Level 8 is the middle of 15 and lands on x = 0; level 1 lands on -308 and level 15 on 308.
    // With pictures 40 wide the row ends at 328, inside the strip's half width of 340. A different
    // kLevels needs a new middle and pitch.
    const float x = (float(level) - 8.0f) * 44.0f;
    const std::string name = "Strip" + std::to_string(level);
    view->woolImagesList.push_back(
        Picture(name.c_str(), strip->transform(), {x, 0}, {40, 40}, icons_scene::WoolLevelName(level)));
  }

  // The snapping list of pictures, and its arrows.
  GameObject* scrollObject = Element("WoolLevelScroll", p, {0, 72}, {540, 140});
  // The item pictures ignore raycasts, so without this image nothing in the list would catch a
  // drag.
  auto* catcher = scrollObject->AddComponent<engine::ui::Image>();
  catcher->SetColor(Color(1, 1, 1, 0));  // takes the drags, shows nothing
  // The content is only one pitch wide, although its pictures run far past it to the right. Its
  // size therefore says nothing about the length of the list.
  GameObject* content = Element("Content", scrollObject->transform(), {0, 0}, {kItemPitch, 140});
  for (int level = 1; level <= kLevels; ++level) {
    const std::string name = "Item" + std::to_string(level);
    // Level 1 sits at the content's origin and each further level one pitch to the right, so level
    // 3 is at 340 and level 15 at 2380. Moving the content by -170 * (n - 1) brings level n to the
    // centre.
    view->itemImagesList.push_back(Picture(name.c_str(), content->transform(), {kItemPitch * float(level - 1), 0},
                                           {kItemSize, kItemSize}, icons_scene::WoolLevelName(level)));
  }
  auto* scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
  scroll->vertical = false;
  scroll->movementType = engine::ui::MovementType::Unrestricted;  // the snap keeps it on an item
  scroll->inertia = false;
  scroll->SetContent(Rt(content));
  auto* snap = scrollObject->AddComponent<ScrollRectSnapStatic>();
  snap->content = Rt(content);
  // Three markers fixed to the scroll object, not to the moving content. They lie exactly one
  // pitch apart, so with an item on the centre marker its neighbours stand on the left and right
  // ones; keep them tied to kItemPitch.
  snap->center = Rt(Element("Center", scrollObject->transform(), {0, 0}, {10, 10}));
  snap->left = Rt(Element("Left", scrollObject->transform(), {-kItemPitch, 0}, {10, 10}));
  snap->right = Rt(Element("Right", scrollObject->transform(), {kItemPitch, 0}, {10, 10}));
  // Item numbers count from 0, so both start on level 1, which is the item the unmoved content
  // shows in the centre.
  snap->currentItemNum = 0;
  snap->targetItemNum = 0;
  snap->OnItemChanged.Subscribe(handler, &LevelProgressionEventHandler::WoolLevelChanged);
  view->scrollRectSnaper = snap;
  view->scrollRectContent = content->transform();
  ArrowButton("WoolLevelLeft", p, {-320, 72}, true)
      ->onClick.Subscribe(handler, &LevelProgressionEventHandler::LeftWoolBtnClicked);
  ArrowButton("WoolLevelRight", p, {320, 72}, false)
      ->onClick.Subscribe(handler, &LevelProgressionEventHandler::RightWoolBtnClicked);
  // The large picture (the list shows the levels; kept hidden by the refill).
  view->woolImage = Picture("WoolImage", p, {0, 72}, {140, 140}, icons_scene::WoolLevelName(1));

  // The shown level: name, text, value.
  view->woolName = Label("WoolName", p, {0, -18}, {560, 36}, 28, kInk, true);
  view->woolDescription = Label("WoolDescription", p, {0, -48}, {620, 28}, 18, kInk);
  // The plain value and the current-to-next transition below occupy the same place at y = -80, so
  // only one of the two groups should be active at a time.
  GameObject* plain = Element("PlainValue", p, {0, -80}, {300, 36});
  view->plainValueGroup = plain;
  view->currentWoolSmallImage1 = Picture("WoolSmall", plain->transform(), {-70, 0}, {36, 36}, icons_scene::WoolLevelName(1));
  view->woolValue = Label("WoolValue", plain->transform(), {30, 0}, {160, 36}, 22, kInk, true);
  // Reads from left to right: current picture and value, arrow, next picture and value. The
  // children are placed relative to this group, so it can be shown, hidden or moved as a whole.
  GameObject* transition = Element("ValueTransition", p, {0, -80}, {420, 36});
  view->valueTransitionGroup = transition;
  view->currentWoolSmallImage2 =
      Picture("CurrentWoolSmall", transition->transform(), {-175, 0}, {36, 36}, icons_scene::WoolLevelName(1));
  view->currentWoolValue = Label("CurrentWoolValue", transition->transform(), {-95, 0}, {120, 36}, 22, kInk, true);
  Picture("Arrow", transition->transform(), {0, 0}, {32, 32}, "Kennel/Arrow", kGreen);
  view->nextWoolSmallImage =
      Picture("NextWoolSmall", transition->transform(), {45, 0}, {36, 36}, icons_scene::WoolLevelName(2));
  view->nextWoolValue = Label("NextWoolValue", transition->transform(), {125, 0}, {120, 36}, 22, kGreen, true);
  // Hidden to begin with, which leaves the plain value showing.
  transition->SetActive(false);

  // The farm value, with its info button.
  view->currentFarmValueText = Label("FarmValueCaption", p, {-150, -114}, {200, 32}, 20, kInk);
  view->currentFarmValue = Label("FarmValue", p, {50, -114}, {220, 32}, 22, kInk, true);
  MadeButton info = MakeButton("FarmValueInfo", p, {200, -114}, {40, 40}, kInfoBlue);
  // The button keeps its label here, as the letter is its whole face.
  info.label->SetText("i");
  info.label->fontSize = 24;
  info.button->onClick.Subscribe(handler, &LevelProgressionEventHandler::FarmValueInfoBtnClicked);
  view->farmValueInfoBtn = info.object->transform();

  // Under it: the caption for the current and earlier levels, or the upgrade panel.
  view->discoveredFarmText = Label("DiscoveredText", p, {0, -170}, {560, 44}, 26, kGreen, true);
  // Lies at the same spot as the discovered caption above, so the two are meant to take turns.
  // Everything below is positioned relative to this panel and is hidden together with it.
  GameObject* upgrade = Element("UpgradePanel", p, {0, -170}, {680, 70});
  view->upgradeParentObject = upgrade;
  Transform* u = upgrade->transform();
  view->upgradeText = Label("NeededText", u, {-170, 14}, {300, 30}, 18, kInk);
  view->upgradeFarmCashImage = Picture("CashIcon", u, {-280, -18}, {30, 30}, icons_scene::kCash)->gameObject();
  view->nextFarmValue = Label("NextFarmValue", u, {-160, -18}, {200, 30}, 20, kInk, true);
  MadeButton button = MakeButton("WoolLevelUpgrade", u, {170, 0}, {300, 64}, kGreen);
  button.label->fontSize = 20;
  button.button->onClick.Subscribe(handler, &LevelProgressionEventHandler::FarmUpgradeBtnClicked);
  view->upgradeBtn = button.button;
  view->upgradeFarmText = button.label;
  MadeButton disabled = MakeButton("UpgradeDisabled", u, {170, 0}, {300, 64}, kGrey);
  disabled.label->gameObject()->SetActive(false);
  view->upgradeDisabledBtn = disabled.object;
  disabled.object->SetActive(false);
}

// Builds the pop-up on the shared warning panel, which hands back its OK button. The button is
// renamed, its click closes the view, and the icon, if the panel has set one, starts with the
// level 2 picture.
void BuildNotificationView(GameObject& root) {
  auto* view = root.AddComponent<LevelUpgradeNotificationView>();
  MadeButton ok = BuildWarningPanel(root, *view);
  ok.object->SetName("LevelUpHintOK");
  ok.button->onClick.Subscribe(view, &LevelUpgradeNotificationView::OnPressCloseBtn);
  if (auto* icon = view->icon.Get()) icon->SetSprite(icons_scene::WoolLevelName(2));
}

// Every button of a template clicks as the player lets go of it.
void RegisterOnce(const std::string& path, void (*build)(GameObject&)) {
  // A template already registered under the path wins, so calling the registration twice does no
  // harm.
  if (engine::Templates::Exists(path)) return;
  engine::Templates::Register(path, [build](GameObject& root) {
    // The build has to run first: the click sounds are added to the finished tree, buttons
    // included.
    build(root);
    AddClickSounds(root);
  });
}

}  // namespace

void RegisterWoolLevelTemplates() {
  UseGameSprites();
  RegisterOnce(HudViewTemplatePath(HudView::LevelProgressionNewView), BuildPage);
  RegisterOnce("NotificationViews/" +
                   std::string(NotificationViewTypeName(NotificationViewType::LevelUpgradeAvialableNotificationView)),
               BuildNotificationView);
}

// Builds the celebration's layer and returns its driving component. That component sits on the
// canvas object, not on the overlay, so hiding the overlay does not deactivate the component
// itself.
LevelUpgradeAnimation* BuildLevelUpgradeAnimation(Transform* parent) {
  UseGameSprites();
  engine::ui::Canvas* canvas = views_scene::MakeUICanvas("LevelUpgrade", kCelebrationSortingOrder, parent);
  auto* animation = canvas->gameObject()->AddComponent<LevelUpgradeAnimation>();

  // Everything shows under the overlay, which the celebration shows and hides.
  GameObject* overlay = Fill("LevelUpOverlay", canvas->transform());
  auto* dim = overlay->AddComponent<engine::ui::Image>();
  dim->SetColor(kOverlay);  // takes every touch while it shows
  animation->overlay = overlay;
  Transform* o = overlay->transform();
  GameObject* blur = Fill("Blur", o);
  auto* blurImage = blur->AddComponent<engine::ui::Image>();
  blurImage->SetColor(kBlur);
  blurImage->raycastTarget = false;
  animation->blurImage = blurImage;

  // The wheel, glow, flare and sparkles share the centre (0, 120), so they form one burst around
  // the same point.
  engine::ui::Image* wheel = Picture("Charkha", o, {0, 120}, {300, 300}, "Celebration/Wheel");
  animation->charkha = wheel->gameObject();
  engine::ui::Image* glow = Picture("ParticleGlow", o, {0, 120}, {300, 300}, "Celebration/Glow");
  animation->particleGlow = glow->gameObject();
  GameObject* flare = Element("Flare", o, {0, 120}, {256, 256});
  animation->flare = flare->transform();
  animation->flareImage = Picture("FlareImage", flare->transform(), {0, 0}, {256, 256}, "Celebration/Flare");
  GameObject* sparkles = Element("Particles", o, {0, 120}, {420, 420});
  const vec2 spots[] = {{-170, 120}, {150, 150}, {-120, -90}, {180, -40}, {0, 190},
                        {-200, 10},  {90, -150}, {210, 80},   {-60, 160}, {40, -190}};
  // Offsets are from the burst's centre, and the names count from 1: Sparkle1 to Sparkle10.
  for (std::size_t i = 0; i < std::size(spots); ++i) {
    const std::string name = "Sparkle" + std::to_string(i + 1);
    Picture(name.c_str(), sparkles->transform(), spots[i], {48, 48}, "Celebration/Sparkle");
  }
  animation->particles = sparkles;

  // The stage reaches 480 units up and down. The stone base starts at y = -650 and the wool at
  // 600, each wholly beyond that range, on opposite sides.
  GameObject* stage = Element("Stage", o, {0, 0}, {740, 960});
  GameObject* base = Element("StoneBase", stage->transform(), {0, -650}, {360, 140});
  Picture("Stone", base->transform(), {0, 0}, {360, 140}, "Celebration/StoneBase");
  animation->stoneBase = base->transform();
  animation->woolImage = Picture("LevelUpWool", stage->transform(), {0, 600}, {160, 160}, icons_scene::WoolLevelName(1));
  animation->woolName = Label("LevelUpName", o, {0, -120}, {640, 60}, 40, Color::White(), true);
  animation->spiritWoolIcon = Picture("SpiritWoolIcon", o, {-50, -190}, {48, 48}, icons_scene::kSpiritWool);
  animation->spiritWoolText = Label("SpiritWoolText", o, {40, -190}, {160, 44}, 28, Color::White(), true);

  // The tap area over all of it, shown once the celebration may be closed.
  GameObject* area = Fill("LevelUpCloseArea", o);
  auto* areaImage = area->AddComponent<engine::ui::Image>();
  // Fully transparent, yet needed: it is the target graphic that gives the button a surface to
  // tap.
  areaImage->SetColor(Color(1, 1, 1, 0));
  auto* areaButton = area->AddComponent<engine::ui::Button>();
  areaButton->SetTargetGraphic(areaImage);
  areaButton->onClick.Subscribe(animation, &LevelUpgradeAnimation::CloseAnimation);
  animation->colliderObject = area;
  // Starts off so that a tap cannot close the celebration before the area is switched on. The
  // overlay is switched off last, once its whole tree is built.
  area->SetActive(false);
  overlay->SetActive(false);
  return animation;
}

}  // namespace wool_level_scene
