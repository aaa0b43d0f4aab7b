/*
 * Draws the boost tab. Opening it writes the fixed texts and prices, while a coroutine started on
 * enable redraws the rows that depend on a boost's state every second. Each such row takes its
 * model from the boosts controller and shows either the offer or the time left. Drawing is not
 * passive: a row whose boost is inactive also asks the controller to reset that boost.
 */
#include "game/ui/BoostsViewController.h"

#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/offers/BoostModel.h"
#include "game/offers/BoostsController.h"
#include "game/ui/BoostsRef.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/TextFill.h"
#include "game/ui/ViewController.h"

namespace {

// Row backgrounds: grey while the boost runs, the row's own colour otherwise. Only the running
// bonus and bird rows are tinted.
const engine::Color kRunningGrey(0.5f, 0.5f, 0.5f, 1.0f);
const engine::Color kRunningBonusColor(237.0f / 255.0f, 203.0f / 255.0f, 69.0f / 255.0f, 1.0f);
const engine::Color kBirdsColor(0.25f, 0.725f, 0.517f, 1.0f);

std::string Text(std::string_view key) { return Language::Instance()->GetText(key); }

// This helper and the ones below skip an empty handle, so a template lacking one reference still
// gets its other parts drawn.
void SetText(const engine::Handle<engine::ui::Text>& handle, const std::string& text) {
  if (auto* t = handle.Get()) t->SetText(text);
}

// Switches the object carrying the label, not just the text component.
void Show(const engine::Handle<engine::ui::Text>& handle, bool on) {
  if (auto* t = handle.Get()) t->gameObject()->SetActive(on);
}

void Show(const engine::Handle<engine::GameObject>& handle, bool on) {
  if (auto* o = handle.Get()) o->SetActive(on);
}

void Enable(const engine::Handle<engine::ui::Button>& handle, bool on) {
  if (auto* b = handle.Get()) b->SetInteractable(on);
}

void Tint(const engine::Handle<engine::ui::Image>& handle, const engine::Color& color) {
  if (auto* i = handle.Get()) i->SetColor(color);
}

// N0 rounds to whole seconds and adds the culture's digit grouping: 3725.6 seconds reads 3,726s
// with English settings.
std::string WholeSeconds(engine::TimeSpan remaining) {
  return engine::Culture::Current()->ToString(remaining.TotalSeconds(), "N0") + "s";
}

}  // namespace

// --- Texts ------------------------------------------------------------------------------------

std::string BoostsViewController::SecondsLeftText(const std::string& timeLeft, engine::TimeSpan remaining) {
  // The translated words become part of the format string, so they must not contain braces of
  // their own. With 90 seconds left the second line holds 90s.
  return TextFill::Format(timeLeft + "\n {0}", WholeSeconds(remaining));
}

std::string BoostsViewController::RunningBonusLeftText(const std::string& timeLeft, engine::TimeSpan remaining) {
  // TotalMinutes is fractional, so any positive time takes this branch: 125 seconds reads 2m5s and
  // 45 seconds reads 0m45s. Only zero or less falls through to the plain seconds.
  if (remaining.TotalMinutes() > 0)
    return TextFill::Format(timeLeft + "\n {0}m{1}s", remaining.Minutes(), remaining.Seconds());
  return SecondsLeftText(timeLeft, remaining);
}

std::string BoostsViewController::DoubleCashLeftText(const std::string& forText, float multiplier,
                                                     engine::TimeSpan remaining) {
  // D1 sets a minimum of one digit, so nothing is padded: one hour, five minutes and nine seconds
  // reads 1h:5m:9s.
  const std::string time = TextFill::Format("{0:D1}h:{1:D1}m:{2:D1}s ", remaining.Hours(), remaining.Minutes(), remaining.Seconds());
  // The time is formatted beforehand and inserted as a finished string; forText is joined into the
  // format, so the rule about braces holds for it too.
  return TextFill::Format("{0}X " + forText + "\n {1}", multiplier, time);
}

// --- Life cycle -------------------------------------------------------------------------------

void BoostsViewController::Init() {
  // Called from both OnEnable and OnOpen. Only empty references are filled, so a later call picks
  // up controllers that were not there before.
  if (!refs) refs = GetComponent<BoostsRef>();
  if (!GameController::HasSharedInstance()) return;
  GameController& gc = GameController::SharedInstance();
  if (!gameState) gameState = gc.gameState.Get();
  if (!boostController) boostController = gc.boostsController.Get();
}

