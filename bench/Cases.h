#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Meter.h"

namespace conduit::bench {

// One side of a comparison: the module, its floor, or a peer, run on one size. The sides of a
// group give the same answers (and, for the broker, make the same calls); the first side of a
// group is the module, and every other side's figures are set beside it.
struct Case {
  std::string group;  // what is measured, with its size: "Process, last accepting/64"
  std::string side;   // "module", "floor", "xerces-c", "libxml2", "std::map"
  // Runs the side: sets up, calls meter.Repeat once, tears down.
  std::function<void(Meter& meter)> run;
  // Under callgrind the side makes the script's number of calls divided by this, so that the
  // broker's long lists run a few calls only: every call of theirs counts the same.
  int callgrindWeight = 1;
};

std::vector<Case>& AllCases();

// Adds the cases of one family; each family's file defines one.
struct CaseFamily {
  explicit CaseFamily(void (*add)(std::vector<Case>& cases)) { add(AllCases()); }
};

}  // namespace conduit::bench
