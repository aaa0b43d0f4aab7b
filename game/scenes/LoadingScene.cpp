/*
 * Assembles the loading screen in one pass: a canvas whose root carries the splash video, the cart
 * animation and the loading controller, with the picture, the progress bar and the cart below it.
 * The widgets are made first and then handed to those components through their public fields, so
 * they work on objects they did not create. The app-open advert object is made apart from the
 * canvas.
 */
#include "game/scenes/LoadingScene.h"

#include <glm/vec2.hpp>

#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "game/core/LoadingAnimController.h"
#include "game/core/LoadingViewController.h"
#include "game/core/SplashVideo.h"
#include "game/offers/AppOpenAdManager.h"
#include "game/offers/HCConstants.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"

namespace loading_scene {

using engine::Color;
using engine::GameObject;
using namespace ui_build;

void BuildLoading() {
  UseGameSprites();

  engine::ui::Canvas* canvas = views_scene::MakeUICanvas("LoadingCanvas", 0);
  GameObject* root = canvas->gameObject();
  root->AddComponent<SplashVideo>();

  GameObject* picture = Fill("LoadingImage", root->transform());
  auto* image = picture->AddComponent<engine::ui::Image>();
  image->raycastTarget = false;

  GameObject* bar = Element("ProgressBar", root->transform(), {0.0f, -330.0f}, {520.0f, 36.0f});
  SlicedImage(bar, "Views/Panel", Color(0.25f, 0.20f, 0.15f, 0.8f));
  GameObject* fill = Fill("Fill", bar->transform());
  SlicedImage(fill, "Views/Panel", kGreen)->raycastTarget = false;
  auto* slider = bar->AddComponent<engine::ui::Slider>();
  slider->SetFillRect(Rt(fill));
  slider->SetInteractable(false);
  // Hidden at the start; the controller reaches the bar through the slider it is given below.
  bar->SetActive(false);

  GameObject* cart = Element("Cart", root->transform(), {10.0f, 42.0f}, {160.0f, 160.0f});
  cart->AddComponent<engine::ui::Image>()->SetSprite("Loading/Cart");
  // Brings the 160-unit cart down to 24 units (160 x 0.15).
  cart->transform()->SetLocalScale(glm::vec3(0.15f));
  auto* anim = root->AddComponent<LoadingAnimController>();
  anim->cart = cart->transform();

  auto* controller = root->AddComponent<LoadingViewController>();
  controller->loadingImage = image;
  controller->androidSplash = engine::ui::Sprites::Find("Loading/Splash");
  // Both splash fields hold the same sprite, so the choice between them does not change the
  // picture.
  controller->commonSplash = controller->androidSplash;
  controller->slider = slider;

  // The app-open advert of the run; its object stays across scene loads.
  GameObject* appOpen = GameObject::Create("AppOpenAdManager");
  appOpen->AddComponent<AppOpenAdManager>()->AppOpenID = HCConstants::adUnitIdAppOpen;
}

}  // namespace loading_scene
