/*
 * Fills the shop page with prices, amounts and bank values, and passes its taps on to the purchase
 * event or to the bank pages. OnOpen first settles the heading, the scroll position and the
 * discount state, then fills the cells, which read that state to choose between the normal and the
 * discounted buy button. Update drives two timers, the opening scroll and the discount countdown.
 * When the countdown finds the discount over, it refills the golden-wool cells with normal prices.
 * Bank events are heard between OnEnable and OnDisable.
 */
#include "game/ui/ShopView.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/offers/F2PController.h"
#include "game/offers/IAPManager.h"
#include "game/offers/IAPTransactionController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& text, std::string value) {
  if (auto* t = text.Get()) t->SetText(std::move(value));
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
  if (auto* o = object.Get()) o->SetActive(on);
}

std::string Text(const char* key) { return Language::Instance()->GetText(key); }

GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

F2PController* Gacha() {
  GameController* game = Game();
  return game ? game->f2Pcontroller.Get() : nullptr;
}

// A discount can be running for another reward type, so the claim type is tested as well as the
// flag. A true result also means Gacha() is not null, which DiscountTick relies on.
bool InAppDiscountRuns() {
  const F2PController* gacha = Gacha();
  return gacha && gacha->isDiscountAvailable && gacha->rewardClaimType == int(F2PRewardType::InApps);
}

TabViewController* Tabs() { return ViewController::Instance().tabViewController.Get(); }

// Without a game or its transaction controller, a temporary one does the lookup, so the cells can
// still be priced.
float PriceInUSD(int shopIndex) {
  const std::string id = IAPManager::GetProductIdFromIndex(shopIndex);
  GameController* game = Game();
  if (IAPTransactionController* prices = game ? game->transactionController.Get() : nullptr)
    return prices->GetAmountInUSD(id);
  return IAPTransactionController().GetAmountInUSD(id);
}

std::string Dollars(float price) { return fmt::format("{:.2f}", price); }

}  // namespace

void ShopView::OnEnable() {
  // The flag pairs one subscription with one removal, so a repeated enable does not subscribe the
  // handlers a second time.
  if (listening_) return;
  EventManager::UpdatePiggyBank.Subscribe(this, &ShopView::UpdatePiggyBank);
  EventManager::UpdateOrbBank.Subscribe(this, &ShopView::UpdateOrbBank);
  listening_ = true;
}

void ShopView::OnDisable() {
  if (!listening_) return;
  EventManager::UpdatePiggyBank.Unsubscribe(this, &ShopView::UpdatePiggyBank);
  EventManager::UpdateOrbBank.Unsubscribe(this, &ShopView::UpdateOrbBank);
  listening_ = false;
  // The scroll and the countdown end with the page; a list closed before its scroll ended is
  // left at the top, as the scroll would have left it.
  if (scrollElapsed_ >= 0.0f) ScrollTo(1.0f);
  scrollElapsed_ = -1.0f;
  discountElapsed_ = -1.0f;
}

void ShopView::Update() {
  const float dt = engine::Time::DeltaTime();
  if (scrollElapsed_ >= 0.0f) {
    scrollElapsed_ += dt;
    // With the 0.25 s delay and the one-second scroll, 0.5 s gives t = 0.25 and an eased position
    // of 0.0625 * 2.5 = 0.156; 0.75 s gives 0.5. At 1.25 s t reaches 1, the list is at the top and
    // the timer goes off.
    const float t = std::clamp((scrollElapsed_ - scrollMovementDelay) / kScrollSeconds, 0.0f, 1.0f);
    if (scrollElapsed_ >= scrollMovementDelay) ScrollTo(t * t * (3.0f - 2.0f * t));
    if (t >= 1.0f) scrollElapsed_ = -1.0f;
  }
  if (discountElapsed_ >= 0.0f) {
    discountElapsed_ += dt;
    if (discountElapsed_ >= 1.0f) DiscountTick();
  }
}

