#include "scaffold/NextSteps.h"

#include "discovery/PathText.h"
#include "scaffold/ShellQuote.h"

namespace app {

namespace fs = std::filesystem;

std::vector<std::string> NextSteps(const std::string& name, const std::string& target,
                                   const SdkLocation& sdk) {
  const std::string host = ShellWord(PathToUtf8(sdk.host));
  const std::string plugins = fs::path("build/plugins").make_preferred().string();
  const std::string module = (fs::path(plugins) / (target + sdk.moduleSuffix)).string();
  const std::string sample = "sample." + name;
  // The validator at its highest strictness, with the sample so that it reaches the provider's
  // work as well as its test.
  return {"cmake --workflow --preset default",
          host + " validate --strictness 10 --sample " + sample + " " + module,
          host + " --plugins " + plugins + " --trace " + sample};
}

}  // namespace app
