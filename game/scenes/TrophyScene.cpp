/*
 * Supplies the builders for the trophy cabinet's user interface and registers them as templates,
 * so nothing appears until a template is instantiated. Each view builder adds a component to the
 * root, creates the children, stores them in that component's fields and subscribes the buttons to
 * handlers on the same root. The cabinet tab refers to its row by template path, so tab and row
 * meet only through kRowTemplate. Texts and pictures set here are starting values; the labels are
 * created without any wording.
 */
#include "game/scenes/TrophyScene.h"

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "game/progression/TrophyCabnetEvents.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/ScrollRectSnapStaticTrophyCabnet.h"
#include "game/ui/TrophyCabnetItemRefs.h"
#include "game/ui/TrophyCabnetRefs.h"
#include "game/ui/TrophyCabnetUnlockView.h"
#include "game/ui/TrophyCabnetViewController.h"
#include "game/ui/View.h"
#include "game/ui/rewardTrophyCabnetView.h"

namespace trophy_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kGold(0.85f, 0.62f, 0.16f, 1.0f);
const Color kFrame(0.93f, 0.45f, 0.12f, 1.0f);
const Color kTrack(0.80f, 0.76f, 0.66f, 1.0f);
const Color kBarFill(0.30f, 0.64f, 0.30f, 1.0f);
const Color kPrevFill(0.62f, 0.82f, 0.55f, 1.0f);
const Color kStripBack(0.93f, 0.88f, 0.78f, 1.0f);

// Used twice, to register BuildRow and as the tab's commonItem; both must name the same path or
// the table finds no row.
constexpr const char* kRowTemplate = "HudViews/TrophyCabnetRow";
constexpr vec2 kPageSize{680.0f, 510.0f};
// Positions inside the page count from its middle. The strip covers y from 106 to 190 and the list
// from -245 to 95, which leaves 11 between them and 10 above the page's lower edge at -255. Change
// one size and the others need checking.
constexpr float kPageY = 45.0f;
constexpr vec2 kListSize{660.0f, 340.0f};
constexpr float kListY = -75.0f;
constexpr vec2 kStripSize{640.0f, 84.0f};
constexpr float kStripY = 148.0f;
// BuildStrip also places the pictures by this value, so picture spacing and snap step stay equal.
constexpr float kStripSpacing = 100.0f;  // the strip's snap works in steps of this
constexpr int kWoolCount = icons_scene::kWoolLevels;

// A flat image that lets pointer events through, so decoration cannot block a control behind it.
// The image is returned so that a sprite can be added.
engine::ui::Image* Plain(GameObject* object, Color color) {
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  image->raycastTarget = false;
  return image;
}

// --- The row ---------------------------------------------------------------------------------

