/*
 * Pays rewards into the currency controller and shows them as bursts of icons, a rising label or
 * the tutorial's cash flight. The crediting methods pay before they animate, so an effect that
 * cannot run never costs the player the reward; the label overload and the tutorial flight only
 * show and credit nothing. Icons come from one pool: TakeImage resets an image and lists it in
 * inUse_, ReturnImage takes it off the list and hands it back. OnDisable ends the label and
 * returns whatever is still out.
 */
#include "game/ui/RewardViewController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/online/EventTypes.h"
#include "game/online/LiveOpsContoller.h"
#include "game/ui/SoundController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::TransformTweens;
using engine::Tweens;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;

// The catalogue's sprite, or null (the template's own sprite stays) without a catalogue.
SpriteRef CatalogueSprite(SpriteRef UIIconsData::*field) {
  const UIIconsData* icons = UIIconsData::Instance();
  return icons ? icons->*field : nullptr;
}

SpriteRef CurrencySprite(RewardType type) {
  const UIIconsData* icons = UIIconsData::Instance();
  return icons ? icons->CurrencySprite(type) : nullptr;
}

// A copy of the template image as a sibling in the layer: the pool's own copier, as UI
// images need a rect transform of their own and the engine copies no UI component.
Image* CopyImage(Image& from, Transform* parent) {
  GameObject* object =
      GameObject::Create(from.gameObject()->Name() + "(Clone)", parent, std::make_unique<RectTransform>());
  // The object was created with a RectTransform just above, so the static cast holds.
  auto* rect = static_cast<RectTransform*>(object->transform());
  if (RectTransform* source = from.rectTransform()) {
    rect->SetAnchors(source->anchorMin(), source->anchorMax());
    rect->SetPivot(source->pivot());
    rect->SetSizeDelta(source->sizeDelta());
  }
  rect->SetLocalScale(from.transform()->localScale());
  auto* image = object->AddComponent<Image>();
  image->SetSprite(from.sprite());
  image->SetColor(from.color());
  image->type = from.type;
  image->preserveAspect = from.preserveAspect;
  image->raycastTarget = from.raycastTarget;
  object->SetActive(from.gameObject()->activeSelf());
  return image;
}

}  // namespace

// --- Start and the pool --------------------------------------------------------------------

void RewardViewController::Start() {
  // Builds the pool ahead of the first reward and hides the label until AnimateReward with a world
  // position shows it.
  EnsurePool();
  if (GameObject* label = container.Get()) label->SetActive(false);
}

void RewardViewController::EnsurePool() {
  // Does nothing once the pool exists or while there is no template image. TakeImage calls it too,
  // so a reward that comes before Start still gets its icons.
  if (imageObjectsPool || !goldenWool) return;
  Transform* layer = transform();
  imageObjectsPool = std::make_unique<ImageObjectsPool<Image>>(kPoolSize, goldenWool.Get(), layer,
                                                               [layer](Image& from) { return CopyImage(from, layer); });
}

Image* RewardViewController::TakeImage(const SpriteRef& sprite) {
  EnsurePool();
  if (!imageObjectsPool) return nullptr;
  Image* image = nullptr;
  try {
    image = imageObjectsPool->GetCachedObject();
  } catch (const std::logic_error& e) {
    // The template went with its scene: the effect is skipped, the credit stands.
    engine::Log::Warning(std::string("RewardViewController: ") + e.what());
    return nullptr;
  }
  // A pooled image keeps what its last flight left behind, such as the scale of 0 of a popped
  // burst icon, so parent, position, rotation and scale are all reset.
  Transform* t = image->transform();
  t->SetParent(transform(), false);
  t->SetAsLastSibling();
  t->SetLocalPosition(glm::vec3(0.0f));
  t->SetLocalRotation(engine::Rotation::Identity());
  t->SetLocalScale(glm::vec3(1.0f));
  // Without a sprite the image keeps the one it already has, which for a reused image may be that
  // of its last use.
  if (sprite) image->SetSprite(sprite);
  image->gameObject()->SetActive(true);
  inUse_.emplace_back(image);
  return image;
}

