#pragma once
// One log of the calls that reach features whose real body comes later: each such body
// appends "Class.Operation" here, so tests can read the order in which the game reached
// them. Main thread only; cleared by tests and by Configs::ResetStatics.

#include <string>
#include <vector>

class StandInCalls {
 public:
  static void Record(std::string call) { Calls().push_back(std::move(call)); }
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static void Clear() { Calls().clear(); }
};
