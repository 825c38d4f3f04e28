#pragma once

#include <string>

namespace app {

// `text` as one word of a command line that a user pastes into the platform's shell: as it is
// when it holds nothing the shell reads, else quoted (POSIX single quotes; on Windows double
// quotes).
std::string ShellWord(const std::string& text);

}  // namespace app
