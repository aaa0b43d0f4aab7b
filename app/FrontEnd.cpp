#include "app/FrontEnd.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "app/GameReport.h"
#include "app/Script.h"
#include "app/SdlAudioBackend.h"
#include "app/SdlRenderBackend.h"
#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/demo/EngineDemo.h"
#include "engine/image/Png.h"
#include "engine/input/Input.h"
#include "engine/notify/DesktopNotifications.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/platform/ShareSheet.h"
#include "engine/store/SimulatedStore.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDraw.h"
#include "engine/ui/DesktopWheel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TableView.h"
#include "game/core/GameController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/ServerController.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/IsoEventHandler.h"
#include "game/ui/NotificationItemViewController.h"

namespace app {

namespace {

std::vector<ReportFigures>& Figures() {
  static std::vector<ReportFigures> figures;
  return figures;
}

// Script coordinates are pixels of a 740 x 960 screen from its top left.
glm::vec2 ScriptToScreen(double x, double y) {
  return {float(x * engine::Screen::width() / 740.0), float((960.0 - y) * engine::Screen::height() / 960.0)};
}

bool IsNumber(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

// The first active object of a name in hierarchy order: the roots as they were made, each
// followed by its children in order. Most names are held once, so the plain search decides.
engine::GameObject* FindFirstInHierarchy(std::string_view name) {
  const auto& objects = engine::Engine::Instance().Objects();
  auto matches = [&](const engine::GameObject* o) { return !o->IsDestroyed() && o->Name() == name && o->activeInHierarchy(); };
  engine::GameObject* first = nullptr;
  int count = 0;
  for (engine::GameObject* o : objects)
    if (matches(o) && (first ? ++count : (first = o, count = 1)) > 1) break;
  if (count < 2) return first;
  std::function<engine::GameObject*(engine::Transform*)> walk = [&](engine::Transform* t) -> engine::GameObject* {
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (matches(t->gameObject())) return t->gameObject();
    for (engine::Transform* child : t->Children())
      if (engine::GameObject* found = walk(child)) return found;
    return nullptr;
  };
  for (engine::GameObject* o : objects)
    if (!o->IsDestroyed() && !o->transform()->parent())
      if (engine::GameObject* found = walk(o->transform())) return found;
  return first;
}

// A named active object, or null. "Root/Child/..." names a child of the first object of the
// first name.
engine::GameObject* NamedObject(const std::string& name) {
  const std::size_t slash = name.find('/');
  engine::GameObject* object = FindFirstInHierarchy(std::string_view(name).substr(0, slash));
  if (object && slash != std::string::npos) {
    engine::Transform* child = object->transform()->Find(name.substr(slash + 1));
    object = child && child->gameObject()->activeInHierarchy() ? child->gameObject() : nullptr;
  }
  return object;
}

// The camera that sees a world object: a template's plain root under a canvas is seen by
// that canvas's camera, the rest of the world by the main camera.
engine::Camera* CameraOf(const engine::GameObject& object) {
  if (auto* canvas = object.GetComponentInParent<engine::ui::Canvas>(); canvas && canvas->worldCamera())
    return canvas->worldCamera();
  return engine::Camera::main();
}

glm::vec3 WorldPointOf(const engine::GameObject& object) {
  if (auto* collider = object.GetComponent<engine::Collider>()) return collider->bounds().center;
  return object.transform()->position();
}

glm::vec2 WidgetCentre(engine::ui::RectTransform* rect) {
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  return engine::ui::RectTransformUtility::WorldToScreenPoint(rect, (corners[0] + corners[2]) * 0.5f);
}

bool Within(const engine::GameObject& hit, const engine::GameObject& object) {
  return &hit == &object || hit.transform()->IsChildOf(object.transform());
}

// The screen point of a named object: a widget's middle, or a world object's (its
// collider's middle when it has one) as its camera sees it.
glm::vec2 ScreenPointOf(const std::string& name) {
  engine::GameObject* object = NamedObject(name);
  if (!object) throw std::runtime_error("no active object named '" + name + "'");
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(object->transform())) return WidgetCentre(rect);
  engine::Camera* camera = CameraOf(*object);
  if (!camera) throw std::runtime_error("no camera sees '" + name + "'");
  return glm::vec2(camera->WorldToScreenPoint(WorldPointOf(*object)));
}

// Whether a tap on the named object would reach it: a widget is the event system's top hit
// at its middle; a world object is on screen between the HUD's bands with its collider the
// first one on the ray (a plain object under a canvas only needs to be on screen).
bool Tappable(const std::string& name) {
  engine::GameObject* object = NamedObject(name);
  if (!object) return false;
  // A bubble takes taps only once it has reached its slot in the column.
  const auto* bubble = object->GetComponentInParent<NotificationItemViewController>();
  if (bubble && !bubble->ReachedDestination()) return false;
  auto onScreen = [](glm::vec2 at) {
    return at.x >= 0.0f && at.y >= 0.0f && at.x < float(engine::Screen::width()) && at.y < float(engine::Screen::height());
  };
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(object->transform())) {
    const glm::vec2 at = WidgetCentre(rect);
    if (!onScreen(at)) return false;
    const auto hits = engine::ui::EventSystem::RaycastAll(at);
    return !hits.empty() && hits.front().gameObject.Get() && Within(*hits.front().gameObject.Get(), *object);
  }
  engine::Camera* camera = CameraOf(*object);
  if (!camera) return false;
  const glm::vec3 screen = camera->WorldToScreenPoint(WorldPointOf(*object));
  if (screen.z < 0.0f || !onScreen(glm::vec2(screen))) return false;
  if (camera != engine::Camera::main() && !object->GetComponent<engine::Collider>()) return true;
  const IsoEventHandler* router = engine::Engine::Instance().FindObjectOfType<IsoEventHandler>();
  const int lowerBand = router ? router->LowerBand() : IsoEventHandler::kBottomPanel;
  if (!IsoEventHandler::IsInWorldArea(screen.y, camera->pixelHeight(), lowerBand)) return false;
  const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec2(screen)));
  return hit && hit->gameObject && Within(*hit->gameObject, *object);
}

