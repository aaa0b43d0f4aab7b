#pragma once
// The update dialog the version gate opens with its verdict. Its update button opens the
// store page and quits; its close button and the back key close it and switch the silos'
// pause, time-away and back-key handling on, except when the installed version is below
// the minimum: then it has no close button and stays until the player updates.
//
// Its words are set when its template is built; Localize changes nothing.

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/core/GameUpdateStatus.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class GameUpdateView : public BaseView {
 public:
  // The init object is a GameUpdateStatus.
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { Close(); }
  void OnUpdateBtnPressed();
  void OnCloseBtnPressed() { Close(); }
  void Close();
  void Localize() {}

  engine::Handle<engine::GameObject> crossBtn;
  engine::Handle<engine::GameObject> toggleBtn;
  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::ui::Text> descText;
  engine::Handle<engine::ui::Text> btnText;
  GameUpdateStatus gameUpdateStatus = GameUpdateStatus::Latest;
};
