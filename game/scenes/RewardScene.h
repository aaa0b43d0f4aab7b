#pragma once
// The reward layer of the HUD: the RewardViewController with its floating label, the
// template image of its icon pool and the two marks of the tutorial's cash flight.

namespace engine {
class Transform;
}

class RewardViewController;

namespace reward_scene {

// "RewardLayer", stretched over hudRoot (a HUD canvas); makes the sprites known first.
// Its cashIcon is left unset for the HUD to point at its cash icon.
RewardViewController* BuildRewardLayer(engine::Transform* hudRoot);

}  // namespace reward_scene