void BuildRow(GameObject& root) {
  // The cell sits inside the template's root and takes its height from the view controller, so the
  // row drawn here and the height used there cannot drift apart.
  GameObject* cellObject = Element("Trophy", root.transform(), {0, 0}, {kListSize.x, TrophyCabnetViewController::kRowHeight});
  auto* cell = cellObject->AddComponent<TrophyCabnetItemRefs>();
  Transform* c = cellObject->transform();

  // The current level's frame shows around the row's background.
  GameObject* frame = Fill("Frame", c);
  cell->border1 = SlicedImage(frame, "Views/Panel", kFrame);
  cell->border1->raycastTarget = false;
  // 10 smaller than the cell both ways, which leaves a rim of 5 on each side where the frame can
  // be seen. It is created after the frame so that it is drawn over it.
  GameObject* back = Element("Background", c, {0, 0}, {kListSize.x - 10.0f, TrophyCabnetViewController::kRowHeight - 10.0f});
  // Starts in the odd-row colour; border2 gives other code the image to recolour for even rows.
  cell->border2 = SlicedImage(back, "Views/Panel", Color(TrophyCabnetViewController::kOddRow));
  cell->border2->raycastTarget = false;
  Transform* b = back->transform();

  cell->woolLevel = FittedPicture("WoolLevel", b, {-270, 10}, {60, 60}, icons_scene::WoolLevelName(1));
  cell->woolname = Label("WoolName", b, {-270, -32}, {120, 22}, 14, kInk, true);
  cell->currentTrophy = FittedPicture("CurrentTrophy", b, {-165, 0}, {70, 70}, "Trophies/Bronze");

  cell->sheep = FittedPicture("Sheep", b, {-90, 20}, {30, 30}, "Hud/Sheep");
  cell->goal = Label("Goal", b, {25, 20}, {200, 30}, 20, kInk, true);
  // The previous run's bar under the current one, whose track lets it show through.
  cell->Prevslidervalue = ReadOnlyBar("PrevSlider", b, {0, -18}, {280, 18}, "Views/Button", kTrack, kPrevFill);
  // The two bars must keep the same position and size, and this one must come second to be drawn
  // on top. Its own track is fully transparent; a visible one would cover the previous run's fill.
  cell->slidervalue = ReadOnlyBar("Slider", b, {0, -18}, {280, 18}, "Views/Button", Color(0, 0, 0, 0), kBarFill);
  // With the slider components disabled the bars only show a value and do not take drags meant for
  // the list.
  cell->Prevslidervalue->SetEnabled(false);
  cell->slidervalue->SetEnabled(false);

  cell->trophy = FittedPicture("NextTrophy", b, {190, 0}, {64, 64}, "Trophies/Bronze");
  cell->GoldenWoolImg = FittedPicture("GoldenWool", b, {275, 18}, {34, 34}, icons_scene::kGoldenWool);
  cell->SpiritWoolImg = FittedPicture("SpiritWool", b, {275, 18}, {34, 34}, icons_scene::kSpiritWool);
  // Both wool pictures occupy the same spot, so one of them has to be inactive; the golden one
  // shows by default.
  cell->SpiritWoolImg->gameObject()->SetActive(false);
  cell->reward = Label("Reward", b, {275, -22}, {90, 26}, 18, kInk, true);
}

// --- The strip of wool pictures ---------------------------------------------------------------

ScrollRectSnapStaticTrophyCabnet* BuildStrip(Transform* parent, TrophyCabnetRefs& view) {
  GameObject* strip = Element("WoolStrip", parent, {0, kStripY}, kStripSize);
  SlicedImage(strip, "Views/Panel", kStripBack);  // takes the drags
  strip->AddComponent<engine::ui::Mask>();
  auto* scroll = strip->AddComponent<engine::ui::ScrollRect>();
  scroll->vertical = false;
  // The content is one step wide, 100, while the pictures run far past it: level 5 sits at x =
  // 400. Limits taken from the content's size would stop the strip from reaching them, so movement
  // is left free and the snap component does the positioning.
  scroll->movementType = engine::ui::MovementType::Unrestricted;
  GameObject* content = Element("Content", strip->transform(), {0, 0}, {kStripSpacing, kStripSize.y});
  scroll->SetContent(Rt(content));
  // Levels count from 1 and the list from 0, so the picture of level n is WoolImages[n - 1] at x =
  // 100 * (n - 1). Level 1 therefore starts in the middle of the strip.
  for (int level = 1; level <= kWoolCount; ++level) {
    const std::string name = "Wool" + std::to_string(level);
    view.WoolImages.emplace_back(FittedPicture(name.c_str(), content->transform(), {kStripSpacing * float(level - 1), 0},
                                         {70, 70}, icons_scene::WoolLevelName(level)));
  }
  // The markers are children of the strip, not of the content, so they stay still while the
  // pictures scroll past. Left and right lie on the strip's edges, at -320 and 320.
  auto marker = [&](const char* name, float x) { return Rt(Element(name, strip->transform(), {x, 0}, {2, 2})); };
  auto* snap = strip->AddComponent<ScrollRectSnapStaticTrophyCabnet>();
  snap->scrollRect = scroll;
  snap->center = marker("Center", 0.0f);
  snap->left = marker("Left", -kStripSize.x / 2.0f);
  snap->right = marker("Right", kStripSize.x / 2.0f);
  // The view receives both parts: the plain scroll rect here and the snap component through the
  // return value.
  view.ScrollRect = scroll;
  return snap;
}

