/*
 * Switches a cell between its two layouts, skipping unset objects; `researchId`, which IsTier
 * reads, stays unchanged.
 */
#include "game/progression/ResearchItemRefs.h"

void ResearchItemRefs::EnableTier() {
  if (auto* o = tierObject.Get()) o->SetActive(true);
  if (auto* o = normalObject.Get()) o->SetActive(false);
}

void ResearchItemRefs::DisableTier() {
  if (auto* o = tierObject.Get()) o->SetActive(false);
  if (auto* o = normalObject.Get()) o->SetActive(true);
}
