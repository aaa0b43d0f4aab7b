/*
 * Builds the island's screens in code: the build view with its rows of upgrade slots, the warning
 * messages, two notifications, the island HUD and the guided tour over them. Views, messages and
 * notifications are registered as templates under their paths, while the HUD and the tour are put
 * together at once on canvases of their own and handed to the ViewController. The builders create
 * the objects, connect clicks to the controllers and fill the references those controllers hold.
 * The tour places its pointing hand by the same layout constants as the panels, and it links
 * itself to the HUD, so the HUD is built first.
 */
#include "game/scenes/IslandViewsScene.h"

#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/scenes/CameraScene.h"
#include "game/scenes/HudScene.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/BaseBuildingNotificationView.h"
#include "game/ui/BaseBuildingUpgradeNotificationView.h"
#include "game/ui/IsoExpansionHudViewController.h"
#include "game/ui/IsoExpansionMessageViews.h"
#include "game/ui/IsoExpansionTutorialViewController.h"
#include "game/ui/IsoExpansionViewController.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/UIButtonSound.h"
#include "game/ui/UIHandController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

namespace island_views_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kIslandBlue(0.24f, 0.46f, 0.74f, 1.0f);
const Color kSlotBack(0.93f, 0.88f, 0.78f, 1.0f);
const Color kHudChip(0.14f, 0.24f, 0.40f, 0.88f);
const Color kGlow(1.0f, 0.86f, 0.35f, 0.85f);

// The build view's rows, top to bottom, and their names.
struct Row {
  // The number given to the click handlers and to ForType. It is not the place on screen, which is
  // the entry's index in kRows: the temple has type 2 but stands in the fifth row.
  int type;
  // Starts the names of the row and of its slots' parts, as in castleRow and castleGlowObjs0.
  const char* prefix;
  const char* icon;
};
// The order here is the order on screen. SlotPosition finds a row through RowIndex, so reordering
// the entries also moves the tour's hand.
constexpr std::array<Row, 5> kRows = {{{1, "castle", "IslandHud/Castle"},
                                       {3, "balloon", "IslandHud/Balloon"},
                                       {4, "statue", "IslandHud/Statue"},
                                       {5, "nest", "IslandHud/Nest"},
                                       {2, "temple", "IslandHud/Temple"}}};
constexpr vec2 kBuildViewSize{720.0f, 920.0f};
// The first row's middle, up from the panel's middle. With steps of 150 the fifth row lies at 290
// - 600 = -310, and as a row is 140 high its lower edge is at -380, inside the panel's edge at
// -460.
constexpr float kFirstRowY = 290.0f;
constexpr float kRowStep = 150.0f;
// Slots 0 to 4 have their middles at -264, -132, 0, 132 and 264, which centres five of them in the
// row. A slot is 120 wide, so 12 units stay free between neighbours.
constexpr float kFirstSlotX = -264.0f;
constexpr float kSlotStep = 132.0f;
constexpr vec2 kSlotSize{120.0f, 110.0f};

// Turns a building type into its row on screen by searching kRows; type 4, the statue, gives 2.
int RowIndex(int type) {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (kRows[i].type == type) return int(i);
  // An unknown type falls back to the first row instead of failing, so SlotPosition then answers
  // with a place in the castle's row.
  return 0;
}

// The HUD's panels: the top one hangs from the canvas's top edge, the bottom one stands on
// its bottom edge.
constexpr float kTopY = IsoExpansionHudViewController::kTopPanelShown;
// Both heights are the panels' shown positions. The tour adds button offsets to them, so its hand
// matches the HUD's buttons when the panels stand at these heights.
constexpr float kBottomY = IsoExpansionHudViewController::kBottomPanelShown;
constexpr vec2 kBuildButtonAt{0.0f, 90.0f};
constexpr vec2 kBackButtonAt{280.0f, -62.0f};

// The tour's guide: the container's local y is the guide's height (up at -480).
constexpr vec2 kGuideSize{740.0f, 400.0f};
constexpr vec2 kDogAt{-270.0f, 250.0f};
constexpr vec2 kBubbleAt{70.0f, 280.0f};
constexpr vec2 kBubbleSize{520.0f, 150.0f};
// Right of the speech text: the text is 400 wide around -50 and ends at 150, while the 96 wide
// button starts at 200 - 48 = 152.
constexpr vec2 kNextAt{200.0f, -45.0f};
// The finger tip of the hand picture lies up and left of its middle.
constexpr vec2 kFingerOffset{22.0f, -40.0f};

