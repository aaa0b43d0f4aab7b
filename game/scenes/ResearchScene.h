#pragma once
// The research tab and its hints, built in code: the tab page (HUD view 0) with its common
// and epic lists, the two row templates, and the notification views of the tutorial's
// research hint and the epic-research hint. Registered before the tabs and the views fill
// in their stand-ins.
//
// Object names for scripted play: the page buttons "ResearchCommonPage" and
// "ResearchEpicPage", the lists "CommonResearchList" and "EpicResearchList"; a filled row's
// buy button is "CommonResearchBuy" or "EpicResearchBuy" followed by the research id.

#include <string>

namespace engine {
class GameObject;
}

namespace research_scene {

inline constexpr const char* kCommonRowTemplate = "Research/CommonRow";
inline constexpr const char* kEpicRowTemplate = "Research/EpicRow";
inline constexpr float kEpicRowHeight = 115.0f;

void RegisterResearchViews();

// The row templates' builders (a template root holding the cell as its one child).
void BuildCommonRow(engine::GameObject& root);
void BuildEpicRow(engine::GameObject& root);

}  // namespace research_scene
