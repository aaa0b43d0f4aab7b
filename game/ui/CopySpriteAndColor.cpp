/*
 * Awake fills an empty me from its own object; Update then copies from target, and skips the frame
 * while either image is missing.
 */
#include "game/ui/CopySpriteAndColor.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"

void CopySpriteAndColor::Awake() {
  if (!me) me = GetComponent<engine::ui::Image>();
}

void CopySpriteAndColor::Update() {
  const engine::ui::Image* from = target.Get();
  engine::ui::Image* to = me.Get();
  if (!from || !to) return;
  to->SetSprite(from->sprite());
  to->SetColor(from->color());
}