// Joins the parts into one object name: castle, UpgradeButtons and 0 give castleUpgradeButtons0.
std::string Named(const char* prefix, const char* array, int slot) {
  return std::string(prefix) + array + std::to_string(slot);
}

// A picture that keeps its aspect within the given size. It takes no raycasts, so when it lies on
// a button the press still reaches the button's own image.
engine::ui::Image* Picture(const char* name, Transform* parent, vec2 at, vec2 size, const char* sprite) {
  GameObject* object = Element(name, parent, at, size);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// Leaves the click unconnected: the caller fetches the Button component from the returned object
// and subscribes its own handler.
GameObject* CloseCross(const char* name, Transform* parent, vec2 at) {
  GameObject* close = Element(name, parent, at, {60, 60});
  auto* image = SlicedImage(close, "Views/Button", kRed);
  close->AddComponent<engine::ui::Button>()->SetTargetGraphic(image);
  FittedPicture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");
  return close;
}

// A round HUD button with a picture.
engine::ui::Button* PictureButton(const char* name, Transform* parent, vec2 at, float size, const char* sprite,
                                  Color color = kHudChip) {
  // The picture is fitted into 0.7 of the button's size, so a 100 unit button carries one of 70.
  GameObject* object = Element(name, parent, at, {size, size});
  auto* image = SlicedImage(object, "Views/Button", color);
  auto* button = object->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  FittedPicture("Icon", object->transform(), {0, 0}, {size * 0.7f, size * 0.7f}, sprite);
  return button;
}

// --- The build view ---------------------------------------------------------------------------

void BuildSlot(IsoExpansionViewController& view, IsoExpansionBuildingSlots& row, const Row& info, int slot,
               Transform* rowObject) {
  // Builds one slot as a button with its parts inside, then appends those parts to the row's
  // lists. Glow, icon, tick, price and buy button start inactive, so a new slot shows just its
  // back until something turns them on.
  const std::string slotName = Named(info.prefix, "UpgradeButtons", slot);
  GameObject* object = Element(slotName.c_str(), rowObject, {kFirstSlotX + kSlotStep * slot, -10.0f}, kSlotSize);
  auto* back = SlicedImage(object, "Views/Panel", kSlotBack);
  auto* button = object->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(back);
  // The click handlers outlive this call, so they hold a handle and look the view up on each
  // click; if it is gone, the click does nothing.
  engine::Handle<IsoExpansionViewController> handle(&view);
  const int type = info.type;
  // Only the building's type is passed on, not the slot, so a click on any slot of a row means the
  // same to the controller.
  button->onClick.Subscribe([handle, type] {
    if (IsoExpansionViewController* v = handle.Get()) v->BuildButtonClicked(type);
  });
  Transform* s = object->transform();

  // The glow is 16 larger than the slot both ways, 136 by 126, so it shows 8 units past each edge.
  // That stays within the 12 unit gap to the next slot.
  GameObject* glow = Element(Named(info.prefix, "GlowObjs", slot).c_str(), s, {0, 0}, kSlotSize + vec2(16.0f));
  auto* glowImage = glow->AddComponent<engine::ui::Image>();
  glowImage->SetSprite("Celebration/Glow");
  glowImage->SetColor(kGlow);
  glowImage->raycastTarget = false;
  glow->SetActive(false);
  engine::ui::Image* icon = Picture(Named(info.prefix, "IconImages", slot).c_str(), s, {0, 12}, {64, 64}, info.icon);
  icon->gameObject()->SetActive(false);
  engine::ui::Image* check = Picture(Named(info.prefix, "CheckSigns", slot).c_str(), s, {38, 36}, {34, 34}, "Menu/Tick");
  check->gameObject()->SetActive(false);
  engine::ui::Text* price = Label(Named(info.prefix, "PricesTexts", slot).c_str(), s, {0, -38}, {112, 28}, 20, kInk, true);
  price->gameObject()->SetActive(false);

  // The buy button is nearly as large as the slot and sits on its middle, with a click handler of
  // its own apart from the slot's.
  const std::string buyName = Named(info.prefix, "BuyButton", slot);
  MadeButton buy = MakeButton(buyName.c_str(), s, {0, 0}, {116, 92}, kGreen);
  buy.button->onClick.Subscribe([handle, type] {
    if (IsoExpansionViewController* v = handle.Get()) v->BuyButtonClicked(type);
  });
  // The label moves up to make room for the cost below it. It spans -2 to 34 and the cost -36 to
  // -4, both inside the button's 92 units of height.
  Rt(buy.label->gameObject())->SetAnchoredPosition({0, 16});
  Rt(buy.label->gameObject())->SetSizeDelta({110, 36});
  buy.label->gameObject()->SetName(Named(info.prefix, "BuyTexts", slot));
  buy.label->fontSize = 24;
  GameObject* cost = Element("Cost", buy.object->transform(), {0, -20}, {110, 32});
  FittedPicture("Orb", cost->transform(), {-38, 0}, {26, 26}, icons_scene::kOrbBuilder);
  engine::ui::Text* dialogPrice =
      Label(Named(info.prefix, "DialogPriceTexts", slot).c_str(), cost->transform(), {14, 0}, {78, 30}, 18, Color::White(), true);
  buy.object->SetActive(false);

  // These lists run in parallel: the same index must mean the same slot in each. That holds
  // because a slot appends once to every list and BuildBuildView builds the slots in rising order.
  row.CheckSigns.emplace_back(check->gameObject());
  row.PricesTexts.emplace_back(price);
  row.BuyTexts.emplace_back(buy.label);
  row.DialogPriceTexts.emplace_back(dialogPrice);
  row.GlowObjs.emplace_back(glow);
  row.UpgradeButtons.emplace_back(button);
  row.IconImages.emplace_back(icon);
  row.BuyButton.emplace_back(buy.object);
}

void BuildBuildView(GameObject& root) {
  auto* refs = root.AddComponent<IsoExpansionViewRefs>();
  auto* view = root.AddComponent<IsoExpansionViewController>();
  view->refs = refs;
  Transform* p = MakePanel(root, kBuildViewSize)->transform();
  refs->headingText = TitleBand(p, kBuildViewSize, kIslandBlue, 520.0f);
  GameObject* close = CloseCross("BaseBuildingCloseButton", p, {kBuildViewSize.x / 2 - 46, kBuildViewSize.y / 2 - 44});
  close->GetComponent<engine::ui::Button>()->onClick.Subscribe(view, &IsoExpansionViewController::OnPressClose);

  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const Row& info = kRows[i];
    const std::string name = std::string(info.prefix) + "Row";
    // The slots' pictures name the building.
    GameObject* rowObject = Element(name.c_str(), p, {0, kFirstRowY - kRowStep * float(i)}, {700, 140});
    // The result is dereferenced at once, so a type may be listed in kRows only if the refs have a
    // slot group for it.
    IsoExpansionBuildingSlots* row = refs->ForType(info.type);
    for (int slot = 0; slot < kSlotsPerBuilding; ++slot) BuildSlot(*view, *row, info, slot, rowObject->transform());
  }
  AddClickSounds(root);
}

