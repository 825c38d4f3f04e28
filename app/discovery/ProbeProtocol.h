#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Types.h"

namespace app {

// How the host and its probe child (`conduit-host --probe`) talk. The host writes the modules to
// probe on the child's standard input, each path in UTF-8 ended by a NUL (no path holds one),
// and closes it after the last. The child probes them in that order and answers each, once it is
// unloaded again, with one line on its standard output, written through at once: so when the
// child dies, the lines it wrote tell which modules it finished, and the first module without a
// line is the one it died in. Before any module loads the child takes its standard input and
// output for itself (ProbeChannel), so nothing a module reads or prints reaches them.
inline constexpr std::string_view kAnswerTag = "conduit-probe: ";
inline constexpr char kModuleEnd = '\0';

// One module's answer: its place in the list (from 0), and the implementations it registered
// or why it is not good.
struct ProbeAnswer {
  std::size_t module = 0;
  std::vector<ImplementationID> implementations;
  std::optional<std::string> error;
};

// The line of an answer, its line end included.
std::string AnswerLine(const ProbeAnswer& answer);

// Takes the answers from the start of `output`, line by line, and leaves in it what is not yet
// a whole line. A whole line that is no answer comes back as nothing, so that the caller can
// tell it from the end.
struct ReadAnswer {
  bool whole = false;  // a whole line was taken
  std::optional<ProbeAnswer> answer;
};
ReadAnswer TakeAnswer(std::string& output);

}  // namespace app
