#pragma once
// The icons of the notification bubbles, on the column's own object; the scene sets every
// one. The column picks one by notification kind (NotificationViewController::GetSprite).

#include <array>
#include <memory>
#include <string_view>

#include "engine/objects/Component.h"
#include "engine/ui/Sprite.h"

class NotificationRefs : public engine::Component {
 public:
  using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;

  SpriteRef baseBuildingSprite;
  SpriteRef giftSprite;
  SpriteRef warningSprite;
  SpriteRef packageSprite;
  SpriteRef newsSprite;
  SpriteRef adsSprite;
  SpriteRef surveySprite;
  SpriteRef researchSprite;
  SpriteRef epicResearchSprite;
  SpriteRef hatcheryEmptySprite;
  SpriteRef hatcheryFilledSprite;
  SpriteRef missionCompletedSprite;
  SpriteRef BoostAvailableSprite;
  SpriteRef PrestigeSprite;
  SpriteRef LevelUpgradeSprite;
  SpriteRef EasterDogSprite;
  SpriteRef EasterStorkSprite;
  SpriteRef PermitshopkSprite;
  SpriteRef DragonDenSprite;
  SpriteRef F2PNotificationSprite;
  SpriteRef BankLevelSprite;
  SpriteRef StarterPack;
  SpriteRef RandomPack;
  SpriteRef TrophyCabnetSpriteBronze;
  SpriteRef TrophyCabnetSpriteSilver;
  SpriteRef TrophyCabnetSpritePlatinum;
  SpriteRef TrophyCabnetSpriteGold;
  SpriteRef ShareScreenShotSprite;
  SpriteRef DogKennelSprite;
  SpriteRef PermitShopSprite;
  SpriteRef ViralityStorySprite;
  SpriteRef ViralityNewPieceSprite;
  SpriteRef GPSignInNotificationSprite;

  struct Field {
    std::string_view name;
    SpriteRef NotificationRefs::*member;
  };
  static constexpr int kFieldCount = 33;
  // Every sprite field with its name, in declaration order (the scene sets them by name).
  static const std::array<Field, kFieldCount>& Fields();
};
