#include "game/offers/WeightedRowPick.h"

#include <cmath>

#include "engine/core/Random.h"

namespace {
float Share(float weight) { return std::isfinite(weight) && weight > 0 ? weight : 0.0f; }

float Total(std::span<const float> weights) {
  float total = 0;
  for (float w : weights) total += Share(w);
  return total;
}
}  // namespace

std::optional<std::size_t> PickWeightedRow(std::span<const float> weights, float t) {
  const float total = Total(weights);
  if (!(total > 0) || !(t >= 0) || t >= total) return std::nullopt;
  float running = 0;
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (Share(weights[i]) <= 0) continue;
    running += Share(weights[i]);
    last = i;
    if (t < running) return i;
  }
  return last;  // rounding in the running sum: t is below the total, so the last weighted row
}

std::optional<std::size_t> DrawWeightedRow(std::span<const float> weights) {
  const float total = Total(weights);
  if (!(total > 0)) return std::nullopt;
  float t = engine::Random::Range(0.0f, total);
  if (t >= total) t = std::nextafter(total, 0.0f);  // the source includes its upper end
  return PickWeightedRow(weights, t);
}
