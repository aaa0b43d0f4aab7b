#pragma once
// Raised with a label whose text has changed.

#include "engine/core/Event.h"

namespace engine::ui {
class Text;
}

class OnTextChanged : public engine::Event<engine::ui::Text*> {};
