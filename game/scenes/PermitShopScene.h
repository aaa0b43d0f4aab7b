#pragma once
// The permit shop: its building on the farm, its tab page with the permit cells, and its
// introduction dialogs.

#include <string>

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

class PermitShopController;
class UIIconsData;

namespace permit_shop_scene {

inline constexpr const char* kCellTemplate = "PermitShop/PermitCell";
inline constexpr const char* kStampSprite = "Permits/Stamp";
inline constexpr int kPermitIcons = 3;
std::string PermitIconSprite(int permit);  // "Permits/Permit1" ...

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterPermitShopViews();
// The three permit icons into the icon lists.
void FillPermitIcons(UIIconsData& icons);
// The shop's building "PermitShop" under `parent` at `position`, with its controller.
PermitShopController* BuildPermitShop(engine::Transform* parent, const glm::vec3& position);

}  // namespace permit_shop_scene