// --- The messages -----------------------------------------------------------------------------

template <class Message>
void BuildMessage(GameObject& root, const char* buttonName) {
  // Message has to derive from IsoExpansionMessageView, which supplies the OK handler; the panel
  // itself comes from the shared warning layout.
  auto* view = root.AddComponent<Message>();
  MadeButton ok = BuildWarningPanel(root, *view);
  ok.object->SetName(buttonName);
  // The cast to the base makes the object's type match the class of the handler, which is declared
  // there and not in each message.
  ok.button->onClick.Subscribe(static_cast<IsoExpansionMessageView*>(view), &IsoExpansionMessageView::OnPressOkButton);
  // Swaps the panel's picture for the builder orb, where the panel has one.
  if (view->icon) view->icon->SetSprite(icons_scene::kOrbBuilder);
  AddClickSounds(root);
}

// --- The notifications ------------------------------------------------------------------------

template <class Notice>
void BuildNotice(GameObject& root, const char* buttonName) {
  // Notice needs no common base here. It must offer headerText, descriptionText, takeMeThereText
  // and OnPressButton under exactly these names, or the template does not compile.
  auto* view = root.AddComponent<Notice>();
  const vec2 size{600, 480};
  Transform* p = MakePanel(root, size)->transform();
  view->headerText = TitleBand(p, size, kIslandBlue);
  FittedPicture("Icon", p, {0, 70}, {130, 130}, "Notifications/baseBuildingSprite");
  view->descriptionText = Label("Description", p, {0, -60}, {size.x - 60, 100}, 22, kInk);
  MadeButton go = MakeButton(buttonName, p, {0, -170}, {300, 80}, kIslandBlue);
  go.button->onClick.Subscribe(view, &Notice::OnPressButton);
  view->takeMeThereText = go.label;
  AddClickSounds(root);
}

