#pragma once
// The building models of the research centre (levels 1 to 8) and of the prestige monument
// (levels 0 to 8), registered as templates. Each model is built around its own origin and
// stands on y = 0; the features place an instance of the level they show.

class ResearchIsoRef;
class PrestigeMonumentController;

namespace progression_buildings {

inline constexpr int kResearchCenterLevels = 8;  // "ResearchCenter/Level1" .. "Level8"
inline constexpr int kMonumentLevels = 9;        // "PrestigeMonument/Level0" .. "Level8"

// Registers the research centre's level models and sets refs.ResearchCenterLevel1 .. 8.
void BuildResearchCenterModels(ResearchIsoRef& refs);
// Registers the monument's level models and fills monument.buildingTemplates, level 0 first.
void BuildMonumentModels(PrestigeMonumentController& monument);

}  // namespace progression_buildings
