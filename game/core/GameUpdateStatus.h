#pragma once
// The result of the version gate.

enum class GameUpdateStatus : int { Latest = 0, SuggestUpdate = 1, ForceUpdate = 2 };
