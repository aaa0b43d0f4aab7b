#pragma once
// The prestige monument, placed in the scene. Its behaviour comes with its feature.

#include "engine/objects/Component.h"

class PrestigeMonumentController : public engine::Component {};
