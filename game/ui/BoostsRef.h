#pragma once
// The scene references of the boost tab, set in its template: the header and one group per
// row (1 unlimited sheep, 2 double cash through the spin wheel, 3 to 5 the warps, 6 unlimited
// birds, 7 the running bonus). The shadow images of rows 1 and 2 belong to the template and
// are not driven by code.

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class BoostsRef : public engine::Component {
 public:
  using TextRef = engine::Handle<engine::ui::Text>;
  using ImageRef = engine::Handle<engine::ui::Image>;
  using ButtonRef = engine::Handle<engine::ui::Button>;
  using ObjectRef = engine::Handle<engine::GameObject>;

  TextRef headerText;

  ButtonRef item1Btn;
  ImageRef item1BgImage;
  TextRef item1DetalText, item1NameText;
  ObjectRef item1WoolIcon;
  TextRef item1WoolCount, item1TimeLeft;
  ObjectRef item1LongShadow, item1ShortShadow;

  ButtonRef item2Btn;
  ImageRef item2BgImage;
  TextRef item2NameText, item2DetalText, item2VideoText, item2TimeLeft;
  ObjectRef item2LongShadow, item2ShortShadow;

  ButtonRef item3Btn;
  ImageRef item3BgImage;
  TextRef item3NameText, item3DetalText;
  ObjectRef item3WoolIcon;
  TextRef item3WoolCount;

  ButtonRef item4Btn;
  ImageRef item4BgImage;
  TextRef item4NameText, item4DetalText;
  ObjectRef item4WoolIcon;
  TextRef item4WoolCount;

  ButtonRef item5Btn;
  ImageRef item5BgImage;
  TextRef item5NameText, item5DetalText;
  ObjectRef item5WoolIcon;
  TextRef item5WoolCount;

  ButtonRef item6Btn;
  ImageRef item6BgImage;
  TextRef item6NameText, item6DetalText;
  ObjectRef item6WoolIcon;
  TextRef item6WoolCount, item6TimeLeft;

  ButtonRef item7Btn;
  ImageRef item7BgImage;
  TextRef item7DetalText;
  ObjectRef item7WoolIcon;
  TextRef item7WoolCount, item7TimeLeft;
};