void BoostsViewController::OnEnable() {
  Init();
  // Paired with the Unsubscribe in OnDisable; without that, the event would keep a disabled view
  // as its listener.
  EventManager::DoubleCashBoost.Subscribe(this, &BoostsViewController::OnDoubleCashBoost);
  // Started after Init, because Refresh draws nothing until refs and boostController are set.
  refresh_ = StartCoroutine(RefreshEverySecond());
}

void BoostsViewController::OnDisable() {
  EventManager::DoubleCashBoost.Unsubscribe(this, &BoostsViewController::OnDoubleCashBoost);
}

void BoostsViewController::OnOpen(const ViewObject&) {
  Init();
  LoadUI();
  // LoadUI has just written the spin wheel's description into this row. Applying the state now
  // keeps that text from standing until the next refresh.
  if (BoostsController* boosts = boostController.Get()) ApplyDoubleCashBoost(boosts->GetDoubleCashBoost());
}

void BoostsViewController::OnClose() {
  // Closing is left to the tab controller; if it cannot be reached, the tab stays as it is.
  if (!GameController::HasSharedInstance()) return;
  if (ViewController* views = GameController::SharedInstance().viewController.Get())
    if (TabViewController* tabs = views->tabViewController.Get()) tabs->CloseTab();
}

engine::Routine BoostsViewController::RefreshEverySecond() {
  for (;;) {
    // Refreshing before the wait brings the rows up to date on the first pass, not a second later.
    Refresh();
    co_await engine::WaitForSeconds(1.0);
  }
}

// The warp rows are left out, since they have no running state to show and keep what LoadUI wrote.
void BoostsViewController::Refresh() {
  BoostsController* boosts = boostController.Get();
  if (!boosts) return;
  ApplyUnlimitedSheepBoost(boosts->GetUnlimitedSheepProductionBoost());
  ApplyRunningBonusBoost(boosts->GetRunningBonusBoost());
  ApplyUnlimitedBirdsBoost(boosts->GetUnlimitedBirdsProductionBoost());
  ApplyDoubleCashBoost(boosts->GetDoubleCashBoost());
}

// --- The fixed texts --------------------------------------------------------------------------

void BoostsViewController::LoadUI() {
  BoostsRef* r = refs.Get();
  BoostsController* boosts = boostController.Get();
  if (!r || !boosts) return;
  // Price, not Cost: the rows show the figure that Buy in BoostsEventHandler compares and deducts.
  // It is read only here, so a price that changes while the tab is open appears at the next
  // opening.
  auto price = [&](BoostType type) { return std::to_string(boosts->Price(type)); };
  SetText(r->headerText, Text("BoostsHeading"));

  SetText(r->item1NameText, Text("BoostUnlimitedSheep"));
  SetText(r->item1DetalText, TextFill::Format(Text("DescBoostUnlimitedSheep"), boosts->UnLimitedSheepBoostTimeCap()));
  SetText(r->item1WoolCount, price(BoostType::UnlimitedSheepForWool));

  SetText(r->item2NameText, Text("BoostSpinWheel"));
  SetText(r->item2DetalText, TextFill::Format(Text("DescBoostSpinWheel"), boosts->AdsBoostTimeCap()));
  SetText(r->item2VideoText, Text("BoostSpinButtonText"));

  SetText(r->item3NameText, Text("Boost1hrWarp"));
  SetText(r->item3DetalText, Text("DescBoost1hrWarp"));
  SetText(r->item3WoolCount, price(BoostType::Warp1Hour));

  SetText(r->item4NameText, Text("Boost4hrWarp"));
  SetText(r->item4DetalText, TextFill::Format(Text("DescBoost4hrWarp"), boosts->Warp4HourBoostTimeCap()));
  SetText(r->item4WoolCount, price(BoostType::Warp4Hour));

  SetText(r->item5NameText, Text("BoostExtendedWarp"));
  SetText(r->item5DetalText, TextFill::Format(Text("DescBoostExtendedWarp"), boosts->Warp8HourBoostTimeCap()));
  SetText(r->item5WoolCount, price(BoostType::Warp8Hour));

  SetText(r->item6NameText, Text("BoostUnlimitedBirds"));
  SetText(r->item6DetalText, TextFill::Format(Text("DescBoostUnlimitedBirds"), boosts->UnLimitedBirdsBoostTimeCap()));
  SetText(r->item6WoolCount, price(BoostType::UnlimitedBirds));

  // Without a game state the text shows a factor of 0 and the rest of the page is still filled.
  const int factor = gameState ? gameState->runningBonusMultiplyer : 0;
  // Converts seconds to whole minutes and drops the remainder: 150 seconds gives 2.
  const int minutes = int(std::trunc(boosts->RunningBonusTimeCap() * (1.0f / 60.0f)));
  SetText(r->item7DetalText, TextFill::Format(Text("XDogBonusForXMins"), factor, minutes));
  SetText(r->item7WoolCount, price(BoostType::RunningBonus));

  // Kept as members so the refresh every second need not look them up; a language change reaches
  // the countdown lines at the next LoadUI.
  forString = Text("For");
  timeLeftString = Text("TimeLeft");
}

