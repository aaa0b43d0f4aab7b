#pragma once
// The trophy cabinet's models, placed in the scene. Its behaviour comes with its feature.

#include "engine/objects/Component.h"

class TrophyCabnetIsoRef : public engine::Component {};
