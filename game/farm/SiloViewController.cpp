/*
 * Fills and runs the silos page from the silo controller's counts, costs and quality. LoadUI
 * redraws everything, on opening and on each UpdateSilo event, and ends by setting the permit's
 * price through SetDiscountData. Two coroutines keep the page current in between: one rechecks
 * whether the next silo is affordable, the other shows the time left on a permit discount. Both
 * are stopped when the page is disabled. The cost that LoadUI stores in buildCost is the one the
 * button check compares and the build press deducts.
 */
#include "game/farm/SiloViewController.h"

#include <exception>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloIsoController.h"
#include "game/offers/F2PController.h"
#include "game/offers/IAPManager.h"
#include "game/offers/PiggyBankController.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

// The card gacha's trigger point of a silo build (F2PTriggerPoint Silo), and its reward kind
// of the silo-permit discount (F2PRewardType SiloPermit).
constexpr int kSiloTriggerPoint = 6;
constexpr int kSiloPermitClaim = 1;

std::string Text(std::string_view key) { return Language::Instance()->GetText(key); }

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (auto* t = label.Get()) t->SetText(text);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

F2PController* Gacha() {
  GameController* gc = Game();
  return gc ? gc->f2Pcontroller.Get() : nullptr;
}

std::string General(float value) { return engine::Culture::Current()->ToString(value); }

}  // namespace

// Minutes times one sixtieth gives hours, so a cap of 120 shows as 2 and the hour unit, and 90 as
// one and a half in the current culture's number format.
std::string SiloViewController::MaxAwayTimeText(float capMinutes) {
  return General(capMinutes * 0.016666668f) + " " + Text("TimeUnitHour");
}

// Gives 0 when the game or its currency controller is absent. With a cost of 0 or more, the strict
// comparisons with this value then keep the build button off and make a press do nothing.
double SiloViewController::Cash() {
  GameController* gc = Game();
  CurrencyController* currency = gc ? gc->currencyController.Get() : nullptr;
  return currency ? currency->TotalCash() : 0.0;
}

void SiloViewController::OnOpen(const ViewObject&) {
  if (GameController* gc = Game())
    if (IsoController* world = gc->isoController.Get()) siloIsoController = world->siloIsoController.Get();
  // A loop left from an earlier opening is stopped first, so that two of them don't run side by
  // side.
  if (buttonUpdate_) StopCoroutine(buttonUpdate_);
  buttonUpdate_ = {};
  if (gameObject()->activeInHierarchy()) buttonUpdate_ = StartCoroutine(BuildSiloBtnUpdate());

  SetText(HeaderText, Text("GrainSilos"));
  SetText(DescriptionText, Text("GrainSilosDescription"));
  SetText(maxAwayTimeText, Text("MaxAwayTime"));
  SetText(qualityText, Text("Quality"));
  SetText(BuildSiloText, Text("BuildSilo"));
  SetText(BuyPermitText, Text("Buy10SiloPermit"));
  SetText(BuyPermitDescText, Text("Buy10SiloPermitDescription"));
  // Needs siloIsoController, which is looked up above. Without it LoadUI returns at once and the
  // page keeps its earlier values.
  LoadUI();
  if (siloIsoController) siloIsoController->PanToBuilding();
}

void SiloViewController::OnEnable() { EventManager::UpdateSilo.Subscribe(this, &SiloViewController::updateSilo); }

void SiloViewController::OnDisable() {
  // Pairs with the subscription in OnEnable, so a disabled page is not redrawn by silo events.
  EventManager::UpdateSilo.Unsubscribe(this, &SiloViewController::updateSilo);
  if (buttonUpdate_) StopCoroutine(buttonUpdate_);
  buttonUpdate_ = {};
  StopDiscountCountdown();
}

void SiloViewController::updateSilo() { LoadUI(); }

