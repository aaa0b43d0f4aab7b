#include "game/ui/ViewController.h"

ViewController& ViewController::Instance() {
  static ViewController instance;
  return instance;
}

void ViewController::RemoveView() {}
