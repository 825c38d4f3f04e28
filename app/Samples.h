#pragma once

#include <string>
#include <vector>

namespace app {

struct SampleSource {
  std::string name;
  std::string bytes;
};

// The sources that the application routes when it is given no files: one for each sample
// provider, and one that only the catch-all provider takes.
const std::vector<SampleSource>& BuiltInSamples();

}  // namespace app