void RewardViewController::ReturnImage(Image* image) {
  if (!image || !imageObjectsPool) return;
  // Only images handed out go back, each once: the pool never holds one twice.
  auto it = std::find_if(inUse_.begin(), inUse_.end(), [image](const Handle<Image>& h) { return h.Get() == image; });
  if (it == inUse_.end()) return;
  inUse_.erase(it);
  // A tween left running would go on moving the image after the pool had lent it out again.
  Tweens::Kill(image->transform());
  imageObjectsPool->AddToPool(image);
}

void RewardViewController::EndLabelMove() {
  // Completing moves a label that may have gone first (children die before their parent's
  // components are told); a gone label is only stopped.
  if (container)
    labelMove_.Complete();
  else
    labelMove_.Kill();
}

void RewardViewController::OnDisable() {
  EndLabelMove();
  // ReturnImage erases from inUse_, so the loop walks a copy.
  const auto out = inUse_;
  for (const Handle<Image>& image : out) ReturnImage(image.Get());
  // Destroyed copies drop out of the list as well.
  inUse_.clear();
}

// --- Credit and burst ----------------------------------------------------------------------

int RewardViewController::IconCount(double rewardQuantity, double minimum) {
  const float n = static_cast<float>(rewardQuantity);
  // A NaN passes through clamp unchanged and cannot be turned into an int, so it gives the
  // minimum. Other quantities are held between the minimum and kMaxIcons and rounded up: 2.3
  // within those bounds makes 3 icons, and an infinite one makes kMaxIcons.
  if (std::isnan(n)) return static_cast<int>(std::ceil(minimum));
  return static_cast<int>(std::ceil(std::clamp(n, static_cast<float>(minimum), static_cast<float>(kMaxIcons))));
}

void RewardViewController::Credit(double rewardQuantity, RewardType rewardType) {
  // The currency controller must exist before any reward is given.
  CurrencyController& currencies = *GameController::SharedInstance().currencyController;
  switch (rewardType) {
    case RewardType::Cash:
      currencies.AddCash(rewardQuantity);
      break;
    case RewardType::GoldenWool:
      currencies.AddGoldenWool(rewardQuantity);
      break;
    case RewardType::SpiritWool:
      currencies.AddSpiritWool(rewardQuantity);
      break;
    case RewardType::GoldenBiscuit: {
      // Towards zero, kept inside an int so a huge or broken quantity cannot overflow.
      const double whole = std::isnan(rewardQuantity) ? 0.0 : std::trunc(rewardQuantity);
      // 7.9 credits 7, -7.9 credits -7, and 1e12 is held at INT_MAX.
      currencies.AddGoldenBiscuit(static_cast<int>(std::clamp(whole, double(INT_MIN), double(INT_MAX))));
      break;
    }
    // Spin, F2PGatcha and SiloPermit too: no caller routes them here.
    default:
      currencies.AddBuilderOrbs(rewardQuantity);
      break;
  }
}

void RewardViewController::AnimateReward(double rewardQuantity, RewardType rewardType) {
  Credit(rewardQuantity, rewardType);
  Burst(IconCount(rewardQuantity), CurrencySprite(rewardType));
}

void RewardViewController::AnimateGoldenWoolReward(double rewardQuantity) {
  GameController::SharedInstance().currencyController->AddGoldenWool(rewardQuantity);
  Burst(IconCount(rewardQuantity), CatalogueSprite(&UIIconsData::GoldenWoolSprite));
}

void RewardViewController::AnimateSpiritWoolReward(double rewardQuantity) {
  GameController::SharedInstance().currencyController->AddSpiritWool(rewardQuantity);
  Burst(IconCount(rewardQuantity), CatalogueSprite(&UIIconsData::SpiritWoolSprite));
}

void RewardViewController::AnimateCoinsReward(double rewardQuantity) {
  GameController::SharedInstance().currencyController->AddCash(rewardQuantity);
  // A minimum of 0 lets a cash reward of 0 fly no icon at all.
  Burst(IconCount(rewardQuantity, 0.0), CatalogueSprite(&UIIconsData::CashSprite));
}

