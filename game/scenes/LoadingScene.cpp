#include "game/scenes/LoadingScene.h"

#include <glm/vec2.hpp>

#include "engine/core/Texture.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "game/core/LoadingAnimController.h"
#include "game/core/LoadingViewController.h"
#include "game/core/SplashVideo.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ViewsScene.h"

namespace loading_scene {

namespace {

using engine::Color;
using engine::GameObject;
using namespace ui_build;

// A green hill under a blue sky with a sun and a sheep: the game's splash, drawn in code.
void DrawSplash(engine::Texture& t) {
  Paint(t, RoundedBox(0, 0, 128, 128, 0), {140, 200, 235, 255});
  Paint(t, Circle(98, 100, 12), {255, 214, 90, 255});
  Paint(t, Circle(64, -70, 120), {110, 175, 80, 255});
  // The sheep: a woolly body of puffs, a dark head and legs.
  for (float x : {48.0f, 58.0f, 68.0f, 78.0f}) Paint(t, Circle(x, 52, 9), {250, 250, 245, 255});
  for (float x : {53.0f, 63.0f, 73.0f}) Paint(t, Circle(x, 60, 9), {250, 250, 245, 255});
  Paint(t, Circle(88, 58, 6), {60, 50, 45, 255});
  for (float x : {52.0f, 62.0f, 70.0f, 78.0f}) Paint(t, RoundedBox(x - 1.5f, 34, x + 1.5f, 45, 1), {60, 50, 45, 255});
}

void DrawCart(engine::Texture& t) {
  Paint(t, RoundedBox(6, 22, 58, 44, 4), {170, 110, 60, 255});
  Paint(t, RoundedBox(10, 40, 54, 54, 6), {250, 250, 245, 255});  // the load of wool
  Paint(t, Circle(18, 18, 8), {70, 60, 55, 255});
  Paint(t, Circle(46, 18, 8), {70, 60, 55, 255});
}

}  // namespace

void BuildLoading() {
  RegisterSprite("Loading/Splash", DrawSplash, 128);
  RegisterSprite("Loading/Cart", DrawCart, 64);
  RegisterViewSprites();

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
  bar->SetActive(false);

  GameObject* cart = Element("Cart", root->transform(), {10.0f, 42.0f}, {160.0f, 160.0f});
  cart->AddComponent<engine::ui::Image>()->SetSprite("Loading/Cart");
  cart->transform()->SetLocalScale(glm::vec3(0.15f));
  auto* anim = root->AddComponent<LoadingAnimController>();
  anim->cart = cart->transform();

  auto* controller = root->AddComponent<LoadingViewController>();
  controller->loadingImage = image;
  controller->androidSplash = engine::ui::Sprites::Find("Loading/Splash");
  controller->commonSplash = controller->androidSplash;
  controller->slider = slider;
}

}  // namespace loading_scene