// The exit code of a run whose progress could not all be saved at quit.
constexpr int kExitSaveFailed = 3;

// The run's store, for what it has to tell the player at open and at quit.
std::shared_ptr<engine::SqlitePreferencesStore>& Store() {
  static std::shared_ptr<engine::SqlitePreferencesStore> store;
  return store;
}

void OpenStore() {
  Store() = std::make_shared<engine::SqlitePreferencesStore>(engine::Paths::DataFolder());
  engine::PreferencesStore::SetCurrent(Store());
  // The app store the game sells through, its ledger in the same data folder.
  engine::Store::SetCurrent(std::make_shared<engine::SimulatedStore>());
}

// The run's ads network, which the game reaches through AdsNetwork::Current(): simulated,
// filling adverts in the window unless told otherwise, and none headless unless asked, so
// scripted runs see no adverts they did not ask for. The device is online while the
// simulated network fills or a back end at an address serves the game.
void InstallAdsNetwork(const LaunchOptions& options, bool headless) {
  engine::ads::SimulatedAdsNetwork::Options ads;
  const std::string mode = options.ads.empty() ? (headless ? "nofill" : "sim") : options.ads;
  ads.mode = mode == "sim" ? engine::ads::AdsMode::Sim : engine::ads::AdsMode::NoFill;
  engine::Device::Current().SetInternetReachable(ads.mode == engine::ads::AdsMode::Sim || options.backendConfigured);
  ads.failRate = options.adsFail;
  ads.seed = options.seed;
  engine::ads::AdsNetwork::SetCurrent(std::make_shared<engine::ads::SimulatedAdsNetwork>(ads));
}

// The share sheet: copies into --share-dir, else "Shared" in the data folder. Only the
// desktop opens the folder after a share.
void InstallShareSheet(const LaunchOptions& options, bool headless) {
  auto sheet = std::make_shared<engine::FolderShareSheet>(options.shareDir);
  sheet->SetOpenFolder(!headless);
  engine::ShareSheet::SetCurrent(sheet);
}

// The run's local notifications, their schedule kept in the data folder: shown through the
// desktop's notification server in the window, recorded headless.
void InstallNotifications(bool headless) {
  const auto file = engine::Paths::DataFolder() / engine::LocalNotifications::kScheduleFileName;
  if (headless) {
    engine::LocalNotifications::SetCurrent(std::make_shared<engine::LocalNotifications>(file));
    return;
  }
  engine::DesktopNotifications::Options desktop;
  desktop.scheduleFile = file;
  desktop.iconFolder = engine::Paths::DataFolder();
  engine::LocalNotifications::SetCurrent(std::make_shared<engine::DesktopNotifications>(desktop));
}

