#pragma once
// The rate-us dialog. Rating while online opens the store page and never asks again;
// rating offline counts as cancelled and stores nothing, so the dialog comes back. Declining
// (its button or the back key) silences it for the rest of the current wool level.

#include <functional>
#include <string>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class RateUsView : public BaseView {
 public:
  static constexpr const char* kRatedKey = "isAppRated";
  static constexpr const char* kDeclinedAtLevelKey = "appRatedShown";  // + the wool level
  static constexpr const char* kDeclinedKey = "isAppRatedDeclined";

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressOkBtn();
  void OnPressCloseBtn();

  // The store page the rate button opens: the back-end client's by default.
  static std::function<std::string()> storePage;

  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> rateUsText;
  engine::Handle<engine::ui::Text> warningText;
  engine::Handle<engine::ui::Text> btnOkText;
  engine::Handle<engine::ui::Text> btnNoText;
};
