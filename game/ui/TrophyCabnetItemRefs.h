#pragma once
// One row of the trophy cabinet's table: a wool level's picture and name, the last trophy
// earned there and the next one, the way to it (the goal, a bar and, for the current level,
// the bar of the previous run) and its reward in golden or spirit wool.

#include <memory>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/ui/TableViewCell.h"

namespace engine::ui {
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine::ui
struct TrophyCabnetCell;

class TrophyCabnetItemRefs : public engine::ui::TableViewCell {
 public:
  using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;

  // Shows a row's look; `name` is the level's name (or "Undiscovered") as read, `goalText`
  // the text standing for the goal once every trophy is earned.
  void Apply(const TrophyCabnetCell& cell, const std::string& name, const std::string& completedText,
             const SpriteRef& woolSprite, const SpriteRef& earnedSprite, const SpriteRef& nextSprite);

  engine::Handle<engine::ui::Image> woolLevel;
  engine::Handle<engine::ui::Image> trophy;
  engine::Handle<engine::ui::Image> currentTrophy;
  engine::Handle<engine::ui::Image> GoldenWoolImg;
  engine::Handle<engine::ui::Image> SpiritWoolImg;
  engine::Handle<engine::ui::Image> border1;
  engine::Handle<engine::ui::Image> border2;
  engine::Handle<engine::ui::Text> woolname;
  engine::Handle<engine::ui::Text> goal;
  engine::Handle<engine::ui::Text> reward;
  engine::Handle<engine::ui::Slider> slidervalue;
  engine::Handle<engine::ui::Slider> Prevslidervalue;
  engine::Handle<engine::ui::Image> sheep;
};
