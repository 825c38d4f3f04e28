#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace app {

struct ChildRequest {
  std::string program;
  std::vector<std::string> arguments;
  // Zero waits for as long as the child runs; past a non-zero limit the child is killed.
  std::chrono::milliseconds limit{0};
  // The child's standard error goes with its output when set, and is discarded otherwise.
  bool keepErrors = false;
  // What the child reads on its standard input; it reads nothing when this is empty.
  std::string input;
};

struct ChildOutcome {
  enum class Ending {
    kExited,      // code: its exit status
    kCrashed,     // code: the signal (Linux) or the exception code (Windows)
    kTimedOut,    // killed at the limit
    kNotStarted,  // reason: why
  };
  Ending ending = Ending::kNotStarted;
  unsigned code = 0;
  std::string output;  // what it wrote to its standard output, read to its end
  std::string reason;
};

// Runs a program in a child process, feeds it its input, and reads its output until it ends or
// the limit passes. Nothing that the child does can end this process.
ChildOutcome RunChild(const ChildRequest& request);

// "signal 11 (SIGSEGV, Segmentation fault)" or "exception 0xC0000005", for messages.
std::string DescribeCrash(unsigned code);

}  // namespace app
