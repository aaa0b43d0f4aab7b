/*
 * Builds the two pack dialogs and the dog figures for the starter one. One builder serves both
 * dialogs: a flag picks the controller class, colours, title key, close handler and right-hand
 * item, while the rest of the layout is shared. The builder leaves transforms, labels and images
 * in the controller's fields, so that the controller can fill and animate them later. Dogs are
 * templates of their own; the starter dialog gets their names and an empty holder rather than
 * finished figures.
 */
#include "game/scenes/PacksScene.h"

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/Language.h"
#include "game/ui/PackViewController.h"
#include "game/ui/View.h"

namespace packs_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

// A band colour is used twice in its dialog, on the title band and on the tag with the purchase
// price, so changing it here changes both.
const Color kStarterBand(0.91f, 0.55f, 0.18f, 1.0f);
const Color kRandomBand(0.55f, 0.36f, 0.78f, 1.0f);
const Color kOldPrice(0.55f, 0.45f, 0.40f, 1.0f);
const Color kStrike(0.80f, 0.20f, 0.18f, 1.0f);

// The kennel's dog pictures.
std::string DogPicture(int id) { return "Kennel/DogPicture" + std::to_string(id); }

// The dialog dog's animator: "ID" 0 idles (the only state the dialog uses), any other value
// keeps it idling too.
std::shared_ptr<const engine::AnimatorController> DialogDogController() {
  // A function-local static: the first call builds the controller and later calls return the same
  // const object, so all the dogs share one definition.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter(StarterPAckDragonAnimaController::kIdParameter, engine::AnimatorParameterType::Int, -1.0f);
    // The length and looping repeat those of DogIdleClip, and both use kDogIdleClip as name.
    // Change them together, or state and clip will run on different cycles.
    c->AddState(kDogIdleClip, 1.2f, true);
    c->SetDefaultState(kDogIdleClip);
    return c;
  }();
  return controller;
}

std::shared_ptr<const engine::AnimationClip> DogIdleClip() {
  static const auto clip = [] {
    auto made = std::make_shared<engine::AnimationClip>();
    made->name = kDogIdleClip;
    made->length = 1.2f;
    made->loop = true;
    engine::AnimationTrack bob;
    // This path names the child that BuildDialogDog creates. If one is renamed without the other,
    // the track has nothing to move.
    bob.path = "Body";
    bob.property = engine::AnimationTrack::Property::LocalPosition;
    // Up 8 units by 0.6 s and down again by 1.2 s. The first and last keys are equal and the last
    // one falls on the clip's length, so the loop closes without a jump.
    bob.keys = {{0.0f, {0, 0, 0}}, {0.6f, {0, 8, 0}}, {1.2f, {0, 0, 0}}};
    made->tracks.push_back(std::move(bob));
    return made;
  }();
  return clip;
}

// Assembles one dog. The picture is placed at the origin, the same position the bob starts and
// ends on, so starting the clip does not shift it. The driver comes last because it needs both the
// animator and the clip player.
void BuildDialogDog(GameObject& root, int id) {
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(DialogDogController());
  auto* clips = root.AddComponent<engine::Animation>();
  clips->AddClip(DogIdleClip());
  FittedPicture("Body", root.transform(), {0, 0}, {200, 200}, DogPicture(id));
  auto* driver = root.AddComponent<StarterPAckDragonAnimaController>();
  driver->anim = animator;
  driver->clips = clips;
}

// A figure under its picture; the whole item is made at 1 / `shown` of its size so the
// entrance's scale brings it to size.
GameObject* Item(const char* name, Transform* parent, vec2 at, float shown, const std::string& sprite,
                 engine::ui::Text** figure) {
  // For `shown` 0.45 the item is made about 378 wide, and its scale brings that back to 170. `at`
  // is not divided, because it is measured in the parent's unscaled space. `shown` must not be
  // zero.
  GameObject* item = Element(name, parent, at, vec2(170, 190) / shown);
  Transform* t = item->transform();
  t->SetLocalScale(glm::vec3(shown));
  // Undoes the item's scale for its children. At 0.45, k is about 2.22 and the font size becomes
  // int(62.2) = 62, which shows at about 28 again.
  const float k = 1.0f / shown;
  // An empty sprite name leaves the picture out; the starter's right item uses this to leave room
  // for a dog.
  if (!sprite.empty()) FittedPicture("Picture", t, vec2(0, 25) * k, vec2(130, 130) * k, sprite);
  *figure = Label("Figure", t, vec2(0, -70) * k, vec2(170, 40) * k, int(28 * k), kInk, true);
  return item;
}

