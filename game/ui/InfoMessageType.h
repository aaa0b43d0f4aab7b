#pragma once
// The kinds of message dialog: they set the icon colour, the single button's text and
// whether closing the dialog quits the game.

enum class InfoMessageType {
  NONE = 0,
  Exception = 1,  // red icon, "Quit"; closing quits
  Error = 2,      // red icon, "Quit"; closing closes
  Warning = 3,    // yellow icon
  Log = 4,
  Quit = 5,       // closing quits
};
