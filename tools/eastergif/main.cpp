// marrowby_eastergif FILE: writes the Easter greeting card as the GIF FILE.

#include <cstdio>
#include <exception>

#include "tools/eastergif/EasterGif.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  try {
    eastergif::WriteCard(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "marrowby_eastergif: %s\n", e.what());
    return 1;
  }
  return 0;
}
