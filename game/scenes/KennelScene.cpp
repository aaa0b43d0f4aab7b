/*
 * Builds the kennel twice over: as interface templates (carousel cell, dog models, kennel view,
 * notification) and as the dog house standing in the farm's world. The template functions are
 * registered as builders and fill a root object handed to them; they store what they make in the
 * fields of a controller on that root and subscribe its methods to the buttons. BuildKennel runs
 * the whole chain: it registers the templates, fills the sprite lists, then raises the house and
 * hands its controller to the IsoRef. The animator controllers are shared statics, while the clips
 * are added to each object, so state and clip names and lengths have to be kept alike by hand.
 */
#include "game/scenes/KennelScene.h"

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/math/Rotation.h"
#include "engine/render/Shape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/farm/DogCellController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DogHouseViewController.h"
#include "game/farm/DragonAnimationController.h"
#include "game/farm/DragonDenNotificatioView.h"
#include "game/farm/DragonEggSound.h"
#include "game/farm/IsoRef.h"
#include "game/scenes/DogsScene.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/InputScene.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/IsoObject.h"
#include "game/ui/Language.h"
#include "game/ui/ScrollRectSnapStatic.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/View.h"

namespace kennel_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

using palette::kOrange;
using palette::kWood;
using palette::kRoof;
const Color kDoor(0.22f, 0.15f, 0.10f, 1.0f);
const Color kBowl(0.25f, 0.45f, 0.80f, 1.0f);
const Color kArrowColor(1.0f, 0.85f, 0.20f, 1.0f);
const Color kHeart(0.95f, 0.30f, 0.40f, 1.0f);

constexpr const char* kLockSprite = "Kennel/Lock";
constexpr const char* kArrowSprite = "Kennel/Arrow";
std::string DogSprite(int number) { return "Kennel/DogPicture" + std::to_string(number); }

using Track = engine::AnimationTrack;

// Wraps one track into a clip, so a clip made here moves a single property of a single object. The
// track is taken by value and moved in, which leaves the caller nothing to keep alive.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length, bool loop, Track track) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  clip->tracks.push_back(std::move(track));
  return clip;
}

// A key is a time in seconds and a vector, whose meaning follows the property: Euler degrees for a
// rotation, canvas units for a position, factors for a scale.
Track Keys(const char* path, Track::Property property, std::vector<std::pair<float, glm::vec3>> keys) {
  Track track;
  track.path = path;
  track.property = property;
  track.keys = std::move(keys);
  return track;
}

// --- The egg's animator ------------------------------------------------------------------------------
// Idle rocks gently; "dragonPurchased" plays the 1-s hatching, whose events knock the egg
// about (corner hits), bounce it (bottom hit) and crack it (hatching); then it lies open.

std::shared_ptr<const engine::AnimatorController> EggController() {
  // The lambda runs on the first call only; later calls return the same controller, so a change to
  // it would show on every egg. The pointer to const keeps callers from making one.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter(DragonAnimationController::kPurchasedParameter, engine::AnimatorParameterType::Bool);
    // Each state's reference is used up before the next AddState, so the code does not depend on
    // earlier references staying valid while states are added.
    engine::AnimatorState& idle = c->AddState("EggIdle", 1.6f, true);
    // The target is given by name and may therefore be named before its state is added, as here. A
    // misspelled name compiles all the same.
    idle.transitions.push_back({"EggHatch", {{engine::AnimatorCondition::Mode::If, DragonAnimationController::kPurchasedParameter}}, {}});
    engine::AnimatorState& hatch = c->AddState("EggHatch", 1.0f, false);
    auto call = [](float time, const char* function) {
      engine::AnimationEvent event;
      event.time = time;
      event.function = function;
      return event;
    };
    // The times follow the EggHatch clip: 0.15 and 0.4 are its furthest tilts, 18 degrees to
    // either side, and 0.65 and 0.9 come after the egg is upright again at 0.55. Move the keys and
    // the events together.
    hatch.events = {call(0.15f, "PlayEggCornerHitSound"), call(0.4f, "PlayEggCornerHitSound"),
                    call(0.65f, "PlayEggBottomHitSound"), call(0.9f, "PlayEggHatchingSound")};
    // There is no condition, just the exit time of 1, so the hatching runs through its whole
    // second before the egg lies open.
    hatch.transitions.push_back({"EggOpen", {}, 1.0f});
    // No transition leads out of this state, so clearing the purchase parameter does not by itself
    // bring the egg back to idling.
    c->AddState("EggOpen", 1.0f, true);
    c->SetDefaultState("EggIdle");
    return c;
  }();
  return controller;
}

