#pragma once
// One log of the calls that reach features whose real body comes later: each such body
// appends "Class.Operation" here, so tests can read the order in which the game reached
// them. Main thread only; cleared by tests and by Configs::ResetStatics.
//
// The log keeps the latest calls only: the save of each second of play reaches several
// stand-ins, and a log that grew for as long as the game runs would spread its entries
// through the heap and slow every frame (by a tenth on the busy farm's benchmark, where a
// few hundred entries cost next to nothing).

#include <cstddef>
#include <string>
#include <vector>

class StandInCalls {
 public:
  // Once the log holds twice this many calls, the older ones go.
  static constexpr std::size_t kKept = 256;

  static void Record(std::string call) {
    std::vector<std::string>& calls = Calls();
    if (calls.size() >= 2 * kKept) calls.erase(calls.begin(), calls.end() - kKept);
    calls.push_back(std::move(call));
  }
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static void Clear() { Calls().clear(); }
};
