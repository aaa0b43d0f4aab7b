#pragma once
// Marks a silo's scene object.

#include "engine/objects/Component.h"

class Silo : public engine::Component {};
