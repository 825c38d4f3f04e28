/*
 * Checks a project name against the naming rule and turns a good one into the stem of a class
 * name.
 */
#include "scaffold/ProjectName.h"

namespace app {
namespace {

constexpr std::size_t kLongestName = 40;

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ProjectNameProblem(std::string_view name) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  // Must come before front() and back(), which are undefined on an empty view.
  if (name.empty()) return "the name is empty: it must be " + std::string(kProjectNameRule);
  bool good = name.size() <= kLongestName && IsLower(name.front()) && name.back() != '-';
  for (std::size_t i = 0; good && i < name.size(); ++i) {
    const char c = name[i];
    // name[i - 1] is not reached at i = 0, because the first character is already known to be a
    // letter. csv--dialect fails at its second hyphen.
    good = IsLower(c) || IsDigit(c) || (c == '-' && name[i - 1] != '-');
  }
  if (good) return {};
  return "the name " + quoted + " is not allowed: a name is " + std::string(kProjectNameRule);
}

std::string ClassStem(std::string_view name) {
  std::string stem;
  bool startOfPart = true;
  for (const char c : name) {
    if (c == '-') {
      startOfPart = true;
      continue;
    }
    stem += startOfPart && IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
    startOfPart = false;
  }
  return stem;
}

}  // namespace app
