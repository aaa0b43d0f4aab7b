/*
 * Answers the hop check from the game's live research and currency state, looked up afresh at each
 * call.
 */
#include "game/ui/UIButtonResearchInactivity.h"

#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/progression/ResearchController.h"

bool UIButtonResearchInactivity::CanPlayAnimation() {
  if (!GameController::HasSharedInstance()) return false;
  GameController& game = GameController::SharedInstance();
  IsoController* world = game.isoController.Get();
  const ResearchController* research = world ? world->researchController.Get() : nullptr;
  const CurrencyController* currencies = game.currencyController.Get();
  // Without either controller there is no hop. The price test below is strict: 500 held against a
  // price of 500 does not hop.
  if (!research || !currencies) return false;
  // Every research at its top would otherwise read as a price of 0, always affordable.
  return research->AnyCommonResearchOpen() && research->GetMinCashToUpgrade() < currencies->totalCash;
}
