#pragma once
// Research models put straight into a research list, for features that read research.

#include <memory>
#include <vector>

#include "game/progression/ResearchController.h"

namespace test_support {

// The models under ids 1, 2, ... in the order given, replacing what the list held.
inline void SetResearch(ResearchController::ModelTable& list, const std::vector<std::shared_ptr<ResearchModel>>& models) {
  list.Clear();
  for (const auto& model : models) list.Set(int(list.Size()) + 1, model);
}

// One more model, under the next id.
inline void AddResearch(ResearchController::ModelTable& list, std::shared_ptr<ResearchModel> model) {
  list.Set(int(list.Size()) + 1, std::move(model));
}

}  // namespace test_support
