#pragma once
// The shared sprite catalogue: currency icons, the burst ring and the lists read by level
// or by kind. One sits in the game scene; features reach it through Instance(). Lists are
// read through Utility::GetSpriteForLevel, which clamps the index, so a list needs at least
// one sprite before anyone reads it; a list a later feature fills stays empty until then.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/ui/Sprite.h"
#include "game/core/RewardType.h"

class UIIconsData : public engine::Component {
 public:
  using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;
  using SpriteList = std::vector<SpriteRef>;

  // --- Single sprites ---
  SpriteRef OrbBuilderSprite;
  SpriteRef BiscuitSprite;
  SpriteRef GoldenWoolSprite;
  SpriteRef CashSprite;
  SpriteRef RingSprite;
  SpriteRef SpiritWoolSprite;

  // --- Lists (index 0 is level 1 for the level lists) ---
  SpriteList houseLevelSprites;
  SpriteList woolLevelSprites;
  SpriteList commonResearchSprites;
  SpriteList epicResearchSprites;
  SpriteList vehicleLevelSprites;
  SpriteList rewardIconSprites;  // by RewardType
  SpriteList newsPaperNameSprites;
  SpriteList sponsorIconSprites;
  SpriteList bottomBtnIconSprites;
  SpriteList bottomActiveBtnIconSprites;
  SpriteList buildBtnIconSprites;
  SpriteList buildActiveBtnIconSprites;
  SpriteList MissionIconSprites;
  SpriteList PermitIconSprites;
  SpriteList LanguageFlagSprites;  // by GameLanguage
  SpriteList F2PIconSprites;
  SpriteList DragonEggsSprite;
  SpriteList EggNestsSprite;
  SpriteList EggNestsBackSprite;
  SpriteList prestigeMonumentSprites;
  SpriteList trophiesSprites;

  // The catalogue that registered itself at start; asked earlier, the one in the scene; null
  // when there is none.
  static UIIconsData* Instance();

  // The currency icon a reward of this kind shows in the burst: cash, golden wool, spirit
  // wool, biscuits, and builder orbs for every other kind.
  const SpriteRef& CurrencySprite(RewardType type) const;

  // Every sprite of the catalogue with the name of the field it sits in ("woolLevelSprites[3]"),
  // empty single sprites included as null: for checks that nothing is missing.
  std::vector<std::pair<std::string, SpriteRef>> AllSprites() const;

 protected:
  void Start() override;
  void OnDestroy() override;
};