// The names, lengths and loop flags repeat those of the states in EggController; change them in
// both places. The looping clips begin and end on the same value, so there is no jump when they
// start over.
void AddEggClips(engine::Animation& clips) {
  using P = Track::Property;
  clips.AddClip(Clip("EggIdle", 1.6f, true, Keys("", P::LocalRotation, {{0.0f, {0, 0, 0}}, {0.4f, {0, 0, 5}}, {1.2f, {0, 0, -5}}, {1.6f, {0, 0, 0}}})));
  clips.AddClip(Clip("EggHatch", 1.0f, false,
                     Keys("", P::LocalRotation, {{0.0f, {0, 0, 0}}, {0.15f, {0, 0, 18}}, {0.4f, {0, 0, -18}}, {0.55f, {0, 0, 0}}, {1.0f, {0, 0, 0}}})));
  // Two equal keys hold the egg upright for the whole state.
  clips.AddClip(Clip("EggOpen", 1.0f, true, Keys("", P::LocalRotation, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 0}}})));
}

// --- The kennel dog's animator -------------------------------------------------------------------------
// "ID" 0 rests, 1 wags, 2 hops, 3 turns round; "dragonPurchased" greets once.

std::shared_ptr<const engine::AnimatorController> DogController() {
  // Built once and shared by all the dog models, like the egg's controller.
  static const auto controller = [] {
    using M = engine::AnimatorCondition::Mode;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter(DragonAnimationController::kPurchasedParameter, engine::AnimatorParameterType::Bool);
    c->AddParameter(DragonAnimationController::kIdParameter, engine::AnimatorParameterType::Int);
    c->AddState("Rest", 1.0f, true);
    c->AddState("Wag", 0.5f, true);
    c->AddState("Hop", 0.5f, true);
    c->AddState("Turn", 1.0f, true);
    engine::AnimatorState& greet = c->AddState("Greet", 1.0f, false);
    // The greeting ends by itself: after its one second the dog goes back to resting without any
    // condition.
    greet.transitions.push_back({"Rest", {}, 1.0f});
    c->AddAnyStateTransition({"Greet", {{M::If, DragonAnimationController::kPurchasedParameter}}, {}});
    // The position in this array is the "ID" that plays the state, so ID 2 gives plays[2], "Hop".
    // Reordering the names changes what the dogs do.
    const char* plays[] = {"Rest", "Wag", "Hop", "Turn"};
    // The IfNot condition keeps these transitions from cutting off the greeting while the purchase
    // parameter is set. An ID outside 0 to 3 matches none of them and leaves the dog in the state
    // it is in.
    for (int id = 0; id < 4; ++id)
      c->AddAnyStateTransition({plays[id],
                                {{M::IfNot, DragonAnimationController::kPurchasedParameter},
                                 {M::Equals, DragonAnimationController::kIdParameter, float(id)}},
                                {}});
    c->SetDefaultState("Rest");
    return c;
  }();
  return controller;
}

