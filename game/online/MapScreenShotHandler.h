#pragma once
// Takes the farm's shareable picture on each screenshot event: first the world alone
// through the screenshot camera, shown inside the frame, then the frame (the layer
// "DogScreenShot": that picture, its caption and one flat key colour round it) through the
// same camera. The key colour (every pixel equal to one of the picture's first four) is
// made transparent and the result written as "MapScreenShot.png" in the persistent data
// folder, then handed to the controller. A second event while a capture runs starts a
// second capture beside it; the last to finish provides the picture.
//
// The camera stays switched off: its pictures are drawn offscreen. The island's twin
// (IsoExpansionScreenShotHandler) overrides the caption, the controller and the ending.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Texture.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class MapScreenShotController;

class MapScreenShotHandler : public engine::Component {
 public:
  static constexpr const char* kFrameLayerName = "DogScreenShot";

  int resWidth = 740;
  int resHeight = 960;
  engine::Handle<engine::Camera> camera;
  engine::Handle<engine::ui::Image> pictureWithOutFrame;
  // The frame overlay's root (a capture-only canvas on the frame layer).
  engine::Handle<engine::GameObject> canvas;
  engine::Handle<engine::ui::Text> descText;
  int worldCullingMask = -1;
  int frameCullingMask = -1;

  void HandleScreenShotEvent(bool isPrestige);

  // Framed pictures finished this run, farm and island apart.
  static int FarmPicturesTaken();
  static int IslandPicturesTaken();
  static void ResetCounts();

 protected:
  void OnEnable() override;
  void OnDisable() override;

  virtual engine::Event<bool>& Channel();
  virtual MapScreenShotController* Controller() const;
  virtual std::string Caption() const;
  // After the framed picture is read back: hands its sprite to the controller.
  virtual engine::Routine Finish(std::shared_ptr<const engine::ui::Sprite> sprite);
  virtual void CountPicture();
  // A capture that could not draw its pictures ends here (logged already).
  virtual void Abandon() {}

 private:
  engine::Routine CaptureShareableScreenShot();
  engine::Routine CaptureFramed();
  void ShowCamera(bool on);
  void ShowFrame(bool on);

  bool subscribed_ = false;
};