void SiloViewController::LoadUI() {
  SiloIsoController* silos = siloIsoController;
  if (!silos) return;
  try {
    const int c = silos->GetSiloInstalledCount();
    const int m = silos->GetMaxSiloInstalledCount();

    if (engine::Transform* container = silosInstalledPanel.Get()) {
      // The children are copied because detaching them changes the container's own list during the
      // loop. Detaching also clears the row before the new icons go in.
      const std::vector<engine::Transform*> old = container->Children();
      for (engine::Transform* child : old) {
        child->SetParent(nullptr, false);
        engine::Destroy(child->gameObject());
      }
      // The row has ten icons whatever the current maximum is. With 3 silos built, the first three
      // get a fill of 1 and the other seven a fill of 0.
      for (int i = 1; i <= kMenuIcons && !siloEnabled.empty(); ++i) {
        engine::GameObject* icon = engine::Templates::Instantiate(siloEnabled, container);
        if (!icon) break;
        siloInstallCopy = icon;
        // Centres the row on the container: with ten icons and a pitch of 56, the first sits at (1
        // - 5.5) * 56 = -252 and the last at 252.
        icon->transform()->SetLocalPosition({(float(i) - (kMenuIcons + 1.0f) / 2.0f) * iconPitch, 0.0f, 0.0f});
        if (engine::Transform* first = icon->transform()->GetChild(0))
          if (auto* image = first->gameObject()->GetComponent<engine::ui::Image>())
            image->SetFillAmount(i <= c ? 1.0f : 0.0f);
        icon->SetActive(true);
      }
    }

    SetText(maxAwayTime, MaxAwayTimeText(silos->GetAwayTimeCap()));
    if (auto* slider = qaulityTime.Get()) {
      slider->SetMinValue(1.0f);
      slider->SetMaxValue(silos->GetSiloMaxQuality());
      slider->SetValue(silos->GetSiloQuality());
    }

    const bool permit = DatabaseManager::ReadInt(SiloIsoController::kPermitKey, 0) == 1;
    // The pro texts need both the bought permit and a maximum above two silos; otherwise the
    // standard ones are shown.
    if (m > 2 && permit) {
      SetText(TypePermitText, Text("ProPermit"));
      SetText(TypePermitDescText, Text("ProPermitDescription"));
      if (auto* icon = TypePermitIcon.Get())
        if (auto* pro = ProPermitIcon.Get()) icon->SetSprite(pro->sprite());
    } else {
      SetText(TypePermitText, Text("StandardPermit"));
      SetText(TypePermitDescText, Text("StandardPermitDescription"));
    }

    // One of three states is chosen. At the maximum, the message replaces the build button, and
    // the permit is still offered unless that maximum is 10. Below it, the build button shows,
    // except with exactly two silos and no permit, where only the permit button shows. For
    // example, 2 built of a maximum of 10 without a permit offers the permit, and the same counts
    // with a permit offer the build.
    if (c >= m) {
      SetActive(MaxSiloMSG, true);
      SetActive(BuildSiloBtn, false);
      SetActive(BuySiloPermitBtn, m != 10);
    } else if (c != 2 || DatabaseManager::ReadInt(SiloIsoController::kPermitKey, 0) != 0) {
      SetActive(MaxSiloMSG, false);
      SetActive(BuildSiloBtn, true);
      SetActive(BuySiloPermitBtn, false);
      if (auto* cost = buildSiloCost.Get())
        if (engine::Transform* parent = cost->transform()->parent()) parent->gameObject()->SetActive(true);
      // The cost is stored before UpdateBuildButton runs, because that call compares this field
      // with the cash.
      buildCost = silos->GetNextSiloBuildCost();
      SetText(buildSiloCost, Utility::ConvertToUIString(buildCost, true));
      UpdateBuildButton();
    } else {
      SetActive(MaxSiloMSG, false);
      SetActive(BuildSiloBtn, false);
      SetActive(BuySiloPermitBtn, true);
    }
  } catch (const std::exception& e) {
    // A silo count without a table row: the page keeps what it showed.
    engine::Log::Errorf("the silos page could not be filled: {}", e.what());
  }
  SetText(MaxSilosOwnedText, Text("MaxSilosOwned"));
  // Outside the try block, so the permit price is refreshed even when the silo tables failed
  // above.
  SetDiscountData();
}

void SiloViewController::UpdateBuildButton() {
  // The comparison is strict: with a cost of 500, a cash total of exactly 500 leaves the button
  // off. OnPressBuildSiloBtn applies the same rule.
  if (auto* button = BuildSiloBtnComp.Get()) button->SetInteractable(buildCost < Cash());
}

// Cash changes without an UpdateSilo event, so the button is checked on a timer. The loop has no
// end of its own; OnDisable or the next OnOpen stops it.
engine::Routine SiloViewController::BuildSiloBtnUpdate() {
  while (true) {
    UpdateBuildButton();
    co_await engine::WaitForSeconds(kButtonCheckSeconds);
  }
}

// Clears the handle as well, so calling it again with no countdown running does nothing.
void SiloViewController::StopDiscountCountdown() {
  if (discountCountdown_) StopCoroutine(discountCountdown_);
  discountCountdown_ = {};
}

