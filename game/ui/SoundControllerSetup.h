#pragma once
// Builds the game scene's sound object: the controller, its music, ambience, tinkling,
// train and level-up sources, the effect pool of five sources, and every clip by name
// (the synthesised files in assets/Sounds, or clips registered under the same names).

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

// The object "SoundController" under `parent` (a scene root when null).
engine::GameObject* CreateSoundController(engine::Transform* parent);

// Every clip name the sound object asks for, in a fixed order.
std::vector<std::string> SoundClipNames();

// The number of sources in the effect pool.
inline constexpr int kSoundEffectPoolSize = 5;
