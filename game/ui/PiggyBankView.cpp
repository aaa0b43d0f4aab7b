/*
 * Shows the piggy bank's content, level bonus and crack price, and sends the crack request. OnOpen
 * fills the page from the stored value, and after that the UpdatePiggyBank event brings changes
 * through UpdatePiggyBankValue while the page is enabled. SetDiscountData chooses between the
 * plain and the discounted price display and starts DiscountRoutine, which calls it again once the
 * discount has ended. At most one such routine is kept, in discountRoutine_.
 */
#include "game/ui/PiggyBankView.h"

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/offers/F2PController.h"
#include "game/offers/IAPTransactionController.h"
#include "game/offers/PiggyBankController.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/TextFill.h"
#include "game/ui/ViewController.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& text, std::string value) {
  if (auto* t = text.Get()) t->SetText(std::move(value));
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
  if (auto* o = object.Get()) o->SetActive(on);
}

// Null before the game controller exists or without a card gacha; callers then fall back to the
// undiscounted product.
F2PController* Gacha() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().f2Pcontroller.Get() : nullptr;
}

const engine::Color kCrackColor(160.0f / 255.0f, 75.0f / 255.0f, 190.0f / 255.0f, 1.0f);
const engine::Color kGrey(0.6f, 0.6f, 0.6f, 1.0f);

}  // namespace

void PiggyBankView::OnEnable() {
  // The flag keeps subscribing and unsubscribing in pairs, so a repeated enable cannot make the
  // page hear each change twice.
  if (listening_) return;
  EventManager::UpdatePiggyBank.Subscribe(this, &PiggyBankView::UpdatePiggyBankValue);
  listening_ = true;
}

void PiggyBankView::OnDisable() {
  if (!listening_) return;
  EventManager::UpdatePiggyBank.Unsubscribe(this, &PiggyBankView::UpdatePiggyBankValue);
  listening_ = false;
}

void PiggyBankView::OnOpen(const ViewObject&) {
  // The controller and the bonus string must be set before UpdatePiggyBankValue below, which reads
  // both.
  if (GameController::HasSharedInstance()) piggyBankController = GameController::SharedInstance().piggyBankController.Get();
  const Language* language = Language::Instance();
  levelBonusString = language->GetText("LevelXBonus");
  UpdatePiggyBankValue(DatabaseManager::ReadInt("PiggyBank", 0));
  SetText(headerText, language->GetText("PiggyBank"));
  SetText(piggyBankDescText, language->GetText("PiggyBankDescription"));
  SetText(CrackPiggyBankText, language->GetText("CrackPiggyBank"));
  SetDiscountData();
}

void PiggyBankView::Close() {
  // Stops the countdown before the tab goes; clearing the handle keeps a later SetDiscountData
  // from stopping a routine that has already ended.
  if (discountRoutine_) StopCoroutine(discountRoutine_);
  discountRoutine_ = {};
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get()) tabs->CloseTab();
}

void PiggyBankView::UpdatePiggyBankValue(int value) {
  SetText(goldenWool, Utility::ConvertToUIString(value, false));
  // Without a controller the page shows level 1 and a reward of 0.
  const int level = piggyBankController ? piggyBankController->PiggyBankLevel() : 1;
  SetText(levelGoldenWool, piggyBankController ? Utility::ConvertToUIString(piggyBankController->GetPiggyBankLevelGoldenWoolReward(), false)
                                               : std::string("0"));
  SetText(levelBonusText, TextFill::Format(levelBonusString, level));
  // An empty bank cannot be cracked: at 0 the button is dead and its image grey, from 1 upwards it
  // is live and purple.
  const bool crackable = value > 0;
  if (auto* button = buyPiggyBankBtn.Get()) button->SetInteractable(crackable);
  if (auto* image = buyPiggyBankImage.Get()) image->SetColor(crackable ? kCrackColor : kGrey);
}