// True when the last save, at quit, failed; the store has logged what was lost.
bool CloseStore() {
  engine::Engine::Reset();
  engine::Store::SetCurrent(nullptr);
  engine::ShareSheet::SetCurrent(nullptr);
  // Its worker stops with the world it answered.
  engine::ads::AdsNetwork::SetCurrent(nullptr);
  engine::LocalNotifications::SetCurrent(nullptr);
  const bool lost = Store() && Store()->LastSaveFailed();
  engine::PreferencesStore::SetCurrent(nullptr);
  Store().reset();
  return lost;
}

struct Screenshot {
  std::string path;
  int width = 0, height = 0;
};

bool TakeScreenshot(const std::string& path, int width, int height, Screenshot& taken) {
  engine::DrawList list;
  engine::RenderPipeline::BuildDrawList(list, width, height);
  engine::Texture picture;
  if (!PaintOffscreen(list, width, height, picture)) return false;
  auto png = engine::Png::Encode(picture);
  engine::Files::Current().WriteBytes(path, png);
  taken = {path, width, height};
  return true;
}

}  // namespace

void AddReportFigures(ReportFigures figures) { Figures().push_back(std::move(figures)); }

void RegisterScenes() {
  // Every frame's picture ends with the canvases.
  engine::RenderPipeline::SetCanvasAppender(engine::ui::AppendCanvasDrawCommands);
  // Picture frames drawn only into their cameras' captures.
  engine::RenderPipeline::SetCameraCanvasAppender(engine::ui::AppendCameraCanvasDrawCommands);
  // The game's scenes come first; the engine demo is always there.
  game_scenes::RegisterGameScenes();
  engine::demo::RegisterEngineDemo();
  AddReportFigures(AppendGameFigures);
  AddReportFigures([](nlohmann::ordered_json& report) {
    if (engine::SceneManager::ActiveSceneName() == engine::demo::kSceneName) report["demo"] = engine::demo::Figures();
  });
}

std::string StartScene(const LaunchOptions& options) {
  if (!options.scene.empty()) return options.scene;
  return engine::SceneManager::SceneCount() > 0 ? engine::SceneManager::SceneName(0) : std::string(engine::demo::kSceneName);
}

bool ParseLocalTime(const std::string& text, int& year, int& month, int& day, int& hour, int& minute, int& second) {
  char tail = 0;
  if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                                       &second, &tail) != 6)
    return false;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return false;
  if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0) && hour >= 0 && minute >= 0 && second >= 0;
}

// --- headless --------------------------------------------------------------------------

