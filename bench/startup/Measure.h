#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace conduit::bench {

// One run of a program to its end, as a user's shell would start it.
struct Measured {
  int status = -1;  // the exit status; -1 when it did not exit
  std::chrono::duration<double> wall{};
  long peakKilobytes = 0;  // its peak resident set
  std::string output;      // its standard output
  std::string errors;      // its standard error
};

Measured Run(const std::string& program, const std::vector<std::string>& arguments);

// The median of `values`, which must not be empty.
double Median(std::vector<double> values);

}  // namespace conduit::bench
