#pragma once
// The HUD tab views shown in the tab panel.

#include <cstdint>

enum class HudView : std::int32_t {
  ResearchesNewView,
  BoostsNewView,
  MissionsNewView,
  MainMenuNewView,
  ShopNewView,
  PiggyBankNewView,
  SettingsNewView,
  PrestigeNewView,
  StatsNewView,
  BuildView,
  LevelProgressionNewView,
  PermitShopView,
  DogHouseView,
  SpinWheelView,
  LanguageView,
  TrophyCabnet,
  OrbBankView,
  ViralityPuzzleView,
};
