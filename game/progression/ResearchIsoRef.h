#pragma once
// The research centre's models by level, placed in the scene. Its behaviour comes with its feature.

#include "engine/objects/Component.h"

class ResearchIsoRef : public engine::Component {};
