/*
 * Keeps one registered sprite catalogue for the whole program and gives access to its sprites. A
 * catalogue registers in Start and withdraws in OnDestroy; Instance returns the registered one or
 * searches the scene. The lookups read the public sprite fields directly, so they show whatever
 * those hold at the time of the call.
 */
#include "game/ui/UIIconsData.h"

#include "engine/objects/Engine.h"
#include "engine/objects/Object.h"

namespace {
// A static inside the function is built at first use, so callers do not depend on the
// initialization order of other statics.
engine::Handle<UIIconsData>& Registered() {
  static engine::Handle<UIIconsData> instance;
  return instance;
}
}  // namespace

UIIconsData* UIIconsData::Instance() {
  // The search result below is not stored: until a catalogue has started, each call searches
  // again.
  if (UIIconsData* registered = Registered().Get()) return registered;
  // Asked before any catalogue started: the scene's, if it has one.
  return engine::Engine::Instance().FindObjectOfType<UIIconsData>();
}

// The catalogue that starts last takes over the registration.
void UIIconsData::Start() { Registered() = engine::Handle<UIIconsData>(this); }

void UIIconsData::OnDestroy() {
  // A catalogue that has been replaced must leave its successor registered.
  if (Registered().Get() == this) Registered() = {};
}

// The reference points into this catalogue; copy the pointer to keep the sprite beyond its life.
const UIIconsData::SpriteRef& UIIconsData::CurrencySprite(RewardType type) const {
  switch (type) {
    case RewardType::Cash:
      return CashSprite;
    case RewardType::GoldenWool:
      return GoldenWoolSprite;
    case RewardType::SpiritWool:
      return SpiritWoolSprite;
    case RewardType::GoldenBiscuit:
      return BiscuitSprite;
    default:
      return OrbBuilderSprite;
  }
}

std::vector<std::pair<std::string, UIIconsData::SpriteRef>> UIIconsData::AllSprites() const {
  std::vector<std::pair<std::string, SpriteRef>> all = {
      {"OrbBuilderSprite", OrbBuilderSprite},
      {"BiscuitSprite", BiscuitSprite},
      {"GoldenWoolSprite", GoldenWoolSprite},
      {"CashSprite", CashSprite},
      {"RingSprite", RingSprite},
      {"SpiritWoolSprite", SpiritWoolSprite},
  };
  // Names and fields are paired by hand, so a new list has to be added here to appear in the
  // result.
  const std::pair<const char*, const SpriteList*> lists[] = {
      {"houseLevelSprites", &houseLevelSprites},
      {"woolLevelSprites", &woolLevelSprites},
      {"commonResearchSprites", &commonResearchSprites},
      {"epicResearchSprites", &epicResearchSprites},
      {"vehicleLevelSprites", &vehicleLevelSprites},
      {"rewardIconSprites", &rewardIconSprites},
      {"newsPaperNameSprites", &newsPaperNameSprites},
      {"sponsorIconSprites", &sponsorIconSprites},
      {"bottomBtnIconSprites", &bottomBtnIconSprites},
      {"bottomActiveBtnIconSprites", &bottomActiveBtnIconSprites},
      {"buildBtnIconSprites", &buildBtnIconSprites},
      {"buildActiveBtnIconSprites", &buildActiveBtnIconSprites},
      {"MissionIconSprites", &MissionIconSprites},
      {"PermitIconSprites", &PermitIconSprites},
      {"LanguageFlagSprites", &LanguageFlagSprites},
      {"F2PIconSprites", &F2PIconSprites},
      {"DragonEggsSprite", &DragonEggsSprite},
      {"EggNestsSprite", &EggNestsSprite},
      {"EggNestsBackSprite", &EggNestsBackSprite},
      {"prestigeMonumentSprites", &prestigeMonumentSprites},
      {"trophiesSprites", &trophiesSprites},
  };
  // Null entries inside a list are reported under their index, but an empty list adds nothing at
  // all.
  for (const auto& [name, list] : lists)
    for (std::size_t i = 0; i < list->size(); ++i)
      all.emplace_back(std::string(name) + "[" + std::to_string(i) + "]", (*list)[i]);
  return all;
}
