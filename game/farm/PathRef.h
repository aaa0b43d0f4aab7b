#pragma once
// The lanes of the running sheep. // Placeholder until its feature lands in this issue.

#include "engine/objects/Component.h"

class PathRef : public engine::Component {};