// --- The rows ---------------------------------------------------------------------------------

void BoostsViewController::ApplyUnlimitedSheepBoost(BoostModel* model) {
  BoostsRef* r = refs.Get();
  if (!model || !r) return;
  const bool running = model->isActive;
  // Disabling the button while the boost runs prevents buying it twice; the price and the time
  // left take turns in the row.
  Enable(r->item1Btn, !running);
  Show(r->item1WoolIcon, !running);
  Show(r->item1WoolCount, !running);
  Show(r->item1TimeLeft, running);
  if (running) {
    SetText(r->item1TimeLeft, SecondsLeftText(timeLeftString, model->GetRemainingTime()));
  } else if (BoostsController* boosts = boostController.Get()) {
    // Reached on every refresh while the boost is inactive, not just once when it ends, so the
    // reset has to tolerate being repeated.
    boosts->ResetUnlimitedSheepBoost();
  }
}

void BoostsViewController::ApplyRunningBonusBoost(BoostModel* model) {
  BoostsRef* r = refs.Get();
  if (!model || !r) return;
  const bool running = model->isActive;
  Tint(r->item7BgImage, running ? kRunningGrey : kRunningBonusColor);
  Enable(r->item7Btn, !running);
  // Here the description is hidden during the boost as well, whereas the sheep row keeps its own.
  Show(r->item7DetalText, !running);
  Show(r->item7WoolIcon, !running);
  Show(r->item7WoolCount, !running);
  Show(r->item7TimeLeft, running);
  if (running) {
    // Counts in minutes and seconds, unlike the sheep and bird rows, which show seconds alone.
    SetText(r->item7TimeLeft, RunningBonusLeftText(timeLeftString, model->GetRemainingTime()));
  } else if (BoostsController* boosts = boostController.Get()) {
    boosts->ResetRunningBonusBoost();
  }
}

void BoostsViewController::ApplyUnlimitedBirdsBoost(BoostModel* model) {
  BoostsRef* r = refs.Get();
  if (!model || !r) return;
  const bool running = model->isActive;
  Tint(r->item6BgImage, running ? kRunningGrey : kBirdsColor);
  Enable(r->item6Btn, !running);
  Show(r->item6DetalText, !running);
  Show(r->item6WoolIcon, !running);
  Show(r->item6WoolCount, !running);
  Show(r->item6TimeLeft, running);
  if (running) {
    SetText(r->item6TimeLeft, SecondsLeftText(timeLeftString, model->GetRemainingTime()));
  } else if (BoostsController* boosts = boostController.Get()) {
    boosts->ResetUnlimitedBirdsBoost();
  }
}

void BoostsViewController::ApplyDoubleCashBoost(BoostModel* model) {
  BoostsRef* r = refs.Get();
  if (!model || !r) return;
  BoostsController* boosts = boostController.Get();
  // Unlike in the other rows, the button is not touched in either state, so a running double-cash
  // boost does not block the spin wheel from here.
  if (!model->isActive) {
    // Replaces the description from LoadUI with the cash offer; with no boosts controller the
    // hours show as 0.
    SetText(r->item2DetalText, TextFill::Format(Text("XCashForXHours"), boosts ? boosts->AdsBoostTimeCap() : 0.0f));
    Show(r->item2VideoText, true);
    Show(r->item2TimeLeft, false);
    if (boosts) boosts->ResetDoubleCashBoost();
    return;
  }
  // The multiplier stored in the model wins. Only a model without one falls back to the database
  // setting, with 2 as the default.
  const float multiplier = model->value ? *model->value : DatabaseManager::GetFloat("xCashMultKey", 2.0f);
  SetText(r->item2DetalText, Text("CurrentBonus"));
  Show(r->item2VideoText, false);
  Show(r->item2TimeLeft, true);
  // Needs forString, which is filled by LoadUI; OnOpen therefore loads the texts before applying
  // this row.
  SetText(r->item2TimeLeft, DoubleCashLeftText(forString, multiplier, model->GetRemainingTime()));
}
