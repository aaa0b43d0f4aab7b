#pragma once
// The loading scene (scene 0): the splash picture, the progress bar and the cart of the
// loading art, with the loading controller, the cart animation and the quality setter.

namespace loading_scene {

void BuildLoading();

}  // namespace loading_scene