engine::ui::TableView* BuildTable(Transform* parent) {
  GameObject* list = Element("TrophyCabnetList", parent, {0, kListY}, kListSize);
  SlicedImage(list, "Views/Panel", kStripBack);  // takes the drags between the cells
  return VerticalTable(list);
}

// The button's own image serves as its target graphic, so press tints reach the face and not the
// icon. The object is returned without a handler; the caller subscribes one.
GameObject* SquareButton(const char* name, Transform* parent, vec2 at, Color color, const std::string& icon) {
  GameObject* object = Element(name, parent, at, {60, 60});
  auto* image = SlicedImage(object, "Views/Button", color);
  object->AddComponent<engine::ui::Button>()->SetTargetGraphic(image);
  FittedPicture("Icon", object->transform(), {0, 0}, {40, 40}, icon);
  return object;
}

// --- The cabinet's tab page --------------------------------------------------------------------

void BuildCabinetTab(GameObject& root) {
  // The references and the event handlers both live on the root, above the buttons that call them,
  // so they are destroyed together with those buttons.
  auto* view = root.AddComponent<TrophyCabnetRefs>();
  auto* events = root.AddComponent<TrophyCabnetEvents>();
  view->commonItem = kRowTemplate;

  GameObject* panel = Element("Panel", root.transform(), {0, kPageY}, kPageSize);
  SlicedImage(panel, "Views/Panel", kPanel);
  view->TrophyCabnetTab = panel;
  Transform* p = panel->transform();
  // Height of the heading row: 255 - 42 = 213. The 60-unit buttons on it end at 243, 12 below the
  // page's upper edge.
  const float top = kPageSize.y / 2.0f - 42.0f;

  view->HeadingText = Label("Heading", p, {0, top}, {440, 50}, 30, kInk, true);
  // The tab panel's own close button is hidden while the cabinet shows: its corner holds the
  // info button, the cabinet's close button the other corner.
  GameObject* close = SquareButton("TrophyCabnetCloseButton", p, {-kPageSize.x / 2 + 48, top}, kRed, "Views/Cross");
  close->GetComponent<engine::ui::Button>()->onClick.Subscribe(events, &TrophyCabnetEvents::Close);
  GameObject* info = SquareButton("TrophyCabnetInfoButton", p, {kPageSize.x / 2 - 48, top}, kInfoBlue, "Views/DialogIcon");
  info->GetComponent<engine::ui::Button>()->onClick.Subscribe(events, &TrophyCabnetEvents::OpenInfo);

  view->scroll = BuildStrip(p, *view);
  engine::ui::TableView* table = BuildTable(p);
  view->trophyCabnet_tableView = table;
  view->mainScroll = table;
  // The rows' parent is looked up by name under the list object, so it can be found only after
  // VerticalTable has made the table with its "Content" child.
  view->trophyCabnetItemsContainer = table->gameObject()->transform()->Find("Content");
  // Given only the root, so it comes last, when all the buttons are in place below it.
  AddClickSounds(root);
}

// --- The unlock view ----------------------------------------------------------------------------

