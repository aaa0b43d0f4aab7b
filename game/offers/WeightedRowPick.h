#pragma once
// The weighted walk shared by the reward offers: t is drawn in [0, sum of the weights) and
// the first row whose running sum exceeds t is picked, so a table with a positive total
// always yields a row. Negative or non-finite weights count as 0.

#include <cstddef>
#include <optional>
#include <span>

// The row picked for a given t (no row when the total is not positive or t is outside
// [0, total)).
std::optional<std::size_t> PickWeightedRow(std::span<const float> weights, float t);
// Draws t on the engine's random source and picks a row.
std::optional<std::size_t> DrawWeightedRow(std::span<const float> weights);
