/*
 * Fills one UIIconsData component with the sprites the game looks up by currency, level, reward,
 * tier or mission type. Names are put together from a fixed prefix and a number or type name, then
 * resolved through the engine's sprite registry. UseGameSprites has to run before the first
 * lookup, and the order in which a list is filled decides which index means what.
 */
#include "game/scenes/IconsScene.h"

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/ui/Sprites.h"
#include "game/scenes/AdsScene.h"
#include "game/scenes/NewsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/UIIconsData.h"

namespace icons_scene {

namespace {

UIIconsData::SpriteRef Find(const std::string& name) { return engine::ui::Sprites::Find(name); }

}  // namespace

std::string HouseLevelName(int level) { return "Icons/HouseLevel" + std::to_string(level); }
std::string WoolLevelName(int level) { return "Icons/WoolLevel" + std::to_string(level); }
std::string VehicleLevelName(int level) { return "Icons/VehicleLevel" + std::to_string(level); }
// The file name follows ToString, so changing a mission type's text also changes which sprite is
// looked up.
std::string MissionIconName(MissionType type) { return "MissionIcons/" + ToString(type); }

UIIconsData* BuildIcons() {
  ui_build::UseGameSprites();
  engine::GameObject* object = engine::GameObject::Create("UIIconsData");
  auto* icons = object->AddComponent<UIIconsData>();
  // The single icons are set before the lists because the reward list further down reuses four of
  // them.
  icons->OrbBuilderSprite = Find(kOrbBuilder);
  icons->BiscuitSprite = Find(kBiscuit);
  icons->GoldenWoolSprite = Find(kGoldenWool);
  icons->CashSprite = Find(kCash);
  icons->RingSprite = Find(kRing);
  icons->SpiritWoolSprite = Find(kSpiritWool);
  // Levels count from 1 but the lists from 0, so level n is at index n - 1: house level 18 is at
  // index 17. Each lookup's result is added whatever it is, which keeps later levels in place.
  for (int l = 1; l <= kHouseLevels; ++l) icons->houseLevelSprites.push_back(Find(HouseLevelName(l)));
  for (int l = 1; l <= kWoolLevels; ++l) icons->woolLevelSprites.push_back(Find(WoolLevelName(l)));
  for (int l = 1; l <= kVehicleLevels; ++l) icons->vehicleLevelSprites.push_back(Find(VehicleLevelName(l)));
  // By RewardType, 0 to 7.
  icons->rewardIconSprites = {icons->CashSprite,       icons->GoldenWoolSprite, icons->SpiritWoolSprite,
                              Find(kRewardSpin),       Find(kRewardF2PGatcha),  icons->BiscuitSprite,
                              Find(kRewardSiloPermit), icons->OrbBuilderSprite};
  // The card gacha's prizes: golden-wool packs, the silo permit, the piggy bank.
  icons->F2PIconSprites = {Find("F2P/InApps"), Find("F2P/SiloPermit"), Find("F2P/PiggyBank")};
  // By tier: bronze, silver, gold, platinum.
  for (const char* tier : {"Bronze", "Silver", "Gold", "Platinum"})
    icons->trophiesSprites.push_back(Find(std::string("Trophies/") + tier));
  // By a sponsor row's icon index.
  for (const std::string& name : ads_scene::SponsorIconNames()) icons->sponsorIconSprites.push_back(Find(name));
  // The newspapers' names, picked at random by the paper.
  for (const std::string& name : news_scene::NewspaperNameSprites()) icons->newsPaperNameSprites.push_back(Find(name));
  // By MissionType, 1 to 15, from index 0.
  for (int type = 1; type <= kMissionIconCount; ++type)
    icons->MissionIconSprites.push_back(Find(MissionIconName(MissionType(type))));
  return icons;
}

}  // namespace icons_scene