void PiggyBankView::SetDiscountData() {
  // Ends the countdown of an earlier call first, so that two never write the timer at once.
  if (discountRoutine_) StopCoroutine(discountRoutine_);
  discountRoutine_ = {};
  F2PController* gacha = Gacha();
  const int index = gacha ? gacha->GetIndexIfDiscountAvailable(kCrackShopIndex) : kCrackShopIndex;
  // The gacha's discount may belong to another claim type; this page then shows the plain price,
  // as with no discount.
  if (!gacha || !gacha->isDiscountAvailable || gacha->rewardClaimType != kPiggyBankClaim) {
    SetText(CrackPiggyBankPriceText, IAPTransactionController::BuiltInPriceText(index));
    SetActive(discountObject, false);
    SetActive(lineObject, false);
    if (auto* price = discountedPrice.Get()) price->gameObject()->SetActive(false);
    return;
  }
  SetActive(discountObject, true);
  SetActive(lineObject, true);
  // During the discount the price of product 5 stays on show with the line object, and the price
  // at the discounted index appears beside it.
  SetText(CrackPiggyBankPriceText, IAPTransactionController::BuiltInPriceText(kCrackShopIndex));
  if (auto* price = discountedPrice.Get()) price->gameObject()->SetActive(true);
  SetText(discountedPrice, IAPTransactionController::BuiltInPriceText(index));
  SetText(discountPercentText, std::to_string(gacha->GetDiscount(kPiggyBankClaim, 1)) + Language::Instance()->GetText("PercentOff"));
  // An inactive object runs no routines, so the countdown starts only while the page is on show.
  if (gameObject()->activeInHierarchy()) discountRoutine_ = StartCoroutine(DiscountRoutine(this));
}

engine::Routine PiggyBankView::DiscountRoutine(PiggyBankView* self) {
  for (;;) {
    F2PController* gacha = Gacha();
    if (!gacha || !gacha->isDiscountAvailable) {
      // The handle is cleared first because SetDiscountData stops whatever routine it holds, and
      // here that would be the one now running.
      self->discountRoutine_ = {};
      self->SetDiscountData();
      co_return;
    }
    SetText(self->timer, gacha->discountTimer);
    co_await engine::WaitForSeconds(1.0f);
  }
}

std::string PiggyBankView::BankLevelBonusInfoText() const {
  const int level = piggyBankController ? piggyBankController->PiggyBankLevel() : 1;
  auto line = [this](int l) {
    const int percent = piggyBankController ? piggyBankController->GetPiggyBankLevelPercentRewardForLevel(l) : 0;
    // The language string supplies {0}, the level, and the appended part {1}, the percentage. With
    // the default string, level 3 at 10 percent reads "Level 3 Bonus : 10%".
    return TextFill::Format(levelBonusString + " : {1}% \n", l, percent);
  };
  std::string text = "<Color=#A9000CFF><size=30>" + line(level) + "</size></Color>";
  // The current level stands highlighted above; at level 3 this adds levels 4 to 8.
  for (int next = level + 1; next <= level + 5; ++next) text += line(next);
  return text + " - - - - ";
}

void PiggyBankView::ShowBankLevelBonusInfo() {
  if (!GameController::HasSharedInstance()) return;
  InfoController* info = GameController::SharedInstance().infoController.Get();
  if (!info) return;
  const auto* at = levelBonusText.Get();
  info->ShowDialog("", BankLevelBonusInfoText(), InfoMessageType::Log,
                   at ? at->transform()->position() : glm::vec3(0.0f));
}

void PiggyBankView::OpenPiggyBank(int) {
  ViewController& views = ViewController::Instance();
  if (TabViewController* tabs = views.tabViewController.Get()) {
    tabs->CloseTab();
    tabs->CloseTab();
  }
  views.RemoveAllViews();
  F2PController* gacha = Gacha();
  // The product index is worked out at the press, not taken from the last price display, so it
  // follows the discount's state at that moment.
  EventManager::DoCrackPiggyBank(gacha ? gacha->GetIndexIfDiscountAvailable(kCrackShopIndex) : kCrackShopIndex);
}
