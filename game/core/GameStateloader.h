#pragma once
// Reads the initial game state from the built-in text resource "Files/gameState" at every
// game load, before the data tables. The text follows the data tables' line and cell rules;
// only the "[INITIAL GAMESTATE]" section is read: rows of id, name (not read), value.

#include <span>
#include <string_view>

#include "game/core/GameState.h"

class GameStateloader {
 public:
  GameStateloader() = delete;

  static constexpr const char* kResourceName = "Files/gameState";
  static constexpr const char* kSectionName = "[INITIAL GAMESTATE]";

  // Builds a new state from the resource and stores it in GameController's gameState. A
  // missing resource is logged as an error and leaves gameState as it was (the zero state a
  // game load starts with). A row that does not parse throws engine::FormatError.
  static void LoadDefaultGameState();
  // The state a text gives, by the same rules (the resource's reader; tests and checks).
  static GameState ParseGameState(std::string_view text);
  // Sets the one field that the row's id (cell 0) names from cell 2; ids outside 1 to 34
  // change nothing, and a later row of an id overwrites an earlier one. A value that is not
  // a finite number, or is zero or negative for a field that needs it above zero (or
  // negative for one that needs it at least zero), throws engine::FormatError naming the id,
  // the cell and the text.
  static void LoadInitialGameState(std::span<const std::string_view> elements, GameState& gameState);
};
