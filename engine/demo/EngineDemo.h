#pragma once
// "EngineDemo": a scene that shows every part of the engine at work — a ground with boxes, a
// ball falling through a trigger onto the ground, a walking agent, a clickable box with an
// animator and particles, a looping 3D tone, and a canvas with a title in five scripts, a
// click-counting button, a toggle, a slider, a 1,000-row table, a grid and a fading group.
// Its counters let scripted runs check what happened.

#include <nlohmann/json.hpp>

namespace engine::demo {

inline constexpr const char* kSceneName = "EngineDemo";

struct DemoCounters {
  int clicks = 0;         // the button
  int boxClicks = 0;      // the clickable box in the world
  int backKeys = 0;
  int pauses = 0;
  int resumes = 0;
  int triggerEnters = 0;  // the ball through the trigger
  bool ballLanded = false;
  bool agentArrived = false;
  int cellsBuilt = 0;     // table cells made (reuse keeps it low)
  bool toggleOn = false;
  float slider = 0.0f;
};

void RegisterEngineDemo();
const DemoCounters& Counters();
// The counters as the JSON report prints them.
nlohmann::ordered_json Figures();

}  // namespace engine::demo
