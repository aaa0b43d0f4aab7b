/*
 * Builds the sign-in offer as a notification view, registered under a path made from its type
 * name, and separately creates the holder object for the outside services.
 */
#include "game/scenes/SignInScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/ThirdPartyRefs.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/GPSignInNotificationView.h"
#include "game/ui/NotificationViewType.h"

namespace sign_in_scene {

namespace {

using namespace ui_build;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const engine::Color kBand(0.47f, 0.71f, 0.49f, 1.0f);

void BuildGPSignInNotificationView(GameObject& root) {
  auto* view = root.AddComponent<GPSignInNotificationView>();
  const vec2 size{600, 480};
  Transform* p = MakePanel(root, size)->transform();
  view->titleText = TitleBand(p, size, kBand);
  FittedPicture("Icon", p, {0, 90}, {120, 120}, "Menu/Account");
  // The text is 540 wide, 30 units in from each side of the panel, and covers -90 to 20, between
  // the icon and the buttons.
  view->warningText = Label("Body", p, {0, -35}, {size.x - 60, 110}, 22, kInk);
  MadeButton cancel = MakeButton("GPSignInCancelButton", p, {-135, -170}, {240, 80}, kRed);
  cancel.button->onClick.Subscribe(view, &GPSignInNotificationView::OnPressCancelBtn);
  view->cancelBtnText = cancel.label;
  // Mirrors the cancel button about the middle: the pair covers -255 to -15 and 15 to 255, with 30
  // units between.
  MadeButton ok = MakeButton("GPSignInOkButton", p, {135, -170}, {240, 80}, kGreen);
  ok.button->onClick.Subscribe(view, &GPSignInNotificationView::OnPressOkBtn);
  view->okBtnText = ok.label;
  AddClickSounds(root);
}

}  // namespace

void BuildThirdPartyRefs(Transform* parent) {
  GameObject* holder = GameObject::Create("ThirdPartyRefs", parent);
  auto* refs = holder->AddComponent<ThirdPartyRefs>();
  GameObject* tapDaq = GameObject::Create("TapDaq", holder->transform());
  // Switched off before the reference is stored, so code that needs this object has to activate it
  // through ThirdPartyRefs.
  tapDaq->SetActive(false);
  refs->TapDaq = tapDaq;
}

void RegisterSignInViews() {
  UseGameSprites();
  engine::Templates::Register(
      "NotificationViews/" + std::string(NotificationViewTypeName(NotificationViewType::GPSignInNotificationView)),
      BuildGPSignInNotificationView);
}

}  // namespace sign_in_scene