int RunHeadless(const LaunchOptions& options) {
  engine::Screen::SetSize(options.width, options.height);
  // The wall clock is ours to move: frames move it, and "away" plays time away without
  // waiting for it.
  engine::DateTime startUtc = engine::DateTime::UtcNow();
  if (!options.now.empty()) {
    int y, mo, d, h, mi, sec;
    // A trailing "Z" makes it a UTC time; without it, it is the local wall clock.
    const bool utc = options.now.size() == 20 && options.now.back() == 'Z';
    if (!ParseLocalTime(utc ? options.now.substr(0, 19) : options.now, y, mo, d, h, mi, sec)) {
      std::cerr << "marrowby: --now takes YYYY-MM-DDTHH:MM:SS (local) or YYYY-MM-DDTHH:MM:SSZ (UTC)\n";
      return 2;
    }
    const engine::DateTime asUtc(y, mo, d, h, mi, sec, engine::DateTimeKind::Utc);
    // A local time less this zone's offset at about that time.
    startUtc = utc ? asUtc : asUtc - engine::DateTime::Clock()->LocalOffset(asUtc);
  }
  auto clock = std::make_shared<engine::FakeClockSource>(startUtc, engine::DateTime::Clock()->LocalOffset(startUtc));
  engine::DateTime::SetClock(clock);
  engine::Random::Seed(options.seed);
  ResetGameReport();
  InstallAdsNetwork(options, true);
  InstallShareSheet(options, true);
  // A scripted run draws its camera pictures (shared screenshots) offscreen.
  if (!options.script.empty()) engine::RenderBackend::SetCurrent(std::make_shared<OffscreenCaptureBackend>());
  InstallNotifications(true);
  OpenStore();
  engine::Input::EnsureFrameHook();
  auto& frames = engine::Engine::Instance();
  engine::Time::SetTargetFrameRate(options.fps);
  const double step = 1.0 / options.fps;
  std::int64_t frameCount = 0;
  // The wall clock moves with the frames, as it would while the player watches.
  const auto frameSpan = engine::TimeSpan::FromSeconds(step);
  // While a back end at an address has a call or download in flight, a frame takes at least
  // its step of wall time, so the game's time-outs and timers run no faster than the
  // server's. Without one, nothing waits: the run is the same every time.
  using WallClock = std::chrono::steady_clock;
  const auto wallStep = std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(step));
  auto lastFrameWall = WallClock::now();
  auto runFrame = [&] {
    if (options.backendConfigured) {
      if (BackendCallsInFlight() > 0) std::this_thread::sleep_until(lastFrameWall + wallStep);
      lastFrameWall = WallClock::now();
    }
    clock->Advance(frameSpan);
    // The analytics dependency check answers on a worker thread; its answer is taken on the
    // frame after it was asked, never later, so a run is the same every time.
    AnalyticsController::WaitForDependencyCheck();
    frames.RunFrame(step);
    ++frameCount;
    NoteGameFrame();
  };

  std::string scene = StartScene(options);
  if (!engine::SceneManager::HasScene(scene)) {
    std::cerr << "marrowby: no scene named '" << scene << "'\n";
    CloseStore();
    return 2;
  }
  // The last exception logged, for a game that does not load.
  std::string lastException;
  int exceptions = 0;
  const auto exceptionHook = engine::Log::AddHook([&](engine::LogType type, const std::string& message, const std::string&) {
    if (type != engine::LogType::Exception) return;
    lastException = message;
    ++exceptions;
  });
  engine::SceneManager::LoadScene(scene);
  runFrame();  // the scene is built at the end of the first frame

  Screenshot screenshot;
  bool shot = false;
  auto report = [&] {
    nlohmann::ordered_json out;
    out["frames"] = frameCount;
    out["gameTime"] = RoundedSeconds(engine::Time::GameTime());
    for (auto& figures : Figures()) figures(out);
    out["scene"] = engine::SceneManager::ActiveSceneName();
    AppendShellFigures(out, exceptions);
    AppendStartupFigures(out);
    AppendTutorialFigures(out);
    AppendDogFigures(out);
    AppendBirdAndPackageFigures(out);
    AppendResearchFigures(out);
    AppendWoolLevelFigures(out);
    AppendPrestigeFigures(out);
    AppendMissionFigures(out);
    AppendTrophyFigures(out);
    AppendIslandFigures(out);
    AppendBoostFigures(out);
    AppendSpinFigures(out);
    AppendDailyGiftFigures(out);
    AppendBankFigures(out);
    AppendPayoutSwitchFigures(out);
    AppendAdsFigures(out);
    AppendVideoOfferFigures(out);
    AppendInterstitialFigures(out);
    AppendStoreFigures(out);
    AppendShopFigures(out);
    AppendPackFigures(out);
    AppendPermitFigures(out);
    if (shot) out["screenshot"] = {{"path", screenshot.path}, {"width", screenshot.width}, {"height", screenshot.height}};
    AppendBackendFigures(out);
    AppendLiveOpsFigures(out);
    AppendNotificationFigures(out);
    AppendNewsFigures(out);
    AppendViralityFigures(out);
    AppendScreenshotFigures(out);
    AppendShareFigures(out);
    return out;
  };

  Script script;
  auto point = [](const ScriptLine& l) {
    Script::ExpectArgs(l, 2);
    Script::Number(l, 0);
    Script::Number(l, 1);
  };
  // "X Y", or a NAME for tap and hold.
  auto pointOrName = [](std::size_t extra) {
    return [extra](const ScriptLine& l) {
      if (!l.args.empty() && !IsNumber(l.args[0])) {
        Script::ExpectArgs(l, 1 + extra);
      } else {
        Script::ExpectArgs(l, 2 + extra);
        Script::Number(l, 0);
        Script::Number(l, 1);
      }
      if (extra && Script::Number(l, l.args.size() - 1) < 0) throw std::invalid_argument("hold: seconds cannot be negative");
    };
  };
  auto target = [](const ScriptLine& l) {
    return IsNumber(l.args[0]) ? ScriptToScreen(Script::Number(l, 0), Script::Number(l, 1)) : ScreenPointOf(l.args[0]);
  };
  auto pointer = [&](bool down, bool up) {
    return [&, down, up](const ScriptLine& l) {
      glm::vec2 at = target(l);
      engine::Input::InjectMouseMove(at);
      if (down) engine::Input::InjectMouseButton(0, true, at);
      if (up) engine::Input::InjectMouseButton(0, false, at);
      runFrame();
    };
  };
  script.AddCommand(
      "wait",
      [](const ScriptLine& l) {
        Script::ExpectArgs(l, 1);
        if (Script::Number(l, 0) < 0) throw std::invalid_argument("wait: seconds cannot be negative");
      },
      [&](const ScriptLine& l) {
        double target = engine::Time::GameTime() + Script::Number(l, 0);
        // Time standing still still lets the frames of the wait run out in real time.
        auto limit = frameCount + std::int64_t(std::ceil(Script::Number(l, 0) * options.fps / std::max(0.05f, engine::Time::TimeScale()))) + 1;
        while (engine::Time::GameTime() + 1e-6 < target && frameCount < limit) runFrame();
      });
  script.AddCommand("down", point, pointer(true, false));
  script.AddCommand("move", point, pointer(false, false));
  script.AddCommand("up", point, pointer(false, true));
  script.AddCommand("tap", pointOrName(0), pointer(true, true));
  script.AddCommand("hold", pointOrName(1), [&](const ScriptLine& l) {
    const glm::vec2 at = target(l);
    engine::Input::InjectMouseMove(at);
    engine::Input::InjectMouseButton(0, true, at);
    runFrame();
    const double until = engine::Time::GameTime() + Script::Number(l, l.args.size() - 1);
    while (engine::Time::GameTime() + 1e-6 < until) runFrame();
    engine::Input::InjectMouseButton(0, false, at);
    runFrame();
  });
  script.AddCommand(
      "wheel",
      [](const ScriptLine& l) {
        Script::ExpectArgs(l, 3);
        for (std::size_t i = 0; i < 3; ++i) Script::Number(l, i);
      },
      [&](const ScriptLine& l) {
        glm::vec2 at = ScriptToScreen(Script::Number(l, 1), Script::Number(l, 2));
        engine::Input::InjectMouseMove(at);
        engine::ui::InjectDesktopWheel(float(Script::Number(l, 0)), at);
        runFrame();
        runFrame();  // a pinch ends on the frame after it moves
      });
  script.AddCommand(
      "key",
      [](const ScriptLine& l) {
        Script::ExpectArgs(l, 1);
        // Escape is the desktop's back key.
        if (l.args[0] != "back" && l.args[0] != "escape") throw std::invalid_argument("key: 'back' or 'escape'");
      },
      [&](const ScriptLine&) {
        engine::Input::InjectKey(engine::kBackKey, true);
        engine::Input::InjectKey(engine::kBackKey, false);
        runFrame();
      });
  script.AddCommand(
      "away",
      [](const ScriptLine& l) {
        Script::ExpectArgs(l, 1);
        if (Script::Number(l, 0) < 0) throw std::invalid_argument("away: seconds cannot be negative");
      },
      [&](const ScriptLine& l) {
        // Pause and resume always come as a pair, so time away is never paid twice.
        frames.SetApplicationPaused(true);
        clock->Advance(engine::TimeSpan::FromSeconds(Script::Number(l, 0)));
        // What fell due while away is delivered, in order, before the game is back.
        engine::LocalNotifications::Current().DeliverDue();
        frames.SetApplicationPaused(false);
      });
  script.AddCommand(
      "screenshot", [](const ScriptLine& l) { Script::ExpectArgs(l, 1); },
      [&](const ScriptLine& l) {
        if (!TakeScreenshot(l.args[0], options.width, options.height, screenshot))
          throw std::runtime_error("screenshot: the picture could not be made");
        shot = true;
      });
  script.AddCommand(
      "clone",
      [](const ScriptLine& l) {
        Script::ExpectArgs(l, 1);
        const double n = Script::Number(l, 0);
        if (n < 0 || n != std::floor(n)) throw std::invalid_argument("clone: a whole number of requests");
      },
      [&](const ScriptLine& l) {
        if (!GameLoaded()) throw std::runtime_error("clone: the game is not loaded");
        // Taps on the HUD's clone button, one a frame, through the event system as a
        // player's would go: its sounds, refusals and press timer all take part. Each tap
        // waits for the button to be the top hit (the HUD slides in after the load, over
        // the tab bar), for at most 10 game seconds.
        const char* button = "ClickerButton";
        const auto n = std::int64_t(Script::Number(l, 0));
        for (std::int64_t i = 0; i < n; ++i) {
          const double limit = engine::Time::GameTime() + 10.0;
          while (!Tappable(button) && engine::Time::GameTime() < limit && !frames.QuitRequested()) runFrame();
          if (!Tappable(button)) throw std::runtime_error("clone: the clone button is not tappable");
          const glm::vec2 at = ScreenPointOf(button);
          engine::Input::InjectMouseMove(at);
          engine::Input::InjectMouseButton(0, true, at);
          engine::Input::InjectMouseButton(0, false, at);
          runFrame();
        }
      });
  script.AddCommand(
      "drag",
      [](const ScriptLine& l) {
        Script::ExpectArgs(l, 5);
        for (std::size_t i = 0; i < 5; ++i) Script::Number(l, i);
        if (Script::Number(l, 4) < 0) throw std::invalid_argument("drag: seconds cannot be negative");
      },
      [&](const ScriptLine& l) {
        const glm::vec2 from = ScriptToScreen(Script::Number(l, 0), Script::Number(l, 1));
        const glm::vec2 to = ScriptToScreen(Script::Number(l, 2), Script::Number(l, 3));
        const double seconds = Script::Number(l, 4);
        engine::Input::InjectMouseMove(from);
        engine::Input::InjectMouseButton(0, true, from);
        runFrame();
        const double start = engine::Time::GameTime();
        for (;;) {
          const double t = seconds > 0 ? std::min(1.0, (engine::Time::GameTime() - start) / seconds) : 1.0;
          engine::Input::InjectMouseMove(from + (to - from) * float(t));
          runFrame();
          if (t >= 1.0) break;
        }
        engine::Input::InjectMouseButton(0, false, to);
        runFrame();
      });
  // Waits for a stage of the game's start, in frames, for at most a minute of game time.
  auto waitFor = [&](const char* what, std::function<bool()> reached) {
    return [&, what, reached](const ScriptLine&) {
      const double limit = engine::Time::GameTime() + 60.0;
      while (!reached() && engine::Time::GameTime() < limit) runFrame();
      if (!reached())
        throw std::runtime_error(std::string(what) + ": not reached within 60 game seconds" +
                                 (lastException.empty() ? std::string() : ": " + lastException));
    };
  };
  auto noArgs = [](const ScriptLine& l) { Script::ExpectArgs(l, 0); };
  // A script starts once the launch has completed, so at its start this passes at once.
  // Later it waits for a reload: a back end's answer still to come may reload the game (a
  // cloud restore), so nothing may be in flight, and the game scene must hold a registry
  // whose load has launched, as the script's start waited for the first; the old registry
  // no longer counts once the reload has been asked for.
  script.AddCommand("loaded", noArgs, waitFor("loaded", [&] {
                      return (!options.backendConfigured || BackendCallsInFlight() == 0) &&
                             engine::SceneManager::ActiveSceneName() == game_scenes::kGameScene && GameAssembled() &&
                             GameLoaded();
                    }));
  script.AddCommand("ready", noArgs, waitFor("ready", [] { return GameLoaded(); }));
  script.AddCommand("quit", noArgs, [&](const ScriptLine&) { script.Stop(); });
  // Frames until the back end has nothing in flight, for at most 30 game seconds (paced to
  // the wall clock while calls run). One answer often sends the next call on a later frame,
  // so the wait ends only after a frame with nothing in flight is followed by another.
  script.AddCommand("synced", noArgs, [&](const ScriptLine&) {
    constexpr double kSyncLimit = 30.0;
    const double limit = engine::Time::GameTime() + kSyncLimit;
    int quiet = 0;
    bool ran = false;
    for (;;) {
      if (BackendCallsInFlight() == 0) {
        if (!ran || ++quiet >= 2) break;
      } else {
        quiet = 0;
      }
      if (engine::Time::GameTime() >= limit || frames.QuitRequested())
        throw std::runtime_error(fmt::format("synced: calls still in flight after {} game seconds", kSyncLimit) +
                                 (lastException.empty() ? std::string() : ": " + lastException));
      runFrame();
      ran = true;
    }
  });
  // Frames until a condition holds, for at most S game seconds.
  auto untilValid = [](const ScriptLine& l) {
    Script::ExpectArgs(l, 2);
    if (Script::Number(l, 1) < 0) throw std::invalid_argument(l.command + ": seconds cannot be negative");
  };
  auto waitUntil = [&](const ScriptLine& l, const std::function<bool()>& reached, const std::string& failure) {
    const double limit = engine::Time::GameTime() + Script::Number(l, 1);
    while (!reached() && engine::Time::GameTime() < limit && !frames.QuitRequested()) runFrame();
    if (!reached())
      throw std::runtime_error(failure + (lastException.empty() ? std::string() : ": " + lastException));
  };
  script.AddCommand("until", untilValid, [&](const ScriptLine& l) {
    waitUntil(l, [&] { return Tappable(l.args[0]); },
              fmt::format("{} not tappable after {} s", l.args[0], l.args[1]));
  });
  script.AddCommand("until-step", untilValid, [&](const ScriptLine& l) {
    waitUntil(l, [&] { return GameLoaded() && TutorialStepName() == l.args[0]; },
              fmt::format("tutorial step {} not reached after {} s", l.args[0], l.args[1]));
  });
  script.AddCommand(
      "scroll",
      [](const ScriptLine& l) {
        Script::ExpectArgs(l, 2);
        const double row = Script::Number(l, 1);
        if (row < 0 || row != std::floor(row)) throw std::invalid_argument("scroll: a row is a whole number from 0");
      },
      [&](const ScriptLine& l) {
        engine::GameObject* object = NamedObject(l.args[0]);
        auto* table = object ? object->GetComponent<engine::ui::TableView>() : nullptr;
        if (!table) throw std::runtime_error("scroll: no active list named '" + l.args[0] + "'");
        const double row = Script::Number(l, 1);
        if (row >= table->RowCount())
          throw std::runtime_error(fmt::format("scroll: '{}' has {} rows, not a row {}", l.args[0], table->RowCount(), row));
        table->ScrollToRow(int(row));
        runFrame();
      });
  script.AddCommand(
      "state", [](const ScriptLine& l) { Script::ExpectArgs(l, 0); },
      [&](const ScriptLine&) { std::cout << report().dump() << std::endl; });

  int code = 0;
  try {
    if (!options.script.empty()) script.Load(options.script);
    // A game run starts its script on the first frame after the launch has completed.
    const bool gameRun = scene == game_scenes::kLoadingScene || scene == game_scenes::kGameScene;
    // A stalling back end holds the start for its 30-s release, and a real one may take its
    // time-outs: the game has a minute then.
    const double kLoadLimit =
        ServerController::CurrentBackend() == ServerController::Backend::Stall || options.backendConfigured ? 60.0 : 30.0;
    while (gameRun && !GameLoaded() && engine::Time::GameTime() < kLoadLimit) runFrame();
    if (gameRun && !GameLoaded())
      throw std::runtime_error(fmt::format("the game did not load within {} game seconds", kLoadLimit) +
                               (lastException.empty() ? std::string() : ": " + lastException));
    if (!options.script.empty()) script.Run();
    // --seconds is the whole run's length, the first frame and the script's frames included.
    if (options.seconds > 0 && !script.Stopped()) {
      auto target = std::int64_t(std::llround(options.seconds * options.fps));
      while (frameCount < target && !frames.QuitRequested()) runFrame();
    }
    if (!script.Stopped() && !options.screenshot.empty() && !TakeScreenshot(options.screenshot, options.width, options.height, screenshot))
      throw std::runtime_error("the screenshot could not be made");
    if (!script.Stopped() && !options.screenshot.empty()) shot = true;
    frames.Quit();
    std::cout << report().dump() << std::endl;
  } catch (const ScriptError& e) {
    std::cerr << e.what() << "\n";
    code = 2;
  } catch (const std::exception& e) {
    std::cerr << "marrowby: " << e.what() << "\n";
    code = 1;
  }
  engine::Log::RemoveHook(exceptionHook);
  engine::RenderBackend::SetCurrent(nullptr);
  if (CloseStore() && code == 0) code = kExitSaveFailed;
  engine::DateTime::SetClock(nullptr);
  return code;
}