// Views and notifications share one folder, so a name used in both enums would give both the same
// path.
std::string ViewPath(View view) { return "NotificationViews/" + std::string(ViewName(view)); }
std::string NoticePath(NotificationViewType type) { return "NotificationViews/" + std::string(NotificationViewTypeName(type)); }

// --- The island HUD ---------------------------------------------------------------------------

IsoExpansionHudViewController* BuildHud(Transform* ui) {
  engine::ui::Canvas* canvas = views_scene::MakeUICanvas("IslandHud", hud_scene::kHudSortingOrder + 5, ui);
  GameObject* root = canvas->gameObject();
  Transform* t = root->transform();
  auto* refs = root->AddComponent<IsoExpansionHudRefs>();
  auto* hud = root->AddComponent<IsoExpansionHudViewController>();
  hud->refs = refs;

  // Top: the orbs, their info, the orb bank and the way back to the farm.
  GameObject* top = Element("TopPanel", t, {0.0f, kTopY}, {740.0f, 10.0f});
  // The panel is just 10 high and serves as a movable origin: its children hang below it at
  // negative heights, so moving the panel carries them along.
  refs->topPanel = top->transform();
  GameObject* orbs = Element("Orbs", top->transform(), {-190.0f, -58.0f}, {300.0f, 84.0f});
  SlicedImage(orbs, "Hud/Chip", kHudChip)->raycastTarget = false;
  Picture("OrbIcon", orbs->transform(), {-112.0f, 0.0f}, {60.0f, 60.0f}, "Hud/Orb");
  refs->totalOrbsText = Label("TotalOrbs", orbs->transform(), {30.0f, 14.0f}, {210.0f, 36.0f}, 28, Color::White(), true);
  refs->orbsPerHourText = Label("OrbsPerHour", orbs->transform(), {30.0f, -20.0f}, {210.0f, 28.0f}, 18, Color(1.0f, 0.85f, 0.4f, 1.0f));
  PictureButton("IsoOrbInfoButton", top->transform(), {-10.0f, -58.0f}, 56.0f, "Views/WarningIcon")
      ->onClick.Subscribe(hud, &IsoExpansionHudViewController::ShowBuilderOrbsInfo);
  PictureButton("IsoOrbBankButton", top->transform(), {90.0f, -58.0f}, 84.0f, "Packages/Orbs1")
      ->onClick.Subscribe(hud, &IsoExpansionHudViewController::OpenKittyBankView);
  engine::ui::Button* back =
      PictureButton("IsoBackToFarmButton", top->transform(), kBackButtonAt, 100.0f, "Hud/Sheep", kGreen);
  back->onClick.Subscribe(hud, &IsoExpansionHudViewController::BackToBaseClicked);
  refs->backToBaseButton = back;

  // Bottom: the build button with its hammer, and the camera.
  GameObject* bottom = Element("BottomPanel", t, {0.0f, kBottomY}, {740.0f, 10.0f});
  refs->bottomPanel = bottom->transform();
  MadeButton build = MakeButton("IsoBuildButton", bottom->transform(), kBuildButtonAt, {280.0f, 96.0f}, kGreen);
  build.button->onClick.Subscribe(hud, &IsoExpansionHudViewController::BuildClicked);
  Rt(build.label->gameObject())->SetAnchoredPosition({40.0f, 0.0f});
  Rt(build.label->gameObject())->SetSizeDelta({180.0f, 60.0f});
  build.label->fontSize = 34;
  refs->buildButtonText = build.label;
  refs->buildButton = build.button;
  // The hammer rests at (-120, -130) in its anchor, on the button's left.
  GameObject* anchor = Element("HammerAnchor", build.object->transform(), {40.0f, 130.0f}, {10.0f, 10.0f});
  // The two offsets add up to (40 - 120, 130 - 130) = (-80, 0) in the button, left of the label,
  // which was moved 40 to the right. Changing the anchor or the resting place alone would shift
  // the hammer off the button.
  refs->buildIcon = Picture("Hammer", anchor->transform(), {-120.0f, -130.0f}, {76.0f, 76.0f}, "Island/Hammer")->transform();
  GameObject* camera = PictureButton("IsoCameraButton", bottom->transform(), {270.0f, 90.0f}, 90.0f, "IslandHud/Camera")->gameObject();
  camera->GetComponent<engine::ui::Button>()->onClick.Subscribe(hud, &IsoExpansionHudViewController::TakeScreenShot);
  refs->cameraButton = camera;
  camera->SetActive(false);

  // The screenshot's note and flash.
  GameObject* shot = Element("TakingScreenShot", t, {0.0f, 120.0f}, {420.0f, 70.0f});
  SlicedImage(shot, "Hud/Chip", kHudChip)->raycastTarget = false;
  refs->takingScreenShotText = Label("Text", shot->transform(), {0, 0}, {400, 60}, 26, Color::White(), true);
  refs->takingScreenShotObj = shot;
  shot->SetActive(false);
  GameObject* flash = Fill("Flash", t);
  auto* flashImage = flash->AddComponent<engine::ui::Image>();
  flashImage->SetColor(Color::White());
  // The flash fills the canvas, so as a raycast target it would take the taps meant for the
  // buttons whenever it is active.
  flashImage->raycastTarget = false;
  refs->flash = flashImage;
  flash->SetActive(false);

  AddClickSounds(*root);
  // Switched off last, when the tree is complete and wired. BuildTour still links to the returned
  // component while its root is inactive.
  root->SetActive(false);
  return hud;
}

