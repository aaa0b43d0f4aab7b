#pragma once
// The colours that several scenes share, so that a wood or a button orange looks the same
// wherever it is built.

#include "engine/core/Color.h"

namespace palette {

inline constexpr engine::Color kWood(0.55f, 0.38f, 0.22f, 1.0f);
inline constexpr engine::Color kRoof(0.72f, 0.25f, 0.20f, 1.0f);  // red barn roofs
inline constexpr engine::Color kOrange(0.93f, 0.58f, 0.20f, 1.0f);  // buy buttons
inline constexpr engine::Color kWool(0.97f, 0.96f, 0.92f, 1.0f);
inline constexpr engine::Color kWheel(0.18f, 0.18f, 0.20f, 1.0f);
inline constexpr engine::Color kVan(0.95f, 0.82f, 0.30f, 1.0f);

}  // namespace palette
