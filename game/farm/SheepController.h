#pragma once
// One running sheep. // Placeholder until its feature lands in this issue.

#include "engine/objects/Component.h"

class SheepController : public engine::Component {};