// --- The tour's overlay -----------------------------------------------------------------------

IsoExpansionTutorialViewController* BuildTour(Transform* ui, IsoExpansionHudViewController* hud) {
  // The hand points at slots inside the build view, so the tour's canvas takes a sorting order
  // past that of the views.
  engine::ui::Canvas* canvas = views_scene::MakeUICanvas("IslandTutorial", views_scene::kViewsSortingOrder + 5, ui);
  GameObject* root = canvas->gameObject();
  Transform* t = root->transform();
  auto* tour = root->AddComponent<IsoExpansionTutorialViewController>();
  // The HUD and the tour each keep a pointer to the other, so both must exist before this step.
  tour->hud = hud;
  hud->tutorial = tour;

  // The start height is read from the component, which is why the tour is added before its
  // container: animOffset less the guide's drop.
  GameObject* container =
      Element("IsoTutorialContainer", t, {0.0f, float(tour->animOffset) - IsoExpansionTutorialViewController::kGuideDrop}, kGuideSize);
  tour->tutorialContainer = container->transform();
  Transform* c = container->transform();
  Picture("IsoTutorialGuide", c, kDogAt, {170.0f, 170.0f}, "Tutorial/Dog");
  GameObject* bubble = Element("IsoTutorialBubble", c, kBubbleAt, kBubbleSize);
  SlicedImage(bubble, "Tutorial/Bubble", Color::White())->raycastTarget = false;
  // The bubble is active but scaled to nothing, which hides its text, ring and button with it
  // until it is scaled up.
  bubble->transform()->SetLocalScale(glm::vec3(0.0f));
  tour->bubbleObject = bubble->transform();
  Transform* b = bubble->transform();
  tour->speechText = Label("SpeechText", b, {-50.0f, 18.0f}, {400.0f, 104.0f}, 22, kInk, true);
  engine::ui::Image* ring = Picture("IsoTutorialRing", b, kNextAt, {120.0f, 120.0f}, icons_scene::kRing);
  ring->gameObject()->SetActive(false);
  tour->ring = ring->gameObject();
  GameObject* next = Element("IsoTutorialNextButton", b, kNextAt, {96.0f, 64.0f});
  auto* face = next->AddComponent<engine::ui::Image>();
  face->SetSprite("Tutorial/Next");
  face->preserveAspect = true;
  auto* press = next->AddComponent<engine::ui::Button>();
  press->SetTargetGraphic(face);
  press->onClick.Subscribe(tour, &IsoExpansionTutorialViewController::NextClicked);
  // AddClickSounds is not run over this canvas, so the tour's one button gets its sound component
  // directly.
  next->AddComponent<UIButtonSound>();
  next->SetActive(false);
  tour->nextButton = next;
  tour->nextButtonObj = press;
  container->SetActive(false);

  // The pointing hand and its four places: the build button, the statue's slot, its buy
  // button and the way back to the farm.
  GameObject* hands = Fill("IsoTutorialHands", t);
  // The order is fixed, as the places are reached by index. They are canvas positions of the
  // targets themselves: the statue's first slot is at x -264 and y 290 - 2 * 150 - 10 = -20, and
  // its buy button is aimed at 12 lower, at -32.
  const std::array<vec2, 4> places = {vec2(0.0f, kBottomY) + kBuildButtonAt, SlotPosition(4, 0),
                                      SlotPosition(4, 0) + vec2(0.0f, -12.0f), vec2(0.0f, kTopY) + kBackButtonAt};
  auto* animator = hands->AddComponent<UIHandController>();
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::string name = "HandPosition" + std::to_string(i);
    // A marker is where the hand picture's middle goes, not the target. For the statue's slot it
    // lies at (-264 + 22, -20 - 40) = (-242, -60), which brings the finger tip onto the slot.
    GameObject* marker = Element(name.c_str(), hands->transform(), places[i] + kFingerOffset, {4.0f, 4.0f});
    tour->handPositions.emplace_back(marker->transform());
    // The tour and the hand's controller get the same markers in the same order, so an index names
    // the same place in both.
    animator->handPositions.emplace_back(marker->transform());
  }
  // The ring marks the target itself and so takes no finger offset, unlike the hand.
  engine::ui::Image* tapRing = Picture("TapRing", hands->transform(), places[0], {90.0f, 90.0f}, icons_scene::kRing);
  engine::ui::Image* hand = Picture("IsoTutorialHand", hands->transform(), places[0] + kFingerOffset, {90.0f, 90.0f},
                                    icons_scene::kHandOpen);
  animator->bigHand = hand;
  animator->ring = tapRing;
  animator->ringObject = tapRing->gameObject();
  // Open hand first, pressing hand second. The lookup happens now, so the game's sprites have to
  // be in use before the tour is built.
  animator->handSprites = {engine::ui::Sprites::Find(icons_scene::kHandOpen), engine::ui::Sprites::Find(icons_scene::kHandPress)};
  tour->uiHandController = animator;
  tour->handObject = hand->transform();
  tour->handObjectContainer = hands;
  // Hides the markers, ring and hand together, as they share this parent.
  hands->SetActive(false);
  return tour;
}

}  // namespace

