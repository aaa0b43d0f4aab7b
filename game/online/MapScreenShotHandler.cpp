/*
 * Takes the share picture in two passes of one offscreen camera: first the bare world, then the
 * frame canvas with that picture and the caption. An event starts CaptureShareableScreenShot,
 * which draws the world and awaits CaptureFramed; that one draws the frame, writes the PNG and
 * passes the sprite through Finish to the controller's SaveSprite. The passes share the camera's
 * culling mask, which is switched between them. The island handler runs the same routines with its
 * own channel, controller, caption and ending.
 */
#include "game/online/MapScreenShotHandler.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/platform/Files.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/online/IsoExpansionScreenShotController.h"
#include "game/online/IsoExpansionScreenShotEvents.h"
#include "game/online/IsoExpansionScreenShotHandler.h"
#include "game/online/MapScreenShotController.h"
#include "game/online/MapScreenShotEvents.h"
#include "game/ui/IsoExpansionHudViewController.h"
#include "game/ui/Language.h"
#include "game/ui/TextFill.h"
#include "game/ui/ViewController.h"

namespace {

// Process-wide counts, not tied to one handler, so they keep growing across handlers until
// ResetCounts.
int farmPictures = 0;
int islandPictures = 0;

// The picture as the engine's PNG codec gives it back, as every picture shown or shared is.
bool RoundTrip(engine::Texture& picture, std::vector<std::uint8_t>* bytesOut = nullptr) {
  std::vector<std::uint8_t> bytes = engine::Png::Encode(picture);
  // An empty encoding stops before Decode, so the picture keeps its drawn pixels. The bytes are
  // handed out only after both steps succeed.
  if (bytes.empty() || !engine::Png::Decode(bytes, picture)) return false;
  if (bytesOut) *bytesOut = std::move(bytes);
  return true;
}

std::string Text(std::string_view key) {
  const Language* language = Language::Instance();
  return language ? language->GetText(key) : std::string(key);
}

}  // namespace

int MapScreenShotHandler::FarmPicturesTaken() { return farmPictures; }
int MapScreenShotHandler::IslandPicturesTaken() { return islandPictures; }
void MapScreenShotHandler::ResetCounts() { farmPictures = islandPictures = 0; }

void MapScreenShotHandler::OnEnable() {
  ShowCamera(false);
  // A second subscription would start two captures for one event, both using the same camera and
  // canvas.
  if (subscribed_) return;
  Channel().Subscribe(this, &MapScreenShotHandler::HandleScreenShotEvent);
  subscribed_ = true;
}

void MapScreenShotHandler::OnDisable() {
  if (!subscribed_) return;
  Channel().Unsubscribe(this, &MapScreenShotHandler::HandleScreenShotEvent);
  subscribed_ = false;
}

engine::Event<bool>& MapScreenShotHandler::Channel() { return MapScreenShotEvents::ScreenShotEvent; }

MapScreenShotController* MapScreenShotHandler::Controller() const {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().mapScreenShotController.Get() : nullptr;
}

std::string MapScreenShotHandler::Caption() const {
  const Language* language = Language::Instance();
  const int level = MapScreenShotController::PreviousWoolLevel();
  // Without a language, level 3 is named "WoolLevelName3".
  const std::string levelName =
      language ? language->StringForKey("WoolLevelName", level) : "WoolLevelName" + std::to_string(level);
  return TextFill::Format(Text("MapScreenShotDescriptionText"), levelName,
                          Utility::ConvertToUIString(MapScreenShotController::PreviousFarmValue(), true));
}

void MapScreenShotHandler::CountPicture() { ++farmPictures; }

// The prestige flag is dropped because the capture is the same either way; the controller hears it
// through its own subscription to the channel.
void MapScreenShotHandler::HandleScreenShotEvent(bool) { StartCoroutine(CaptureShareableScreenShot()); }

void MapScreenShotHandler::ShowCamera(bool on) {
  // The camera draws only offscreen: switched on it would also draw into the frame.
  (void)on;
  if (engine::Camera* cam = camera.Get()) cam->gameObject()->SetActive(false);
}

void MapScreenShotHandler::ShowFrame(bool on) {
  if (engine::GameObject* frame = canvas.Get()) frame->SetActive(on);
}