// The tracks address the child "Body" that BuildDogModel makes, so the name must stay the same in
// both. The lengths and loop flags repeat those of the states in DogController.
void AddDogClips(engine::Animation& clips) {
  using P = Track::Property;
  clips.AddClip(Clip("Rest", 1.0f, true, Keys("Body", P::LocalRotation, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 0}}})));
  clips.AddClip(Clip("Wag", 0.5f, true, Keys("Body", P::LocalRotation, {{0.0f, {0, 0, 0}}, {0.125f, {0, 0, 8}}, {0.375f, {0, 0, -8}}, {0.5f, {0, 0, 0}}})));
  clips.AddClip(Clip("Hop", 0.5f, true, Keys("Body", P::LocalPosition, {{0.0f, {0, 0, 0}}, {0.25f, {0, 16, 0}}, {0.5f, {0, 0, 0}}})));
  // The turn ends at 360 degrees, which faces the same way as 0, so the loop goes on smoothly.
  clips.AddClip(Clip("Turn", 1.0f, true, Keys("Body", P::LocalRotation, {{0.0f, {0, 0, 0}}, {0.5f, {0, 180, 0}}, {1.0f, {0, 360, 0}}})));
  clips.AddClip(Clip("Greet", 1.0f, false, Keys("Body", P::LocalScale, {{0.0f, {1, 1, 1}}, {0.3f, {1.3f, 1.3f, 1}}, {1.0f, {1, 1, 1}}})));
}

// --- Templates -----------------------------------------------------------------------------------------

constexpr vec2 kCellSize{100.0f, 120.0f};

// The picture is a child and the clips move that child alone, which leaves the root's own
// transform free for whoever places the model. Dog 7, for example, shows "Kennel/DogPicture7" and
// gets index 6.
void BuildDogModel(GameObject& root, int number) {
  auto* anim = root.AddComponent<engine::Animator>();
  anim->SetController(DogController());
  AddDogClips(*root.AddComponent<engine::Animation>());
  Picture("Body", root.transform(), {0, 0}, {96, 96}, DogSprite(number));
  auto* driver = root.AddComponent<DragonAnimationController>();
  driver->anim = anim;
  driver->index = number - 1;  // the table gives each dog its ID as its order
}

// The egg is made between the nest's back and front pictures so that it appears to sit inside the
// nest. Keep that order when adding pictures.
void BuildCell(GameObject& root) {
  auto* cell = root.AddComponent<DogCellController>();
  Transform* p = root.transform();
  GameObject* nest = Element("Nest", p, {0, 0}, kCellSize);
  cell->nestObject = nest;
  cell->nestBackImage = Picture("NestBack", nest->transform(), {0, -26}, {100, 100}, NestBackSprite(1));
  engine::ui::Image* egg = Picture("Egg", nest->transform(), {0, 4}, {72, 72}, EggSprite(1));
  // The animator, its clips and the sound component all sit on the egg's own object, so the
  // rocking leaves the nest still.
  auto* eggAnim = egg->gameObject()->AddComponent<engine::Animator>();
  eggAnim->SetController(EggController());
  eggAnim->SetEnabled(false);  // the kennel starts the centred egg only
  AddEggClips(*egg->gameObject()->AddComponent<engine::Animation>());
  egg->gameObject()->AddComponent<DragonEggSound>();
  cell->eggImage = egg;
  cell->eggAnimation = eggAnim;
  cell->nestImage = Picture("NestFront", nest->transform(), {0, -30}, {100, 100}, NestSprite(1));
  // The dog's container stands beside the nest and not under it, so switching the nest object off
  // does not take the dog with it.
  cell->dogContainer = Element("DogContainer", p, {0, 0}, {96, 96})->transform();
  cell->lockedObject = Picture("Lock", p, {30, 40}, {40, 40}, kLockSprite)->gameObject();
}