void ShopView::OnOpen(const ViewObject& init) {
  // The pointer form of any_cast gives null instead of throwing when the page is opened without a
  // number. A 2 opens the list at the bottom, a 1 at the top with the golden-wool heading; another
  // number leaves heading and position as they were.
  if (const int* boxed = std::any_cast<int>(&init)) {
    // A scroll still running would overwrite the requested position in the next Update.
    if (*boxed == 1 || *boxed == 2) scrollElapsed_ = -1.0f;
    if (*boxed == 2) {
      SetText(headerText, Text("TheShop"));
      ScrollTo(0.0f);
    } else if (*boxed == 1) {
      SetText(headerText, Text("NeedGoldenWool"));
      ScrollTo(1.0f);
    }
  } else {
    SetText(headerText, Text("TheShop"));
    SetText(marketText, Text("TheShop"));
    SetText(freeGemsText, Text("FreeGems"));
    if (scrollmovementShownCount <= 1) {
      // The first two openings show the whole list once: from the bottom up to the top. (The
      // HUD's warm-up opens every page once while hidden: that opening counts, and moves
      // nothing.)
      if (gameObject()->activeInHierarchy()) {
        ScrollTo(0.0f);
        scrollElapsed_ = 0.0f;
      }
      // Counted whether or not the list moved: a hidden warm-up takes 0 to 1, the first visible
      // opening scrolls and makes it 2, and later ones leave the list alone.
      ++scrollmovementShownCount;
    }
  }
  ShowBuilderOrbs();

  SetText(piggyBankText, Text("PiggyBank"));
  SetText(piggyBankInfoText, Text("Info"));
  SetText(orbBankInfoText, Text("Info"));
  SetText(orbBankText, Text("OrbBankHeading"));
  SetText(orbBankHeadingText, Text("OrbBankHeading"));
  SetText(mostPopularTagText, Text("MostPopularTag"));
  SetText(bestValueTagText, Text("BestValueTag"));
  SetText(goldenBiscuitsHeaderText, Text("GoldenBiscuits"));
  SetText(superCrateBiscuitsText, std::to_string(static_cast<int>(Constants::kIapShop_Value2[2])));

  // Has to be settled before the cells are filled, because SetGoldenWoolCells picks the button
  // group by it.
  isDiscountAvailable = InAppDiscountRuns();
  discountElapsed_ = -1.0f;

  UpdatePiggyBank(DatabaseManager::ReadInt("PiggyBank", 0));
  UpdateOrbBank(DatabaseManager::ReadDouble("totalOrbs", DatabaseManager::ReadInt("orbBankValue", 0)));

  SetGoldenWoolCells();
  SetBiscuitCells();
  // Fills the timers at once instead of a second later, and starts the countdown.
  if (isDiscountAvailable) DiscountTick();
  if (TabViewController* tabs = Tabs()) tabs->DisableCloseButton();
}

void ShopView::OnClose() {
  if (TabViewController* tabs = Tabs()) tabs->CloseTab();
}

void ShopView::ShowBuilderOrbs() {
  GameController* game = Game();
  const IsoMapExpansionController* island = game ? game->isoMapExpansionController.Get() : nullptr;
  // All three conditions must hold, so a missing island controller hides the section too. The
  // content height has to follow: 1181 with the section and 958 without, a difference of 223.
  const bool shown = island && island->isTutorialCompleted && Configs::BaseBuildingEnabled();
  SetActive(builderOrbsHeader, shown);
  SetActive(builderOrbsContainer, shown);
  if (auto* area = scrollArea.Get()) area->SetSizeDelta({kContentWidth, shown ? kContentHeightWithOrbs : kContentHeight});
}

void ShopView::ScrollTo(float position) {
  if (auto* scroll = marketItemsScroll.Get()) {
    // Leftover drag speed would carry the list away from the position set next.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(position);
  }
}

// The countdown: the discount's time left in the golden-wool cells each second, until the
// discount has ended.
void ShopView::DiscountTick() {
  // Tested on each tick, because the discount can end while the page is open. The timer goes off
  // before the refill, so Update does not tick again.
  if (!InAppDiscountRuns()) {
    discountElapsed_ = -1.0f;
    DiscountEnd();
    return;
  }
  for (auto& cell : shopProducts) SetText(cell.timer, Gacha()->discountTimer);
  discountElapsed_ = 0.0f;
}

void ShopView::DiscountEnd() {
  isDiscountAvailable = false;
  SetGoldenWoolCells();
}