engine::Routine MapScreenShotHandler::CaptureShareableScreenShot() {
  engine::Camera* cam = camera.Get();
  if (!cam) {
    engine::Log::Error("the screenshot rig has no camera; no picture is taken");
    Abandon();
    co_return;
  }
  // The camera's own mask is read while worldCullingMask is still -1 and then kept. CaptureFramed
  // leaves the camera on the frame mask, so reading it again at a later capture would take that
  // for the world's.
  if (worldCullingMask == -1) {
    worldCullingMask = cam->cullingMask;
    frameCullingMask = engine::LayerMask::GetMask({kFrameLayerName});
  }
  if (engine::ui::Text* text = descText.Get()) text->SetText(Caption());

  // The frame is hidden and the world mask put back before drawing, since an earlier capture left
  // the camera on the frame layer.
  ShowFrame(false);
  cam->cullingMask = worldCullingMask;
  if (MapScreenShotController* controller = Controller()) controller->SetIsScreenShotReady(true);
  ShowCamera(true);
  // Shared ownership, because the sprite made from this texture is still needed after the routine
  // has ended.
  auto world = std::make_shared<engine::Texture>();
  if (!cam->RenderToTexture(resWidth, resHeight, worldCullingMask, *world)) {
    engine::Log::Warning("the world picture could not be drawn; no picture is taken");
    ShowCamera(false);
    Abandon();
    co_return;
  }
  // Waiting a frame between steps keeps the drawing, the PNG work and the sprite change from all
  // falling into one frame.
  co_await engine::NextFrame();
  if (!RoundTrip(*world)) engine::Log::Warning("the world picture did not pass through PNG; it is used as drawn");
  co_await engine::NextFrame();
  // Has to be set before CaptureFramed, whose pass draws the frame around this picture.
  if (engine::ui::Image* picture = pictureWithOutFrame.Get())
    picture->SetSprite(engine::ui::Sprite::Create("ScreenShotWorld", world));
  ShowCamera(false);
  co_await CaptureFramed();
}

engine::Routine MapScreenShotHandler::CaptureFramed() {
  // Looked up again instead of being passed in, as frames have gone by since the first lookup and
  // the camera may no longer exist.
  engine::Camera* cam = camera.Get();
  if (!cam) co_return;
  ShowFrame(true);
  cam->cullingMask = frameCullingMask;
  ShowCamera(true);
  auto framed = std::make_shared<engine::Texture>();
  const bool drawn = cam->RenderToTexture(resWidth, resHeight, frameCullingMask, *framed);
  // Hidden before the result is checked, so success and failure both leave the canvas off.
  ShowFrame(false);
  if (!drawn) {
    engine::Log::Warning("the framed picture could not be drawn; no picture is taken");
    ShowCamera(false);
    Abandon();
    co_return;
  }
  co_await engine::WaitForSeconds(0.25);
  // Done before encoding, so the written file and the sprite on screen both carry the
  // transparency.
  Utility::AddTransparencyForColor(*framed);
  co_await engine::NextFrame();
  std::vector<std::uint8_t> bytes = engine::Png::Encode(*framed);
  try {
    engine::Files::Current().WriteBytes(MapScreenShotController::PicturePath(), bytes);
  } catch (const std::exception& e) {
    // The picture is still shown; a share of it is refused for want of the file.
    engine::Log::Errorf("the screenshot could not be written: {}", e.what());
  }
  co_await engine::NextFrame();
  // Reading back the encoded bytes makes the shown picture match the file. If encoding gave
  // nothing, this is skipped without a warning and the drawn texture is used.
  if (!bytes.empty() && !engine::Png::Decode(bytes, *framed))
    engine::Log::Warning("the framed picture did not decode; it is used as drawn");
  co_await engine::NextFrame();
  auto sprite = engine::ui::Sprite::Create("MapScreenShot", framed);
  CountPicture();
  co_await Finish(sprite);
  ShowCamera(false);
  if (MapScreenShotController* controller = Controller()) controller->SetIsScreenShotReady(true);
}

// A routine although it never waits, so that the island's override can pause before its hand-over
// while CaptureFramed awaits either one in the same way.
engine::Routine MapScreenShotHandler::Finish(std::shared_ptr<const engine::ui::Sprite> sprite) {
  if (MapScreenShotController* controller = Controller()) controller->SaveSprite(std::move(sprite));
  co_return;
}

// --- The island ------------------------------------------------------------------------------

engine::Event<bool>& IsoExpansionScreenShotHandler::Channel() { return IsoExpansionScreenShotEvents::ScreenShotEvent; }

MapScreenShotController* IsoExpansionScreenShotHandler::Controller() const {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().isoExpansionScreenShotController.Get()
                                             : nullptr;
}

std::string IsoExpansionScreenShotHandler::Caption() const { return Text("BaseBuildingScreenShotDescriptionText"); }

void IsoExpansionScreenShotHandler::CountPicture() { ++islandPictures; }

namespace {

void EndHudPicture() {
  if (engine::GameObject* hud = ViewController::Instance().isoExpansionHudViewController.Get())
    if (auto* view = hud->GetComponent<IsoExpansionHudViewController>()) view->SetScreenShotObj(false);
}

}  // namespace

// Reached from the capture's failure exits that call Abandon, so a picture that comes to nothing
// clears the HUD's screenshot object just as a finished one does.
void IsoExpansionScreenShotHandler::Abandon() { EndHudPicture(); }

// The HUD is released before the delay, not after it. The sprite is taken by value, so the routine
// keeps it alive through the wait, and the controller is looked up afterwards because the game may
// have gone in the meantime; the picture is then dropped.
engine::Routine IsoExpansionScreenShotHandler::Finish(std::shared_ptr<const engine::ui::Sprite> sprite) {
  EndHudPicture();
  co_await engine::WaitForSeconds(kHandOverDelaySeconds);
  if (MapScreenShotController* controller = Controller()) controller->SaveSprite(std::move(sprite));
}
