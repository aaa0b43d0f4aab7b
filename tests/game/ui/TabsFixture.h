/*
 * Puts the tab bar's tests on top of the views fixture by swapping the process-wide audio backend
 * and analytics sink for recorders, then building the tabs. SetUp hands the tabs and their panel
 * controller to the view controller and lays out the canvases before it initialises either. The
 * small helpers let a test drive the tabs and then read back the page shown, the panel's height
 * and what the recorders heard.
 */
#pragma once
// The views canvas with the real tab bar and panel on a HUD canvas below it, the scene's
// sound object on a recording audio backend, and analytics into a recording sink.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Rotation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsSink.h"
#include "game/scenes/TabsScene.h"
#include "game/ui/HudStandInView.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/SoundControllerSetup.h"
#include "tests/game/ui/ViewsFixture.h"

class TabsFixture : public ViewsFixture {
 public:
  void SetUp() override {
    ViewsFixture::SetUp();
    engine::AudioBackend::SetCurrent(audio);
    audio->ClearRecords();
    engine::AudioClips::Clear();
    for (const std::string& name : SoundClipNames())
      engine::AudioClips::Register(engine::AudioClip::Tone(name, 440.0f, 0.1f));
    CreateSoundController(nullptr);
    AnalyticsController::ResetForTests();
    analytics->events.clear();
    AnalyticsController::SetSink(analytics);

    engine::ui::Canvas* canvas = views_scene::MakeUICanvas("HudCanvas", 10);
    hudRoot = canvas->transform();
    tabs = tabs_scene::BuildTabs(hudRoot);
    controller->tabViewController = tabs;
    controller->newHudViewsController = tabs->newHudViewsController.Get();
    // Both controller pointers are set and the layout is computed before Initialize runs, so
    // neither call meets a missing tab bar or unplaced rectangles.
    engine::ui::Canvas::ForceUpdateCanvases();
    controller->Initialize();
    tabs->Initialize();
    Settle();
  }
  void TearDown() override {
    // The base goes down first, while the recording backend and sink are still in place; the
    // global state is cleared after it.
    ViewsFixture::TearDown();
    AnalyticsController::ResetForTests();
    engine::AudioBackend::SetCurrent(nullptr);
    engine::AudioClips::Clear();
  }

  NewHudViewsController& HudViews() { return *tabs->newHudViewsController; }
  BaseView* Page(HudView view) { return HudViews().GetViewObjectFor(view); }
  // The view on screen in the panel.
  BaseView* Shown() { return HudViews().currentHUDViewObject.Get(); }
  float PanelY() const { return tabs->popPanelContainer->localPosition().y; }
  // The close icon's turn: 0 the close arrow, 270 the back arrow.
  float CloseIconZ() const {
    // Euler angles can read just under a full turn for an unturned icon, so 359.8 becomes 0 while
    // 270 stays 270.
    const float z = engine::Rotation::ToEuler(tabs->closeIcon->localRotation()).z;
    return z > 359.5f ? 0.0f : z;
  }

  int Sounds(const std::string& clip) const { return audio->StartsOf(clip); }
  int ScreenEvents(const std::string& name) const {
    // An event counts only when its sink field is "engine", so the same name recorded for another
    // sink does not raise the number.
    return int(std::count_if(analytics->events.begin(), analytics->events.end(),
                             [&](const AnalyticsEvent& e) { return e.sink == "engine" && e.name == name; }));
  }

  std::shared_ptr<engine::RecordingAudioBackend> audio = std::make_shared<engine::RecordingAudioBackend>();
  std::shared_ptr<RecordingAnalyticsSink> analytics = std::make_shared<RecordingAnalyticsSink>();
  engine::Transform* hudRoot = nullptr;
  TabViewController* tabs = nullptr;
};