void RewardViewController::Burst(int count, const SpriteRef& sprite) {
  // An inactive layer runs no routines: the rings would never return the icons.
  if (!IsActiveAndEnabled()) return;
  for (int i = 0; i < count; ++i) {
    Image* burstIcon = TakeImage(sprite);
    // Without an image there is nothing to fly, so the rest of the burst is dropped.
    if (!burstIcon) return;
    const glm::vec2 p = engine::Random::InsideUnitCircle();
    // The random point lies in the unit circle, so each icon ends within kBurstRadius of the
    // layer's centre.
    const glm::vec3 target(kBurstRadius * p.x, kBurstRadius * p.y, 0.0f);
    TransformTweens::LocalMove(burstIcon->transform(), target, kBurstTime);
    StartCoroutine(RingRoutine(Handle<Image>(burstIcon), target, kRingWait));
  }
}

// Takes one burst icon from its flight to its pop and back to the pool. The icon may be destroyed
// during either wait, so the handle is read again after each one.
engine::Routine RewardViewController::RingRoutine(Handle<Image> burstIcon, glm::vec3 target, float wait) {
  co_await engine::WaitForSeconds(wait / 2.0f);
  Image* image = burstIcon.Get();
  if (!image) co_return;
  // A slow drift outwards while it waits to pop.
  Tweens::Kill(image->transform());
  TransformTweens::LocalMove(image->transform(), target * 1.2f, 5.0f);
  // The pop comes 0.2 to 1.2 s later, drawn per icon, so the icons of a burst go off one after
  // another and not in one beat.
  co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 1.0f) + 0.2f);
  image = burstIcon.Get();
  if (!image) co_return;
  PlayGoldenWoolAddedSound();
  Image* ring = TakeImage(CatalogueSprite(&UIIconsData::RingSprite));
  TransformTweens::Scale(image->transform(), 0.0f, 0.2f);
  // With no ring there is no tween whose end would return the icon, so it goes back at once.
  if (!ring) {
    ReturnImage(image);
    co_return;
  }
  ring->transform()->SetLocalPosition(image->transform()->localPosition());
  // The ring settles from 1 to 0.8 in 0.3 s while the icon shrinks away in 0.2 s, so both are
  // finished when they are returned. If the layer is disabled first, OnDisable returns them and
  // kills this tween.
  TransformTweens::Scale(ring->transform(), 0.8f, 0.3f).OnComplete([this, ringHandle = Handle<Image>(ring), burstIcon] {
    ReturnImage(ringHandle.Get());
    ReturnImage(burstIcon.Get());
  });
}

void RewardViewController::PlayGoldenWoolAddedSound() { SoundController::PlayOneGoldenWoolAddedSound(); }

// --- Floating label ------------------------------------------------------------------------