// Order matters in here: the controller comes first because the later steps fill its fields and
// subscribe its methods, and the blocker comes last among the children so that it covers the rest.
void BuildKennelView(GameObject& root) {
  auto* view = root.AddComponent<DogHouseViewController>();
  view->dogCell = kCellTemplate;
  // The list counts from 0 and the dogs from 1: dog 1 lands at index 0 and dog 20 at index 19, in
  // step with the index BuildDogModel gives its driver.
  for (int i = 1; i <= kDogCount; ++i) view->dogModelTemplates.push_back(DogModelTemplate(i));

  // The page's band in the tab panel: from just above the bar to under the panel's top.
  const vec2 size{680.0f, 510.0f};
  // Centred 45 above the middle and 510 high, the panel spans -210 to 300. Its children are placed
  // from the panel's own middle, so for them the edges are at 255 above and below and 340 to each
  // side.
  GameObject* panel = Element("Panel", root.transform(), {0, 45}, size);
  SlicedImage(panel, "Views/Panel", kPanel);
  Transform* p = panel->transform();

  view->dogNameText = Label("DogName", p, {0, 205}, {400, 50}, 30, kInk, true);
  view->dogDescText = Label("DogDescription", p, {0, 160}, {560, 50}, 19, kInk);

  // The biscuit counter is itself a button: it shows the balance and leads to the market.
  MadeButton biscuits = MakeButton("KennelBiscuitButton", p, {-262, 212}, {120, 56}, kOrange);
  biscuits.button->onClick.Subscribe(view, &DogHouseViewController::OpenMarketForGoldenBiscuits);
  Picture("Icon", biscuits.object->transform(), {-34, 0}, {40, 40}, icons_scene::kBiscuit);
  auto* biscuitLabel = Rt(biscuits.label->gameObject());
  // The label is narrowed and moved right to leave room for the icon: 72 wide around 18, it runs
  // from -18 to 54, inside the button's 60 to each side.
  biscuitLabel->SetAnchoredPosition({18, 0});
  biscuitLabel->SetSizeDelta({72, 44});
  biscuits.label->fontSize = 22;
  view->goldenBiscText = biscuits.label;

  GameObject* close = Element("KennelCloseButton", p, {292, 212}, {60, 60});
  auto* closeImage = SlicedImage(close, "Views/Button", kRed);
  auto* closeButton = close->AddComponent<engine::ui::Button>();
  closeButton->SetTargetGraphic(closeImage);
  closeButton->onClick.Subscribe(view, &DogHouseViewController::OnPressClose);
  Picture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");

  // The carousel: the items go under Content; the centre marker is the scroll's middle.
  GameObject* scrollObject = Element("DogsScroll", p, {0, -10}, {540, 240});
  auto* catcher = scrollObject->AddComponent<engine::ui::Image>();
  catcher->SetColor(Color(1, 1, 1, 0));  // takes the drags, shows nothing
  GameObject* content = Element("Content", scrollObject->transform(), {0, 0}, {kCellSize.x, 240});
  auto* scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
  scroll->vertical = false;
  scroll->movementType = engine::ui::MovementType::Unrestricted;  // the snap keeps it on an item
  // With no inertia the scroll adds no movement of its own after a drag, so it does not work
  // against the snap.
  scroll->inertia = false;
  scroll->SetContent(Rt(content));
  auto* snap = scrollObject->AddComponent<ScrollRectSnapStatic>();
  snap->content = Rt(content);
  // The three markers hang under the scroll object and not under Content, so they stay put while
  // the items slide past. The outer two lie 170 from the middle, within the scroll's 270.
  snap->center = Rt(Element("Center", scrollObject->transform(), {0, 0}, {10, 10}));
  snap->left = Rt(Element("Left", scrollObject->transform(), {-170, 0}, {10, 10}));
  snap->right = Rt(Element("Right", scrollObject->transform(), {170, 0}, {10, 10}));
  snap->isDragonScroll = true;
  snap->currentItemNum = 0;  // opens on the first dog, not the second
  snap->targetItemNum = 0;
  // The way back from the carousel to the view: when the snap's item changes, the view hears of it
  // here.
  snap->OnItemChanged.Subscribe(view, &DogHouseViewController::ScrollItemChanged);
  view->dogCellContainer = content->transform();
  view->scrollRectSnap = snap;
  view->dogsScrollRect = scroll;

  // The arrows: "next" shows the following dog (the snap's Previous moves forward).
  GameObject* arrows = Element("CarouselArrows", p, {0, -10}, {size.x, 100});
  // Both arrows share this parent so that the view can hide or show them with one object. They
  // span 268 to 328 from the middle, at the scroll's edge of 270 and inside the panel's 340.
  view->dogsScrollRectButtons = arrows;
  MadeButton prev = MakeButton("KennelArrowPrev", arrows->transform(), {-298, 0}, {60, 84}, kTopBar);
  // The lambda holds a handle instead of a bare pointer, so a click does nothing once the snap is
  // gone. The view's token ties the subscription to the view's lifetime.
  prev.button->onClick.Subscribe([snap = engine::Handle<ScrollRectSnapStatic>(snap)] {
    if (ScrollRectSnapStatic* s = snap.Get()) s->Next();
  }, view->LifetimeToken());
  engine::ui::Image* left = Picture("Icon", prev.object->transform(), {0, 0}, {44, 44}, kArrowSprite);
  // Both arrows use one sprite; the negative x scale mirrors it for the left side.
  left->transform()->SetLocalScale({-1, 1, 1});
  MadeButton next = MakeButton("KennelArrowNext", arrows->transform(), {298, 0}, {60, 84}, kTopBar);
  next.button->onClick.Subscribe([snap = engine::Handle<ScrollRectSnapStatic>(snap)] {
    if (ScrollRectSnapStatic* s = snap.Get()) s->Previous();
  }, view->LifetimeToken());
  Picture("Icon", next.object->transform(), {0, 0}, {44, 44}, kArrowSprite);
  // MakeButton comes with a label, which an arrow with an icon has no use for.
  prev.label->gameObject()->SetActive(false);
  next.label->gameObject()->SetActive(false);

  // Under the carousel: the countdown, then one of the buy, free and use buttons or the label.
  GameObject* timer = Element("Timer", p, {0, -150}, {420, 36});
  view->timerText = Label("TimerText", timer->transform(), {0, 0}, {420, 36}, 20, kInk, true);
  view->timerObject = timer;
  // The text is a child of the timer object, so this one switch hides both.
  timer->SetActive(false);

  const vec2 buttonAt{0, -205}, buttonSize{280, 76};
  MadeButton buy = MakeButton("KennelBuyButton", p, buttonAt, buttonSize, kGreen);
  // Buy, free and use all call the same method, so the view has to work out from its own state
  // what a click means. The reveal button has a handler of its own.
  buy.button->onClick.Subscribe(view, &DogHouseViewController::ViewActionButtonClicked);
  Picture("Icon", buy.object->transform(), {-60, 0}, {48, 48}, icons_scene::kBiscuit);
  auto* priceLabel = Rt(buy.label->gameObject());
  priceLabel->SetAnchoredPosition({24, 0});
  priceLabel->SetSizeDelta({150, 60});
  view->priceText = buy.label;
  view->upgradeButton = buy.object;

  // The pet's cell offers its story instead of a price.
  MadeButton reveal = MakeButton("ViralityKennelRevealButton", p, buttonAt, buttonSize, kInfoBlue);
  reveal.button->onClick.Subscribe(view, &DogHouseViewController::RevealButtonClicked);
  // The text is looked up once, while the view is being built, so Language must have its instance
  // by then.
  reveal.label->SetText(Language::Instance()->GetText("ViralityKennelRevealButton"));
  view->revealButton = reveal.object;

  MadeButton free = MakeButton("KennelFreeButton", p, buttonAt, buttonSize, kGreen);
  free.button->onClick.Subscribe(view, &DogHouseViewController::ViewActionButtonClicked);
  free.label->SetText(Language::Instance()->GetText("Free"));
  view->freeText = free.label;
  view->freeButton = free.object;

  // Shown at 0.8 of its size: the hatching grows it back to that.
  MadeButton use = MakeButton("KennelUseButton", p, buttonAt, {340, 95}, kInfoBlue);
  use.button->onClick.Subscribe(view, &DogHouseViewController::ViewActionButtonClicked);
  use.object->transform()->SetLocalScale(glm::vec3(DogHouseViewController::kUseButtonScale));
  use.label->fontSize = 34;
  view->useText = use.label;
  view->useButton = use.object;

  GameObject* current = Element("CurrentDog", p, buttonAt, buttonSize);
  // This is a notice and not a button, so its background takes no taps.
  SlicedImage(current, "Views/Panel", kTopBar)->raycastTarget = false;
  // The text box is 264 by 68, which leaves a margin of 8 at the sides and 4 above and below.
  view->currentDogText = Label("CurrentDogText", current->transform(), {0, 0}, buttonSize - vec2(16, 8), 26,
                               Color::White(), true);
  view->currentDog = current;
  // These five share one spot and would cover each other, so all start hidden and no two should be
  // active together.
  for (GameObject* o : {buy.object, reveal.object, free.object, use.object, current}) o->SetActive(false);

  // Over everything while the egg hatches.
  GameObject* blocker = Fill("ViewBlocker", root.transform());
  // An image with zero alpha shows nothing but still takes the taps while active, which keeps the
  // buttons beneath from being pressed.
  blocker->AddComponent<engine::ui::Image>()->SetColor(Color(0, 0, 0, 0));
  view->viewBlocker = blocker;
  blocker->SetActive(false);

  // Comes after the buttons have been added under the root, as in the other view builders.
  AddClickSounds(root);
}

