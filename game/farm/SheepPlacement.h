#pragma once
// The side a sheep spawns on.

enum class SheepPlacement : int {
  k_Left = 0,
  k_Center = 1,
  k_Right = 2,
};