// The slot's middle, measured from the build view's middle. It repeats the sum of the row's height
// and the slot's -10 from BuildSlot, so a change to either has to be made here too, or the hand
// misses the slot.
glm::vec2 SlotPosition(int type, int slot) {
  return {kFirstSlotX + kSlotStep * float(slot), kFirstRowY - kRowStep * float(RowIndex(type)) - 10.0f};
}

// Hands over builders that fill a given root object. The build view's function fits as it is; the
// others are wrapped in lambdas that fix the view's type and its button's name.
void RegisterIslandViews() {
  UseGameSprites();
  engine::Templates::Register(ViewPath(View::BaseBuildingView), BuildBuildView);
  engine::Templates::Register(ViewPath(View::NotEnoughBuilderOrbsView), [](GameObject& root) {
    BuildMessage<NotEnoughBuilderOrbsView>(root, "NotEnoughBuilderOrbsOkButton");
  });
  engine::Templates::Register(ViewPath(View::CastleNotUpdgradeableView), [](GameObject& root) {
    BuildMessage<CastleNotUpdgradeableView>(root, "CastleNotUpdgradeableOkButton");
  });
  engine::Templates::Register(ViewPath(View::builderOrbsInfoView),
                              [](GameObject& root) { BuildMessage<BuilderOrbInfoView>(root, "BuilderOrbInfoOkButton"); });
  engine::Templates::Register(NoticePath(NotificationViewType::BaseBuildingNotificationView), [](GameObject& root) {
    BuildNotice<BaseBuildingNotificationView>(root, "BaseBuildingNotificationButton");
  });
  engine::Templates::Register(NoticePath(NotificationViewType::BaseBuildingUpgradeNotificationView), [](GameObject& root) {
    BuildNotice<BaseBuildingUpgradeNotificationView>(root, "BaseBuildingUpgradeNotificationButton");
  });
}

void BuildIslandHud(ViewController& views, Transform* ui) {
  // Asked for here as well, so the HUD does not depend on RegisterIslandViews having run first.
  UseGameSprites();
  IsoExpansionHudViewController* hud = BuildHud(ui);
  IsoExpansionTutorialViewController* tour = BuildTour(ui, hud);
  // The root objects are stored, not the components. At this point the HUD's root is inactive,
  // while the tour's root is active with its container and hands hidden.
  views.isoExpansionHudViewController = hud->gameObject();
  views.isoExpansionTutorialViewController = tour->gameObject();
}

}  // namespace island_views_scene