// --- desktop ---------------------------------------------------------------------------

namespace {

engine::Key KeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return engine::Key(int(engine::Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return engine::Key(int(engine::Key::Alpha0) + (key - SDLK_0));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return engine::Key::Escape;
    case SDLK_RETURN: return engine::Key::Return;
    case SDLK_SPACE: return engine::Key::Space;
    case SDLK_BACKSPACE: return engine::Key::Backspace;
    case SDLK_TAB: return engine::Key::Tab;
    case SDLK_DELETE: return engine::Key::Delete;
    case SDLK_UP: return engine::Key::UpArrow;
    case SDLK_DOWN: return engine::Key::DownArrow;
    case SDLK_LEFT: return engine::Key::LeftArrow;
    case SDLK_RIGHT: return engine::Key::RightArrow;
    case SDLK_LSHIFT: return engine::Key::LeftShift;
    case SDLK_RSHIFT: return engine::Key::RightShift;
    case SDLK_LCTRL: return engine::Key::LeftControl;
    case SDLK_RCTRL: return engine::Key::RightControl;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return engine::Key(int(engine::Key::F1) + (key - SDLK_F1));
  return engine::Key::None;
}

}  // namespace

int RunDesktop(const LaunchOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "marrowby: no window: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Marrowby", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                                        options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::cerr << "marrowby: no renderer: " << SDL_GetError() << "\n";
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  InstallAdsNetwork(options, false);
  InstallShareSheet(options, false);
  InstallNotifications(false);
  OpenStore();
  if (Store()->IsReadOnly()) {
    const std::string text = "Your progress will not be saved this time.\n\n" + Store()->ReadOnlyReason();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Marrowby", text.c_str(), window);
  }
  auto audio = std::make_shared<SdlAudioBackend>();
  if (audio->Ready()) engine::AudioBackend::SetCurrent(audio);
  engine::Input::EnsureFrameHook();
  std::string scene = StartScene(options);
  if (!engine::SceneManager::HasScene(scene)) {
    std::cerr << "marrowby: no scene named '" << scene << "'\n";
    CloseStore();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 2;
  }
  engine::SceneManager::LoadScene(scene);
  engine::RenderBackend::SetCurrent(std::make_shared<SdlWindowBackend>(renderer));

  auto& frames = engine::Engine::Instance();
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto start = last;
  auto toScreen = [&](int x, int y) {
    int ww = 1, wh = 1, rw = 1, rh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &rw, &rh);
    float sx = float(rw) / float(ww), sy = float(rh) / float(wh);
    return glm::vec2(float(x) * sx, float(rh) - float(y) * sy);
  };
  glm::vec2 mouse{0.0f};
  bool running = true;
  while (running && !frames.QuitRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEMOTION:
          mouse = toScreen(e.motion.x, e.motion.y);
          engine::Input::InjectMouseMove(mouse);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
          mouse = toScreen(e.button.x, e.button.y);
          engine::Input::InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, mouse);
          break;
        }
        case SDL_MOUSEWHEEL:
          engine::ui::InjectDesktopWheel(e.wheel.preciseY, mouse);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (!e.key.repeat) {
            engine::Key key = KeyOf(e.key.keysym.sym);
            if (key != engine::Key::None) engine::Input::InjectKey(key, e.type == SDL_KEYDOWN);
          }
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            // Minimised is the phone's background: no frames until the window comes back.
            frames.SetApplicationPaused(true);
            SDL_Event wait;
            while (SDL_WaitEvent(&wait)) {
              if (wait.type == SDL_QUIT) {
                running = false;
                break;
              }
              if (wait.type == SDL_WINDOWEVENT &&
                  (wait.window.event == SDL_WINDOWEVENT_RESTORED || wait.window.event == SDL_WINDOWEVENT_SHOWN ||
                   wait.window.event == SDL_WINDOWEVENT_MAXIMIZED))
                break;
            }
            frames.SetApplicationPaused(false);
            last = Clock::now();
          }
          break;
        default: break;
      }
    }
    if (!running) break;
    int rw = 1, rh = 1;
    SDL_GetRendererOutputSize(renderer, &rw, &rh);
    engine::Screen::SetSize(rw, rh);

    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    frames.RunFrame(dt);
    if (options.seconds >= 0 && std::chrono::duration<double>(Clock::now() - start).count() >= options.seconds) break;
    auto frameTime = std::chrono::duration<double>(1.0 / engine::Time::TargetFrameRate());
    auto spent = Clock::now() - now;
    if (spent < frameTime) std::this_thread::sleep_for(frameTime - spent);
  }
  frames.Quit();
  if (Store()->LastSaveFailed()) {
    const std::string text = "Your latest progress could not be saved.\n\n" + Store()->LastSaveProblem();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Marrowby", text.c_str(), window);
  }
  engine::RenderBackend::SetCurrent(nullptr);
  const bool lost = CloseStore();
  engine::AudioBackend::SetCurrent(nullptr);
  audio.reset();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return lost ? kExitSaveFailed : 0;
}

}  // namespace app
