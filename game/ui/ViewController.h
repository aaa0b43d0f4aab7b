#pragma once
// The view stack. For now only what the shared utilities call: removing the top view, which
// does nothing until the stack itself arrives with the UI shell.

class ViewController {
 public:
  static ViewController& Instance();
  void RemoveView();
};