std::string ShopView::CellPriceText(int pid) {
  const F2PController* gacha = Gacha();
  // BuyButtonClicked applies the same mapping, which keeps the shown price and the requested
  // product together; without the gacha the index stays as it is.
  const int requested = gacha ? gacha->GetIndexIfDiscountAvailable(pid) : pid;
  return "$ " + Dollars(PriceInUSD(requested));
}

void ShopView::SetGoldenWoolCells() {
  for (int i = 0; i < kGoldenWoolCells; ++i) {
    // Shop indices start at 1 and the value table at 0: cell 0 sells index 1, with value slot 0
    // and the name key ShopProductName1.
    const int pid = i + 1;
    ShopProductModelRefs& cell = shopProducts[static_cast<std::size_t>(i)];
    ShopProductModel& model = productModels[static_cast<std::size_t>(i)];
    model.productId = pid;
    model.productValue = Constants::kIapShop_Value[static_cast<std::size_t>(i)];
    model.productPrice = CellPriceText(pid);
    SetText(cell.productNameText, Text(("ShopProductName" + std::to_string(pid)).c_str()));
    SetText(cell.productAmountText, Utility::ConvertToUIString(model.productValue, false));
    SetActive(cell.originalBuyButtonObject, !isDiscountAvailable);
    SetActive(cell.discountedBuyButtonObject, isDiscountAvailable);
    SetActive(cell.discountPercentObject, isDiscountAvailable);
    if (!isDiscountAvailable) {
      SetText(cell.productPriceText, model.productPrice);
      continue;
    }
    // Asks with the unmapped index to get the full price, while model.productPrice already went
    // through the discount mapping.
    SetText(cell.originalPriceText, "$" + Dollars(PriceInUSD(pid)));
    SetText(cell.discountedPriceText, model.productPrice);
    const F2PController* gacha = Gacha();
    SetText(cell.discountPercentText,
            std::to_string(gacha ? gacha->GetDiscount(F2PRewardType::InApps, 1) : 0) + Text("PercentOff"));
  }
}

void ShopView::SetBiscuitCells() {
  for (int i = 0; i < kBiscuitCells; ++i) {
    // Index 7 takes its amount from slot 6 and its name from ShopProductName6, but its price by 7
    // itself.
    const int index = kBiscuitShopIndices[static_cast<std::size_t>(i)];
    ShopProductModelRefs& cell = biscuitProducts[static_cast<std::size_t>(i)];
    SetText(cell.productNameText, Text(("ShopProductName" + std::to_string(index - 1)).c_str()));
    SetText(cell.productAmountText,
            std::to_string(static_cast<int>(Constants::kIapShop_Value[static_cast<std::size_t>(index - 1)])));
    SetText(cell.productPriceText, "$ " + Dollars(PriceInUSD(index)));
  }
}

void ShopView::BuyButtonClicked(int pid) {
  if (TabViewController* tabs = Tabs()) tabs->CloseTab();
  const F2PController* gacha = Gacha();
  EventManager::DoBuyProduct(gacha ? gacha->GetIndexIfDiscountAvailable(pid) : pid);
}

void ShopView::PiggyBankClicked() {
  if (TabViewController* tabs = Tabs()) tabs->OpenSubTab(HudView::PiggyBankNewView, HUDTabButtons::Shop);
  AnalyticsController::UIScreenAnalytics("UI_Sheepy_Bank");
  GameController* game = Game();
  F2PController* gacha = Gacha();
  const CurrencyController* currencies = game ? game->currencyController.Get() : nullptr;
  // The trigger needs both controllers and enough golden wool; opening the page and reporting it
  // do not depend on them.
  if (gacha && currencies && currencies->GoldenWool() >= F2PController::goldenWoolLimitForPiggyInfo)
    gacha->TriggerFire(F2PTriggerPoint::PiggyBank);
}

void ShopView::OrbBankClicked() {
  if (TabViewController* tabs = Tabs()) tabs->OpenSubTab(HudView::OrbBankView, HUDTabButtons::Shop);
  AnalyticsController::UIScreenAnalytics("UI_Builder_Kitty");
}

// Called by OnOpen with the stored value and by the bank's event with the new one, so both get the
// same format.
void ShopView::UpdatePiggyBank(int value) { SetText(piggyBankGoldenWool, Utility::ConvertToUIString(value, true)); }

void ShopView::UpdateOrbBank(double value) { SetText(orbBankValue, Utility::ConvertToUIString(value, true)); }
