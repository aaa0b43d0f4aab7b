#pragma once
// The houses' scene objects: the anchor of each of the four houses (its building model goes
// under it, and it is shown only while the house is built), the registered building
// template of each level (its resource path), and the warning sign over each house.

#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "game/core/CheckedRef.h"
#include "game/farm/WarningStatus.h"

class HouseIsoRef : public engine::Component {
 public:
  SceneRef<engine::GameObject> house1{"HouseIsoRef.house1"};
  SceneRef<engine::GameObject> house2{"HouseIsoRef.house2"};
  SceneRef<engine::GameObject> house3{"HouseIsoRef.house3"};
  SceneRef<engine::GameObject> house4{"HouseIsoRef.house4"};

  std::string houseLevel1;
  std::string houseLevel2;
  std::string houseLevel3;
  std::string houseLevel4;
  std::string houseLevel5;
  std::string houseLevel6;
  std::string houseLevel7;
  std::string houseLevel8;
  std::string houseLevel9;
  std::string houseLevel10;
  std::string houseLevel11;
  std::string houseLevel12;
  std::string houseLevel13;
  std::string houseLevel14;
  std::string houseLevel15;
  std::string houseLevel16;
  std::string houseLevel17;
  std::string houseLevel18;

  SceneRef<engine::GameObject> house1Warning{"HouseIsoRef.house1Warning"};
  SceneRef<engine::GameObject> house2Warning{"HouseIsoRef.house2Warning"};
  SceneRef<engine::GameObject> house3Warning{"HouseIsoRef.house3Warning"};
  SceneRef<engine::GameObject> house4Warning{"HouseIsoRef.house4Warning"};

  // The template of levels 2 to 18; any other level uses the level-1 template.
  const std::string& GetHouseTemplateForLevel(int level) const {
    switch (level) {
      case 2: return houseLevel2;
      case 3: return houseLevel3;
      case 4: return houseLevel4;
      case 5: return houseLevel5;
      case 6: return houseLevel6;
      case 7: return houseLevel7;
      case 8: return houseLevel8;
      case 9: return houseLevel9;
      case 10: return houseLevel10;
      case 11: return houseLevel11;
      case 12: return houseLevel12;
      case 13: return houseLevel13;
      case 14: return houseLevel14;
      case 15: return houseLevel15;
      case 16: return houseLevel16;
      case 17: return houseLevel17;
      case 18: return houseLevel18;
      default: return houseLevel1;
    }
  }

  // A new list of the four signs, house 1 first.
  std::vector<engine::GameObject*> GetAllHouseWarnings() const {
    return {&*house1Warning, &*house2Warning, &*house3Warning, &*house4Warning};
  }

  // Houses 2 to 4 for 2 to 4; house 1 for any other index.
  engine::GameObject* GetHouseAtIndex(int index) const {
    switch (index) {
      case 2: return &*house2;
      case 3: return &*house3;
      case 4: return &*house4;
      default: return &*house1;
    }
  }
  engine::GameObject* GetHouseWarningAtIndex(int index) const {
    switch (index) {
      case 2: return &*house2Warning;
      case 3: return &*house3Warning;
      case 4: return &*house4Warning;
      default: return &*house1Warning;
    }
  }
};
