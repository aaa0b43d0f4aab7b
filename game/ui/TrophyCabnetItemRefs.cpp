/*
 * Puts a finished row look onto the row's images, texts and bars; no progress is worked out here.
 * Apply resolves each handle as it goes and skips a piece that is gone. Visibility, bar values and
 * texts pass through small helpers that compare first, so applying an unchanged look again leaves
 * those alone, while sprites and colours are set each time.
 */
#include "game/ui/TrophyCabnetItemRefs.h"

#include <fmt/format.h>

#include "engine/core/Color.h"
#include "engine/core/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Utility.h"
#include "game/ui/TrophyCabnetViewController.h"

namespace {

void Show(engine::ui::Image* image, bool shown) {
  if (image && image->gameObject()->activeSelf() != shown) image->gameObject()->SetActive(shown);
}

void Write(engine::ui::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

// Moves the bar without raising its change notification, as this is display and not player input.
void Value(engine::ui::Slider* slider, float value) {
  if (slider && slider->value() != value) slider->SetValueWithoutNotify(value);
}

}  // namespace

void TrophyCabnetItemRefs::Apply(const TrophyCabnetCell& cell, const std::string& name,
                                 const std::string& completedText, const SpriteRef& woolSprite,
                                 const SpriteRef& earnedSprite, const SpriteRef& nextSprite) {
  if (auto* image = woolLevel.Get()) {
    image->SetSprite(woolSprite);
    // Rows are recycled between levels, so the plain colour is written as well as the dark one;
    // otherwise an earlier level's tint would stay.
    image->SetColor(cell.bright ? engine::Color::White() : engine::Color(TrophyCabnetViewController::kDarkWool));
  }
  if (auto* image = border2.Get()) image->SetColor(engine::Color(cell.background));
  Show(border1.Get(), cell.current);
  Value(slidervalue.Get(), cell.slider);
  Value(Prevslidervalue.Get(), cell.prevSlider);
  Write(goal.Get(), cell.completed ? completedText
                                   : Utility::ConvertToUIString(cell.goalCount, true) + "/" +
                                         Utility::ConvertToUIString(cell.goalTarget, true));
  Show(sheep.Get(), cell.sheepShown);
  if (auto* image = currentTrophy.Get()) {
    Show(image, cell.earnedShown);
    image->SetSprite(earnedSprite);
    image->SetColor(cell.earnedSilhouette ? engine::Color::Black() : engine::Color::White());
  }
  if (auto* image = trophy.Get()) image->SetSprite(nextSprite);
  // Opposite conditions on one flag keep exactly one of the two reward icons showing.
  Show(SpiritWoolImg.Get(), cell.spiritWool);
  Show(GoldenWoolImg.Get(), !cell.spiritWool);
  Write(woolname.Get(), engine::Text::ToUpper(name));
  Write(reward.Get(), fmt::format("{}", cell.reward));
}
