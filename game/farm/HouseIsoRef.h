#pragma once
// The houses' scene references. // Placeholder until its feature lands in this issue.

#include "engine/objects/Component.h"

class HouseIsoRef : public engine::Component {};