void SiloViewController::SetDiscountData() {
  // Each call decides anew whether a countdown is needed, so the old one goes first and repeated
  // LoadUI calls don't stack them up.
  StopDiscountCountdown();
  F2PController* gacha = Gacha();
  const auto& prices = Constants::kIapIdShop_Price;
  // Shop indexes count from 1 while the price tables and the product calls count from 0, so permit
  // index 6 reads entry 5.
  const float permitPrice = prices[kPermitShopIndex - 1];
  // The store's price texts once it has its catalogue; the fixed tables until then.
  const bool storeReady = IAPManager::IsInitialized();
  // The gacha may answer with a different shop index to sell the permit under; without a gacha the
  // normal index stands.
  const int offeredIndex = gacha ? gacha->GetIndexIfDiscountAvailable(kPermitShopIndex) : kPermitShopIndex;
  // A running discount must also be of the silo-permit kind. One on another reward leaves the page
  // in its plain layout below.
  if (gacha && gacha->isDiscountAvailable && gacha->rewardClaimType == kSiloPermitClaim) {
    SetActive(discountObject, true);
    // The normal cost label is hidden and discountedPrice takes its place; the full price stays
    // readable in withoutDiscountPercentText.
    if (auto* cost = BuyPermitCost.Get()) cost->gameObject()->SetActive(false);
    if (storeReady) {
      SetText(BuyPermitCost, IAPManager::GetProductPriceText(kPermitShopIndex - 1));
      SetText(withoutDiscountPercentText, IAPManager::GetProductPriceText(kPermitShopIndex - 1));
      SetText(discountedPrice, IAPManager::GetProductPriceText(offeredIndex - 1));
    } else {
      SetText(BuyPermitCost, "$ " + General(permitPrice));
      SetText(withoutDiscountPercentText, "$ " + General(permitPrice));
      // Discount level 1 reads the first table, and every other level reads the second.
      const auto& discounted =
          gacha->siloDiscountLevel == 1 ? Constants::kIapIdShop_Price_Discount_1 : Constants::kIapIdShop_Price_Discount_2;
      SetText(discountedPrice, "$ " + General(discounted[kPermitShopIndex - 1]));
    }
    SetText(discountPercentText,
            std::to_string(gacha->GetDiscount(kSiloPermitClaim, 1)) + Text("PercentOff"));
    if (auto* price = discountedPrice.Get()) price->gameObject()->SetActive(true);
    // Started only on an active page, like the button loop in OnOpen.
    if (gameObject()->activeInHierarchy()) discountCountdown_ = StartCoroutine(DiscountCountdown());
    return;
  }
  const std::string price =
      storeReady ? IAPManager::GetProductPriceText(offeredIndex - 1) : General(permitPrice) + "$";
  // Without a permit discount both labels carry the same price, and the discount parts are hidden
  // again in case an earlier call showed them.
  SetText(BuyPermitCost, price);
  SetText(withoutDiscountPercentText, price);
  if (auto* cost = BuyPermitCost.Get()) cost->gameObject()->SetActive(true);
  if (auto* price = discountedPrice.Get()) price->gameObject()->SetActive(false);
  SetActive(discountObject, false);
}

engine::Routine SiloViewController::DiscountCountdown() {
  while (true) {
    F2PController* gacha = Gacha();
    if (!gacha || !gacha->isDiscountAvailable) {
      // The handle is cleared before SetDiscountData because that method stops the countdown it
      // finds there, which would be this very routine while it is still running. With the discount
      // gone, the call takes the plain branch and starts no new countdown.
      discountCountdown_ = {};
      SetDiscountData();
      co_return;
    }
    SetText(timer, gacha->discountTimer);
    co_await engine::WaitForSeconds(1.0f);
  }
}

void SiloViewController::OnPressBuildSiloBtn() {
  // The cash is compared again at the press, since the button's state can be up to half a second
  // old.
  if (!siloIsoController || !(Cash() > buildCost)) return;
  GameController* gc = Game();
  if (!gc) return;
  try {
    gc->currencyController->DeductCash(buildCost);
    siloIsoController->BuildNextSilo();
  } catch (const std::exception& e) {
    engine::Log::Errorf("the silo could not be built: {}", e.what());
    return;
  }
  // Reached only when neither the payment nor the build threw, so the piggy bank, the sound and
  // the gacha trigger follow a finished build.
  if (PiggyBankController* bank = gc->piggyBankController.Get()) bank->AddPiggyBank(1);
  SoundController::PlayBuildSiloSound();
  if (F2PController* gacha = Gacha()) gacha->TriggerFire(kSiloTriggerPoint);
}

// The argument is ignored. The gacha is asked for the index at the moment of the press, rather
// than reusing the one SetDiscountData priced, and the purchase itself is left to the event's
// receivers.
void SiloViewController::OnPressBuySiloPermitBtn(int) {
  F2PController* gacha = Gacha();
  EventManager::DoBuySiloPermit(gacha ? gacha->GetIndexIfDiscountAvailable(kPermitShopIndex) : kPermitShopIndex);
}

void SiloViewController::OnPressMaxAwayTimeInfoBtn() {
  GameController* gc = Game();
  InfoController* dialogs = gc ? gc->infoController.Get() : nullptr;
  if (!dialogs) return;
  // Without an info button in the scene the dialog is placed at the origin.
  const glm::vec3 at = infoBtn ? infoBtn->position() : glm::vec3(0.0f);
  dialogs->ShowDialog(Text("Info"), Text("SiloQualityInfo"), InfoMessageType::Log, at);
}

void SiloViewController::OnPressCrossBtn() { ViewController::Instance().RemoveViewWithId(View::SilosView); }

void SiloViewController::OnClose() {
  StopDiscountCountdown();
  OnPressCrossBtn();
}