void RewardViewController::AnimateReward(const glm::vec3& worldPosition, RewardType rewardType, double rewardQuantity,
                                         DroneType droneType) {
  // Looked up when first needed and again if the camera held has gone.
  if (!camera) camera = Handle<engine::Camera>(engine::Camera::main());
  EndLabelMove();  // a rising label ends (hidden) at once
  GameObject* label = container.Get();
  if (!label) return;

  glm::vec2 screenSize = ViewController::Instance().screenSize;
  // Before the view controller knows the screen size, the layer's own rectangle serves, and 740 by
  // 960 if it has none.
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    screenSize = rect ? rect->size() : glm::vec2(740.0f, 960.0f);
  }
  const glm::vec3 viewport = camera ? camera->WorldToViewportPoint(worldPosition) : glm::vec3(0.5f, 0.5f, 0.0f);
  // Viewport coordinates run from 0 to 1 with the middle at 0.5, while the label is placed from
  // the centre: on a 740 by 960 screen, (0.75, 0.5) gives (185, 0). With no camera the label sits
  // in the centre.
  label->transform()->SetLocalPosition({screenSize.x * (viewport.x - 0.5f), screenSize.y * (viewport.y - 0.5f), 0.0f});

  SpriteRef sprite;
  if (rewardType == RewardType::builderOrbs) sprite = CatalogueSprite(&UIIconsData::OrbBuilderSprite);
  if (rewardType == RewardType::GoldenWool) sprite = CatalogueSprite(&UIIconsData::GoldenWoolSprite);
  if (rewardType == RewardType::Cash) sprite = CatalogueSprite(&UIIconsData::CashSprite);
  if (icon && sprite) icon->SetSprite(sprite);  // other kinds keep the last sprite

  if (text) {
    text->SetText(Utility::ConvertToUIString(rewardQuantity, true));
    bool red = false;
    if (const LiveOpsContoller* liveOps = GameController::SharedInstance().liveOpsContoller.Get()) {
      const bool claimed = DatabaseManager::GetBool(Constants::OfferClaimed, false);
      // Red needs the claimed offer and the event that matches the drone: Stork_Reward_Event for
      // Drone, Eagle_Reward_Event for EliteDrone. Any other pairing stays white.
      red = claimed && ((droneType == DroneType::Drone && liveOps->IsEvent(EventTypes::Stork_Reward_Event)) ||
                        (droneType == DroneType::EliteDrone && liveOps->IsEvent(EventTypes::Eagle_Reward_Event)));
    }
    text->SetColor(red ? engine::Color(1.0f, 0.0f, 0.0f, 1.0f) : engine::Color::White());
  }

  label->SetActive(true);
  Transform* t = label->transform();
  // The tween is kept so that EndLabelMove can finish it when the next label comes or the layer is
  // disabled; its completion hides the label.
  labelMove_ = TransformTweens::LocalMoveY(t, t->localPosition().y + kLabelRise, kLabelTime)
                   .OnComplete([labelHandle = Handle<GameObject>(label)] {
                     if (GameObject* shown = labelHandle.Get()) shown->SetActive(false);
                   });
}

// --- Tutorial cash flight ------------------------------------------------------------------

glm::vec3 RewardViewController::CashTarget() const {
  // Where the cash flies: the cash icon if it is there, otherwise the middle of the layer's top
  // edge, otherwise the layer's own position.
  if (const Transform* target = cashIcon.Get()) return target->position();
  if (auto* rect = dynamic_cast<RectTransform*>(transform())) {
    const auto corners = rect->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    return (corners[1] + corners[2]) * 0.5f;
  }
  return transform()->position();
}

void RewardViewController::AnimateTutorialCashReward() {
  // A missing vehicle or depot is replaced by the layer's position, so the flight still runs.
  const glm::vec3 from = tutorialVehicle ? tutorialVehicle->position() : transform()->position();
  const glm::vec3 depot = tutorialShippingDepot ? tutorialShippingDepot->position() : transform()->position();
  const glm::vec3 target = CashTarget();
  const SpriteRef cash = CatalogueSprite(&UIIconsData::CashSprite);
  for (int k = 0; k < kTutorialIcons; ++k) {
    Image* image = TakeImage(cash);
    if (!image) return;
    Transform* t = image->transform();
    // Scatters the start up to 10 units round the vehicle, so the icons do not lie on top of each
    // other.
    t->SetPosition(from + 10.0f * engine::Random::InsideUnitSphere());
    const Handle<Image> handle(image);
    // Each icon has its own sequence and all start together. Icon 3 stops 2.1 above the depot. The
    // pause shrinks by 0.1 s per icon, down to 0.1 s for the last, so the stack empties from the
    // top.
    engine::Sequence sequence = Tweens::NewSequence();
    // Up over the depot, stacking upwards; then one by one to the cash counter.
    sequence.Append(TransformTweens::LocalRotate(t, {0.0f, 0.0f, 90.0f}, 0.4f))
        .Join(TransformTweens::Scale(t, 5.0f, 0.4f))
        .Join(TransformTweens::Move(t, depot + glm::vec3(0.0f, 0.7f * float(k), 0.0f), 0.5f))
        .AppendInterval(float(kTutorialIcons - k) * 0.1f)
        .Append(TransformTweens::LocalRotate(t, {0.0f, 0.0f, 0.0f}, 0.4f))
        .Join(TransformTweens::Scale(t, 1.0f, 0.4f))
        .JoinCallback(&RewardViewController::PlayGoldenWoolAddedSound)
        .Join(TransformTweens::Move(t, target, 0.5f))
        .AppendCallback([this, handle] { ReturnImage(handle.Get()); });
  }
}
