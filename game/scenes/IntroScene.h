#pragma once
// The game scene's intro: a black overlay with the quote over the hidden interface and
// world, its button, the tap-to-continue text and the video surface.

namespace engine {
class GameObject;
}
class TapToContinue;

namespace intro_scene {

inline constexpr int kIntroSortingOrder = 300;  // above the views

TapToContinue* BuildIntro(engine::GameObject* uiRoot, engine::GameObject* worldRoot);

}  // namespace intro_scene