void BuildPackView(GameObject& root, bool starter) {
  // Two different derived pointers have no common type, so the cast to the base lets the
  // conditional compile. From here on the shared layout sees the base class.
  PackViewController* view = starter ? static_cast<PackViewController*>(root.AddComponent<StarterPackViewController>())
                                     : root.AddComponent<RandomPackViewController>();
  const Language* language = Language::Instance();
  // Without a Language instance the key itself becomes the text, so the dialog can still be built.
  auto text = [language](const char* key) { return language ? language->GetText(key) : std::string(key); };

  const vec2 size{660, 760};
  GameObject* panel = MakePanel(root, size);
  Transform* p = panel->transform();
  TitleBand(p, size, starter ? kStarterBand : kRandomBand)
      ->SetText(text(starter ? "StarterPackTitleLocalNotification1" : "RandomTitleLocalNotification1"));

  // The close button, top right over the band.
  GameObject* close = Element(starter ? "StarterPackCloseButton" : "RandomPackCloseButton", p, {290, 340}, {60, 60});
  auto* closeImage = SlicedImage(close, "Views/Button", kRed);
  auto* closeButton = close->AddComponent<engine::ui::Button>();
  closeButton->SetTargetGraphic(closeImage);
  // The two event managers are separate classes, so each branch adds its own to the root and
  // subscribes the cross to it.
  if (starter) {
    auto* events = root.AddComponent<StarterPackEventManager>();
    closeButton->onClick.Subscribe(events, &StarterPackEventManager::OnPressCrossBtn);
  } else {
    auto* events = root.AddComponent<RandomPackEventManager>();
    closeButton->onClick.Subscribe(events, &RandomPackEventManager::OnPressCrossBtn);
  }
  FittedPicture("Cross", close->transform(), {0, 0}, {40, 40}, "Views/Cross");

  // The countdown under the band.
  GameObject* timer = Element("Timer", p, {0, 272}, {260, 44});
  SlicedImage(timer, "Views/Panel", kTopBar)->raycastTarget = false;
  view->timerClock = Label("TimerClock", timer->transform(), {0, 0}, {240, 40}, 26, Color::White(), true);

  // The shop with its keeper, and the keeper's bubble.
  view->Shop = FittedPicture("Shop", p, {-170, 160}, {260, 180}, kShopSprite)->transform();
  view->Shopkeeper = FittedPicture("Shopkeeper", p, {-170, 140}, {110, 140}, kShopkeeperSprite)->transform();
  GameObject* bubble = Element("SpeechBubble", p, {120, 165}, {340, 150});
  auto* bubbleImage = bubble->AddComponent<engine::ui::Image>();
  bubbleImage->SetSprite(kSpeechBubbleSprite);
  bubbleImage->raycastTarget = false;
  view->SpeechBubbleText = Label("SpeechBubbleText", bubble->transform(), {8, 8}, {290, 110}, 19, kInk);
  view->speechBubble = bubble->transform();

  // The pack's value badge.
  GameObject* badge = Element("MultiplierBadge", p, {245, 235}, {130, 70});
  auto* badgeImage = badge->AddComponent<engine::ui::Image>();
  badgeImage->SetSprite(kRibbonSprite);
  badgeImage->raycastTarget = false;
  view->multiplierValue = Label("MultiplierValue", badge->transform(), {0, 2}, {120, 40}, 20, Color::White(), true);

  // What the pack holds.
  GameObject* items = Element("Items", p, {0, -20}, {600, 200});
  Transform* row = items->transform();
  // Receives the label of each Item call in turn. Copy it into the view's field before the next
  // call overwrites it.
  engine::ui::Text* figure = nullptr;
  view->ItemLeft = Item("ItemLeft", row, {-200, 0}, 1.0f, icons_scene::kGoldenWool, &figure)->transform();
  view->goldenWoolAmount = figure;
  view->ItemMid = Item("ItemMid", row, {0, 0}, 0.45f, kCashPileSprite, &figure)->transform();
  view->cashAmount = figure;
  if (starter) {
    GameObject* right = Item("ItemRight", row, {200, 0}, 0.6f, "", &figure);
    view->ItemRight = right->transform();
    view->DogBottomText = figure;
    // Takes the place a picture would have. The 0.6 must match the scale given to Item above: 25 /
    // 0.6 is about 41.7 in the item's own space, which shows as 25 in the row.
    view->dogHolder = Element("DogHolder", right->transform(), vec2(0, 25) / 0.6f, {10, 10})->transform();
    // Names are stored in id order, so index 0 holds dog 1 and index 12 holds dog 13.
    for (int id = 1; id <= kDialogDogCount; ++id) view->dogTemplates.push_back(DialogDogTemplate(id));
  } else {
    view->ItemRight = Item("ItemRight", row, {200, 0}, 0.6f, kChestSprite, &figure)->transform();
  }

  // The prices: what the value would cost, the arrow, the pack's price.
  GameObject* prices = Element("Prices", p, {0, -275}, {620, 120});
  // The tags sit 93 above this row's centre, at -182 in the panel. Their lower edge is at -217,
  // clear of the claim button, whose top is at -255.
  Transform* pr = prices->transform();
  GameObject* left = Element("PriceLeft", pr, {-143, 93}, {190, 70});
  auto* leftImage = left->AddComponent<engine::ui::Image>();
  leftImage->SetSprite(kPriceTagSprite);
  leftImage->SetColor(kOldPrice);
  leftImage->raycastTarget = false;
  view->multiplierPrice = Label("MultiplierPrice", left->transform(), {0, 0}, {170, 44}, 26, Color::White(), true);
  GameObject* strike = Element("Strike", left->transform(), {0, 0}, {150, 5});
  auto* strikeImage = strike->AddComponent<engine::ui::Image>();
  strikeImage->SetColor(kStrike);
  strikeImage->raycastTarget = false;
  view->PriceLeft = left->transform();
  // Made wide and flat: the entrance shows it at (0.4, 0.6).
  view->PriceMid = FittedPicture("PriceMid", pr, {0, 93}, {250, 100}, kArrowSprite)->transform();
  // At this scale the 250 by 100 picture appears as 100 by 60, which fits between the two price
  // tags.
  view->PriceMid->SetLocalScale({0.4f, 0.6f, 0.5f});
  GameObject* right = Element("PriceRight", pr, {133, 93}, {190, 70});
  auto* rightImage = right->AddComponent<engine::ui::Image>();
  rightImage->SetSprite(kPriceTagSprite);
  rightImage->SetColor(starter ? kStarterBand : kRandomBand);
  rightImage->raycastTarget = false;
  view->purchasePrice = Label("PurchasePrice", right->transform(), {0, 0}, {170, 44}, 28, Color::White(), true);
  view->PriceRight = right->transform();

  // The claim button inside the part the entrance grows.
  GameObject* submit = Element("SubmitButton", p, {0, -300}, {320, 96});
  MadeButton claim = MakeButton(starter ? "StarterPackClaimButton" : "RandomPackClaimButton", submit->transform(),
                                {0, 0}, {300, 90}, kGreen);
  claim.label->SetText(text("Buy"));
  claim.label->fontSize = 34;
  // The handler is named through the base class, so one subscription works for both dialogs.
  claim.button->onClick.Subscribe(view, &PackViewController::OfferClaimedAnimationEvent);
  view->offerClaimButton = claim.object->transform();
  view->SubmitButton = submit->transform();

  // The claim's flash over the whole panel.
  GameObject* flash = Fill("OfferClaimedFlash", p);
  auto* flashImage = flash->AddComponent<engine::ui::Image>();
  // White with alpha 0, so the flash is invisible until its alpha is raised. With raycasts off it
  // cannot swallow taps meant for the buttons beneath it.
  flashImage->SetColor(Color(1, 1, 1, 0));
  flashImage->raycastTarget = false;
  view->offerClaimedFlash = flashImage;

  AddClickSounds(root);
}

}  // namespace

// The registration and the starter dialog's list both get their names here, so the two cannot
// drift apart.
std::string DialogDogTemplate(int id) { return "Packs/DialogDog" + std::to_string(id); }

void RegisterPackViews() {
  UseGameSprites();
  // Each builder captures its own copy of `id`. A reference would dangle, because a builder can
  // run after the loop has ended.
  for (int id = 1; id <= kDialogDogCount; ++id)
    engine::Templates::Register(DialogDogTemplate(id), [id](GameObject& root) { BuildDialogDog(root, id); });
  engine::Templates::Register("NotificationViews/" + std::string(ViewName(View::StarterPackView)),
                              [](GameObject& root) { BuildPackView(root, true); });
  engine::Templates::Register("NotificationViews/" + std::string(ViewName(View::RandomPackView)),
                              [](GameObject& root) { BuildPackView(root, false); });
}

}  // namespace packs_scene