// The layout comes from the shared intro dialog; this only links its texts to the controller's
// fields and its one button to closing.
void BuildDragonDenView(GameObject& root) {
  auto* view = root.AddComponent<DragonDenNotificatioView>();
  const IntroDialog dialog = BuildIntroDialog(root, kTopBar, "Dog", DogSprite(1), "DragonDenButton");
  view->titleText = dialog.title;
  view->bodyText = dialog.body;
  view->btnText = dialog.button.label;
  dialog.button.button->onClick.Subscribe(view, &DragonDenNotificatioView::OnPressCloseBtn);
  AddClickSounds(root);
}

// --- The dog house in the world ---------------------------------------------------------------------

engine::GameObject* Part(const char* name, Transform* parent, glm::vec3 at, glm::vec3 scale, Color color,
                         engine::ShapeKind kind = engine::ShapeKind::Box) {
  return FarmScene::Solid(name, parent, at, scale, color, kind);
}

}  // namespace

std::string DogModelTemplate(int number) { return "Kennel/Dog" + std::to_string(number); }
std::string EggSprite(int number) { return "Kennel/Egg" + std::to_string(number); }
std::string NestSprite(int number) { return "Kennel/Nest" + std::to_string(number); }
std::string NestBackSprite(int number) { return "Kennel/NestBack" + std::to_string(number); }

