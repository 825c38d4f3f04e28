#pragma once

#include <string>
#include <vector>

namespace app {

// The environment variable through which the application hands the user's --option values to
// the plug-ins: one "provider.name=value" a line. docs/app.md holds the contract.
inline constexpr const char* kOptionsVariable = "CONDUIT_OPTIONS";

// What is wrong with one --option value, empty when nothing is. The form is
// provider.name=value: the provider's name ends at the first ".", the option's at the first "="
// after it; neither is empty, the provider's holds no "=", and no part holds a line break. The
// value may be empty and may hold "." and "=".
std::string CheckOptionPair(const std::string& pair);

// Puts `pairs` into this process's CONDUIT_OPTIONS, one a line (joined by line feeds) after the
// lines it holds already, so that a later value of the same option wins. Nothing changes without
// pairs. False, with the reason, when the environment cannot take it.
bool PutOptionsInEnvironment(const std::vector<std::string>& pairs, std::string& reason);

}  // namespace app
