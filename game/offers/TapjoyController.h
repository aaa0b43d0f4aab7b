#pragma once
// The shop view's reference to the survey service's offer wall; there is no service, so it
// holds nothing.

#include "engine/objects/Component.h"

class TapjoyController : public engine::Component {};
