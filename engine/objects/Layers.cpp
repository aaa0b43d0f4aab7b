/*
 * Keeps one table of 32 layer names and scans it to turn names into layer numbers and bit masks.
 */
#include "engine/objects/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount> MakeBuiltInNames() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

// Built on the first call, so it is ready whichever static initialiser asks first.
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = MakeBuiltInNames();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them, layer 3 in the built-in table.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[std::size_t(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[std::size_t(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warningf("LayerMask::GetMask: no layer is named \"{}\"", name);
      continue;
    }
    // The unsigned shift lets layer 31 use the top bit; "Default" and "UI" give 1 | 32 = 33.
    mask |= 1u << layer;
  }
  return int(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Errorf("LayerMask::SetLayerName: layer {} is outside 0 to {}", layer, kLayerCount - 1);
    return false;
  }
  Names()[std::size_t(layer)] = std::move(name);
  return true;
}

void LayerMask::ResetNames() { Names() = MakeBuiltInNames(); }

}  // namespace engine
