/*
 * Builds the table that ties each icon's name to its member, so that code can set the icons by
 * name without a branch for each.
 */
#include "game/ui/NotificationRefs.h"

// The entries are pointers to members, not to sprites: they belong to no particular object, and a
// caller applies one to its own instance, as in refs.*field.member.
const std::array<NotificationRefs::Field, NotificationRefs::kFieldCount>& NotificationRefs::Fields() {
  using R = NotificationRefs;
  // The names repeat the member identifiers letter for letter, odd spellings included;
  // PermitshopkSprite and PermitShopSprite are two separate icons. A new field needs a row here
  // and a higher kFieldCount: one row too many does not compile, while one too few leaves a last
  // entry with an empty name and a null member pointer.
  static const std::array<Field, kFieldCount> fields = {{
      {"baseBuildingSprite", &R::baseBuildingSprite},
      {"giftSprite", &R::giftSprite},
      {"warningSprite", &R::warningSprite},
      {"packageSprite", &R::packageSprite},
      {"newsSprite", &R::newsSprite},
      {"adsSprite", &R::adsSprite},
      {"surveySprite", &R::surveySprite},
      {"researchSprite", &R::researchSprite},
      {"epicResearchSprite", &R::epicResearchSprite},
      {"hatcheryEmptySprite", &R::hatcheryEmptySprite},
      {"hatcheryFilledSprite", &R::hatcheryFilledSprite},
      {"missionCompletedSprite", &R::missionCompletedSprite},
      {"BoostAvailableSprite", &R::BoostAvailableSprite},
      {"PrestigeSprite", &R::PrestigeSprite},
      {"LevelUpgradeSprite", &R::LevelUpgradeSprite},
      {"EasterDogSprite", &R::EasterDogSprite},
      {"EasterStorkSprite", &R::EasterStorkSprite},
      {"PermitshopkSprite", &R::PermitshopkSprite},
      {"DragonDenSprite", &R::DragonDenSprite},
      {"F2PNotificationSprite", &R::F2PNotificationSprite},
      {"BankLevelSprite", &R::BankLevelSprite},
      {"StarterPack", &R::StarterPack},
      {"RandomPack", &R::RandomPack},
      {"TrophyCabnetSpriteBronze", &R::TrophyCabnetSpriteBronze},
      {"TrophyCabnetSpriteSilver", &R::TrophyCabnetSpriteSilver},
      {"TrophyCabnetSpritePlatinum", &R::TrophyCabnetSpritePlatinum},
      {"TrophyCabnetSpriteGold", &R::TrophyCabnetSpriteGold},
      {"ShareScreenShotSprite", &R::ShareScreenShotSprite},
      {"DogKennelSprite", &R::DogKennelSprite},
      {"PermitShopSprite", &R::PermitShopSprite},
      {"ViralityStorySprite", &R::ViralityStorySprite},
      {"ViralityNewPieceSprite", &R::ViralityNewPieceSprite},
      {"GPSignInNotificationSprite", &R::GPSignInNotificationSprite},
  }};
  // The table is static, so the reference stays valid after the call.
  return fields;
}
