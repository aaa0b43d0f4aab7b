#pragma once
// The piggy bank's page under the Shop tab: what the bank holds, its level bonus, and the
// crack button, which asks the shop for the piggy-bank product (its discounted twin while
// the card gacha's piggy-bank discount runs). While enabled it hears the bank's changes.

#include <string>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class PiggyBankController;

class PiggyBankView : public BaseView {
 public:
  // The shop index of the crack, and of its twin while the piggy-bank discount runs.
  static constexpr int kCrackShopIndex = 5;
  static constexpr int kPiggyBankClaim = 2;  // the card gacha's piggy-bank discount

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { Close(); }
  void Close();

  void UpdatePiggyBankValue(int value);
  void SetDiscountData();
  // The level bonus of this level and the next five, in a message dialog.
  void ShowBankLevelBonusInfo();
  std::string BankLevelBonusInfoText() const;
  // The crack button: the tab panel steps back twice, every view goes, and the shop is asked.
  void OpenPiggyBank(int id);

  engine::Handle<engine::ui::Button> buyPiggyBankBtn;
  engine::Handle<engine::ui::Image> buyPiggyBankImage;
  engine::Handle<engine::ui::Text> goldenWool, levelGoldenWool, levelBonusText, headerText, piggyBankDescText,
      CrackPiggyBankText, CrackPiggyBankPriceText, timer, discountPercentText, discountedPrice;
  engine::Handle<engine::GameObject> discountObject, lineObject;
  PiggyBankController* piggyBankController = nullptr;
  std::string levelBonusString = "Level {0} Bonus";

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine DiscountRoutine(PiggyBankView* self);
  engine::RoutineHandle discountRoutine_;
  bool listening_ = false;
};
