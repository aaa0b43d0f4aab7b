#include "game/ui/DogRateUsBark.h"

void DogRateUsBark::OnEnable() {
  engine::Animation* player = anim.Get();
  if (!player) return;
  // The resting clip loops, so a dialog shown again would queue behind it for ever: each
  // showing starts the dog from standing.
  player->Stop();
  player->PlayQueued(kLieDownClip);
  player->PlayQueued(kRestClip);
}
