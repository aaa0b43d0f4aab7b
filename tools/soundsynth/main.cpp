// marrowby_soundsynth FOLDER: writes every game sound as FOLDER/<name>.wav.

#include <cstdio>
#include <exception>

#include "tools/soundsynth/SoundSynth.h"

// Passes its one argument to WriteAll and turns the outcome into exit status 0, 1 or 2.
int main(int argc, char** argv) {
  // argc counts the program name too, so one folder gives 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    soundsynth::WriteAll(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "marrowby_soundsynth: %s\n", e.what());
    return 1;
  }
  return 0;
}
