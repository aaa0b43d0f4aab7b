#include "game/progression/ResearchController.h"

#include "game/core/StandInCalls.h"

void ResearchController::LoadResearches() { StandInCalls::Record("ResearchController.LoadResearches"); }
void ResearchController::CreateResearchCenter() { StandInCalls::Record("ResearchController.CreateResearchCenter"); }
void ResearchController::ResetState() { StandInCalls::Record("ResearchController.ResetState"); }
void ResearchController::StarterPackUpgrade(int) { StandInCalls::Record("ResearchController.StarterPackUpgrade"); }