void BuildUnlockView(GameObject& root) {
  auto* view = root.AddComponent<TrophyCabnetUnlockView>();
  const vec2 size{600, 540};
  Transform* p = MakePanel(root, size)->transform();
  view->Heading = TitleBand(p, size, kGold);

  GameObject* glow = Element("Glow", p, {0, 80}, {260, 260});
  Plain(glow, Color(1.0f, 0.92f, 0.55f, 0.9f))->SetSprite("Celebration/Glow");
  view->Glow = glow->transform();
  // Drawn at twice its size: it bounces in to half scale.
  GameObject* label = Element("Label", p, {0, 80}, {520, 400});
  // All sizes in the label are twice what is finally seen: at half scale this picture is 140 wide
  // and the 48-point text looks like 24.
  FittedPicture("Trophy", label->transform(), {0, 40}, {280, 280}, "Trophies/Gold");
  view->areaUnlockedText = Label("Unlocked", label->transform(), {0, -150}, {520, 80}, 48, kInk, true);
  label->transform()->SetLocalScale(glm::vec3(0.0f));
  view->Label = label->transform();
  GameObject* description = Element("Description", p, {0, 60}, {540, 220});
  view->Body = Label("Body", description->transform(), {0, 0}, {540, 220}, 22, kInk);
  // The description covers y from -50 to 170, much the same area as the label, so it too starts at
  // zero scale and stays invisible until it is scaled up.
  description->transform()->SetLocalScale(glm::vec3(0.0f));
  view->Description = description->transform();

  MadeButton go = MakeButton("TrophyCabnetUnlockButton", p, {0, -190}, {300, 84}, kGreen);
  go.button->onClick.Subscribe(view, &TrophyCabnetUnlockView::OnClose);
  view->buttonText = go.label;
  AddClickSounds(root);
}

// --- The trophy reward view -----------------------------------------------------------------------

void BuildRewardView(GameObject& root) {
  auto* view = root.AddComponent<rewardTrophyCabnetView>();
  const vec2 size{600, 520};
  Transform* p = MakePanel(root, size)->transform();
  view->Heading = TitleBand(p, size, kGold);
  view->trophy = FittedPicture("Trophy", p, {0, 80}, {160, 160}, "Trophies/Bronze");
  view->RewardText = Label("RewardCaption", p, {0, -22}, {400, 36}, 24, kInk);
  // The two wool pictures and the amount hang under one figure object, so they can be moved or
  // scaled together.
  GameObject* figure = Element("RewardFigure", p, {0, -72}, {320, 56});
  view->GoldenWool = FittedPicture("GoldenWool", figure->transform(), {-90, 0}, {48, 48}, icons_scene::kGoldenWool);
  view->SpiritWool = FittedPicture("SpiritWool", figure->transform(), {-90, 0}, {48, 48}, icons_scene::kSpiritWool);
  // The wool pictures overlap exactly; only the golden one starts active.
  view->SpiritWool->gameObject()->SetActive(false);
  view->RewardPrice = Label("RewardPrice", figure->transform(), {30, 0}, {200, 50}, 32, kInk, true);
  MadeButton claim = MakeButton("TrophyRewardClaimButton", p, {0, -180}, {300, 84}, kGreen);
  claim.button->onClick.Subscribe(view, &rewardTrophyCabnetView::ClaimedButtonClicked);
  view->ClaimButtonText = claim.label;
  AddClickSounds(root);
}

}  // namespace

void RegisterTrophyViews() {
  UseGameSprites();
  // Registering stores the builder and does not run it, so the order of these calls is free as
  // long as all are done before the first view is instantiated.
  engine::Templates::Register(kRowTemplate, BuildRow);
  engine::Templates::Register(HudViewTemplatePath(HudView::TrophyCabnet), BuildCabinetTab);
  // Generic because it is used with names from two different enums: the unlock view is named by
  // View, the reward view by NotificationViewType. Both end up under the same path prefix.
  auto view = [](auto id) { return "NotificationViews/" + std::string(id); };
  engine::Templates::Register(view(ViewName(View::TrophyCabnetUnlocked)), BuildUnlockView);
  engine::Templates::Register(view(NotificationViewTypeName(NotificationViewType::TrophyCabnetView)), BuildRewardView);
}

}  // namespace trophy_scene