// Makes no objects, it just stores builders under their paths. BuildKennel calls it too, and a
// repeated call puts the same builders back.
void RegisterKennelViews() {
  UseGameSprites();
  // These replace the stand-ins of the views and the tabs whichever registered first.
  auto put = [](const std::string& path, engine::Templates::Builder builder) {
    engine::Templates::Register(path, std::move(builder));
  };
  put(kCellTemplate, BuildCell);
  // The number is captured by value because the builder outlives the loop; a reference to i would
  // dangle by the time a model is built.
  for (int i = 1; i <= kDogCount; ++i) put(DogModelTemplate(i), [i](GameObject& root) { BuildDogModel(root, i); });
  put(HudViewTemplatePath(HudView::DogHouseView), [](GameObject& root) { BuildKennelView(root); });
  put("NotificationViews/" + std::string(ViewName(View::DragonDenView)), BuildDragonDenView);
}

void FillKennelIcons(UIIconsData& icons) {
  // Comes first because the sprites are looked up by name below.
  UseGameSprites();
  // Emptying the lists first lets the function run again without doubling the entries.
  icons.DragonEggsSprite.clear();
  icons.EggNestsSprite.clear();
  icons.EggNestsBackSprite.clear();
  // Sprite names count from 1 and the list from 0, so "Kennel/Egg1" is at index 0 and
  // "Kennel/Egg20" at index 19.
  for (int i = 1; i <= kEggCount; ++i) icons.DragonEggsSprite.push_back(engine::ui::Sprites::Find(EggSprite(i)));
  for (int i = 1; i <= kNestCount; ++i) {
    // Front and back are added in the same pass, so one index gives the two halves of the same
    // nest.
    icons.EggNestsSprite.push_back(engine::ui::Sprites::Find(NestSprite(i)));
    icons.EggNestsBackSprite.push_back(engine::ui::Sprites::Find(NestBackSprite(i)));
  }
}

