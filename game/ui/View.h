/*
 * Numbers the ordinary views from 0 in declaration order and turns an id into its name. ViewName
 * uses the id's value as an index into an array of names, so the enumerators and the names must
 * stay in the same order.
 */
#pragma once
// The ordinary views of the view stack. Each id's template is "NotificationViews/" followed by
// its name (ViewName), so the names are part of the content and are spelt as they stand.

#include <array>
#include <cstdint>
#include <string_view>

enum class View : std::int32_t {
  Hud,
  HouseView,
  UpgradeHouseView,
  ShippingDepotView,
  UpgradeVehicleView,
  SilosView,
  SiloWelcomeBackView,
  ResearchesView,
  F2PNotificationViewNew,
  LevelProgressionView,
  StatsView,
  PrestigeView,
  MainMenuView,
  BoostsView,
  SettingsView,
  ShopView,
  PiggyBankView,
  DailyBonusView,
  InternetWarningView,
  RateUsView,
  MissionsView,
  GameUpdateView,
  PermitShopView,
  DragonDenView,
  PrestigeMonumentView,
  LiveOpsMessageView,
  StarterPackView,
  RandomPackView,
  TrophyCabnetUnlocked,
  MapScreenShotView,
  BaseBuildingView,
  builderOrbsInfoView,
  IsoExpansionScreenShotView,
  NotEnoughBuilderOrbsView,
  CastleNotUpdgradeableView,
  GameQuitMessageView,
};

inline constexpr int kViewCount = 36;
// Pins one id in the middle and the last one, so a single entry added or dropped before
// GameQuitMessageView stops the build. Names are not compared with ids, and an id appended after
// the last passes here but gets an empty name until kViewCount and the array grow too.
static_assert(int(View::InternetWarningView) == 18 && int(View::GameQuitMessageView) == kViewCount - 1);

// The id's name; empty for a value outside the enumeration.
inline std::string_view ViewName(View view) {
  static constexpr std::array<std::string_view, kViewCount> names = {
      "Hud",
      "HouseView",
      "UpgradeHouseView",
      "ShippingDepotView",
      "UpgradeVehicleView",
      "SilosView",
      "SiloWelcomeBackView",
      "ResearchesView",
      "F2PNotificationViewNew",
      "LevelProgressionView",
      "StatsView",
      "PrestigeView",
      "MainMenuView",
      "BoostsView",
      "SettingsView",
      "ShopView",
      "PiggyBankView",
      "DailyBonusView",
      "InternetWarningView",
      "RateUsView",
      "MissionsView",
      "GameUpdateView",
      "PermitShopView",
      "DragonDenView",
      "PrestigeMonumentView",
      "LiveOpsMessageView",
      "StarterPackView",
      "RandomPackView",
      "TrophyCabnetUnlocked",
      "MapScreenShotView",
      "BaseBuildingView",
      "builderOrbsInfoView",
      "IsoExpansionScreenShotView",
      "NotEnoughBuilderOrbsView",
      "CastleNotUpdgradeableView",
      "GameQuitMessageView",
  };
  // The cast allows a range check on both sides: 18 gives "InternetWarningView", while -1 and 36
  // give an empty name.
  const auto index = static_cast<std::int32_t>(view);
  return index >= 0 && index < kViewCount ? names[std::size_t(index)] : std::string_view();
}
