#pragma once
// The dog house and its kennel: the farm's dog-house object "DogKennel" (tappable, standing
// in the launch view clear of the HUD's bands) with the spots the dogs use, and the kennel's
// templates and sprites: the Build tab's sub-view "HudViews/DogHouseView", its carousel cell,
// the 20 kennel dog models, and the dog-house notification "NotificationViews/DragonDenView".

#include <string>

#include <glm/vec3.hpp>

struct FarmScene;
class DogHouseController;
class UIIconsData;

namespace kennel_scene {

inline constexpr const char* kKennelName = "DogKennel";
inline constexpr const char* kCellTemplate = "Kennel/DogCell";
inline constexpr int kDogCount = 20;
inline constexpr int kEggCount = 20;
inline constexpr int kNestCount = 4;
// Where the dog house stands (world), between the houses' row and the trees beyond it.
inline const glm::vec3 kKennelPosition{281.0f, 0.0f, 20.0f};

// The templates' and sprites' names, numbered from 1.
std::string DogModelTemplate(int number);  // "Kennel/Dog" + number
std::string EggSprite(int number);         // "Kennel/Egg" + number
std::string NestSprite(int number);        // "Kennel/Nest" + number
std::string NestBackSprite(int number);    // "Kennel/NestBack" + number

// Makes the sprites known and registers the templates, replacing any stand-in registered
// under their paths. Call before the views and the tabs build their views.
void RegisterKennelViews();

// The egg and nest lists of the sprite catalogue, in eggID and nestID order.
void FillKennelIcons(UIIconsData& icons);

// "DogKennel" under the world with its DogHouseController, set into the IsoRef; fills the
// scene's sprite catalogue's kennel lists when there is one. Registers the templates first.
DogHouseController* BuildKennel(FarmScene& scene);

}  // namespace kennel_scene
