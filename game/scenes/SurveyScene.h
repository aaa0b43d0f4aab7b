#pragma once
// The paid-survey offer's dialog.

namespace survey_scene {

// Registers the template, replacing any stand-in registered under its path. Call before the
// views build their views.
void RegisterSurveyViews();

}  // namespace survey_scene
