#pragma once
// The depot's scene references. // Placeholder until its feature lands in this issue.

#include "engine/objects/Component.h"

class ShippingDepotIsoRef : public engine::Component {};