// The controller returned belongs to the kennel's object, so callers must not delete it. The
// scene's world has to be set beforehand, while the sprite catalogue and the IsoRef may be missing
// and are then passed over.
DogHouseController* BuildKennel(FarmScene& scene) {
  RegisterKennelViews();
  if (UIIconsData* icons = UIIconsData::Instance()) FillKennelIcons(*icons);

  GameObject* kennel = FarmScene::Empty(kKennelName, scene.world, kKennelPosition);
  Transform* k = kennel->transform();
  // The house: walls, a pitched roof and a dark doorway facing the farm's camera (+x).
  Part("Walls", k, {0, 1.6f, 0}, {4.0f, 3.2f, 4.6f}, kWood);
  Part("Roof", k, {0, 3.9f, 0}, {4.6f, 1.6f, 5.2f}, kRoof, engine::ShapeKind::Cone);
  // The walls end at x = 2. The door, 0.1 thick around 2.02, reaches 2.07 and so stands out from
  // the wall instead of being buried in it.
  Part("Door", k, {2.02f, 1.1f, 0}, {0.1f, 2.0f, 1.6f}, kDoor);
  input_scene::MakeTappable(*kennel, IsoObject::DogKennel);

  auto* house = kennel->AddComponent<DogHouseController>();
  // The dogs' spots are children of the kennel in its local space and move along with it. This
  // one, at x = 1, lies within the walls.
  house->houseInnerPosition = FarmScene::Empty("HouseInner", k, {1.0f, 0.0f, 0.0f})->transform();
  house->merryGoRound = Part("MerryGoRound", k, {5.0f, 0.4f, -4.0f}, {0.3f, 0.8f, 0.3f}, kWood, engine::ShapeKind::Cylinder)->transform();
  house->dogFoodPosition = FarmScene::Empty("DogFood", k, {3.4f, 0.0f, 2.6f})->transform();
  GameObject* bowl = Part("FoodBowl", k, {3.6f, 0.15f, 3.0f}, {0.8f, 0.3f, 0.8f}, kBowl, engine::ShapeKind::Cylinder);
  // The bowl starts hidden and is handed to the controller, while the feeding spot beside it is a
  // separate object that stays active.
  bowl->SetActive(false);
  house->dogFoodBowl = bowl;
  GameObject* arrow = Part("Arrow", k, {0, 6.0f, 0}, {1.0f, 1.4f, 1.0f}, kArrowColor, engine::ShapeKind::Cone);
  arrow->transform()->SetLocalRotation(engine::Rotation::Euler(180.0f, 0.0f, 0.0f));  // points down at the house
  house->arrow = arrow->transform();
  GameObject* hearts = FarmScene::Empty("Hearts", k, {1.5f, 1.2f, 0});
  auto* love = hearts->AddComponent<engine::ParticleSystem>();
  // One run gives about 12 hearts, 8 a second for 1.5 seconds, and the last of them fade within
  // 2.7 seconds of the start.
  love->loop = false;
  love->duration = 1.5f;
  love->rateOverTime = 8.0f;
  love->startLifetime = 1.2f;
  love->startSpeed = 1.0f;
  love->startSize = 0.35f;
  love->startColor = kHeart;
  love->gravity = -0.5f;  // they float up
  house->dogLoveParticle = love;
  house->dogsContainer = FarmScene::Empty("DogsContainer", k)->transform();
  // One herding-dog template serves every ID (the list clamps the index); none is placed.
  house->dogTemplates = {dogs_scene::kHerdingDogTemplate};
  // Called after the arrow is set, so that the controller has its marker when told to hide it.
  house->HideArrow();
  if (scene.isoRef) scene.isoRef->dogHouseController = house;
  return house;
}

}  // namespace kennel_scene
