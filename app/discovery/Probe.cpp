#include "discovery/Probe.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>

#include "discovery/ChildProcess.h"
#include "discovery/PathText.h"
#include "discovery/PlugInMetadata.h"
#include "host/InterfacePtr.h"
#include "host/application/PlugInModule.h"
#include "host/application/ScopedSession.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace app {
namespace {

using Json = nlohmann::json;

// The line of the child's output that carries the answer; a module may print lines of its own.
constexpr std::string_view kAnswerTag = "conduit-probe: ";

int Answer(const Json& answer) {
  const std::string line = std::string(kAnswerTag) + answer.dump() + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  return answer.contains("error") ? 1 : 0;
}

int Refuse(const std::string& reason) { return Answer({{"error", reason}}); }

// "2 s", "1.5 s".
std::string Seconds(std::chrono::milliseconds time) {
  char text[32];
  if (time.count() % 1000 == 0) {
    std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(time.count() / 1000));
  } else {
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(time.count()) / 1000.0);
  }
  return text;
}

#if defined(_WIN32)
// No error box and no debugger for a module that crashes the probe: the process ends at once
// with the exception's code, which the parent reports.
LONG WINAPI EndOnUnhandledException(EXCEPTION_POINTERS* exception) {
  TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}
#endif

}  // namespace

std::string WhyNotLoaded(const std::string& module, std::string error) {
  // Whoever reports it names the file; the reason is what is left.
  const std::string prefix = "cannot load plug-in " + module + ": ";
  if (error.starts_with(prefix)) error.erase(0, prefix.size());
  return error == "it does not export GetPlugIn" ? error : "it cannot be loaded: " + error;
}

namespace {

int ProbeInThisProcess(const std::string& module) {
  std::string error;
  const auto loaded = host::PlugInModule::Open(module, error);
  if (!loaded) return Refuse(WhyNotLoaded(module, error));
  IPlugIn* plugIn = loaded->GetPlugIn();
  if (!plugIn) return Refuse("its GetPlugIn answered nil");

  Json implementations = Json::array();
  {
    // Ended before the module is unloaded.
    const host::ScopedSession session;
    plugIn->SetPlugInID(1);
    if (!plugIn->Startup()) return Refuse("its Startup answered false");
    plugIn->RegisterImplementations(1);
    for (const host::Registration& registration : session.GetObjectModel().GetRegistrations()) {
      implementations.push_back(HexID(registration.implementation));
    }
    plugIn->Shutdown();
  }
  if (implementations.empty()) return Refuse("it registers no implementation");
  return Answer({{"implementations", implementations}});
}

}  // namespace

int RunProbe(const std::string& module) {
#if defined(_WIN32)
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(&EndOnUnhandledException);
#endif
  try {
    return ProbeInThisProcess(module);
  } catch (const std::exception& fault) {
    return Refuse(std::string("it threw an exception into the host: ") + fault.what());
  } catch (...) {
    return Refuse("it threw an exception into the host");
  }
}

ProbeResult ProbeInChildProcess(const std::filesystem::path& program, const std::string& module,
                                std::chrono::milliseconds limit) {
  ProbeResult result;
  const ChildOutcome outcome =
      RunChild({PathToUtf8(program), {"--probe", module}, limit, false, {}});
  switch (outcome.ending) {
    case ChildOutcome::Ending::kNotStarted:
      result.reason = "it could not be probed: " + outcome.reason;
      return result;
    case ChildOutcome::Ending::kTimedOut:
      result.reason = "it did not answer the probe within " + Seconds(limit);
      return result;
    case ChildOutcome::Ending::kCrashed:
      result.reason = "it crashed the probe: " + DescribeCrash(outcome.code);
      return result;
    case ChildOutcome::Ending::kExited:
      break;
  }

  const std::size_t tag = outcome.output.rfind(kAnswerTag);
  Json answer;
  if (tag != std::string::npos) {
    const std::size_t start = tag + kAnswerTag.size();
    answer = Json::parse(outcome.output.substr(start, outcome.output.find('\n', start) - start),
                         nullptr, false);
  }
  if (!answer.is_object()) {
    result.reason = "the probe ended with exit status " + std::to_string(outcome.code) +
                    " before it answered (the module ended it)";
    return result;
  }
  if (answer.contains("error") && answer["error"].is_string()) {
    result.reason = answer["error"].get<std::string>();
    return result;
  }
  if (answer.contains("implementations") && answer["implementations"].is_array()) {
    for (const Json& id : answer["implementations"]) {
      const auto parsed = id.is_string() ? ParseID(id.get<std::string>()) : std::nullopt;
      if (!parsed) break;
      result.implementations.push_back(*parsed);
    }
  }
  result.good = outcome.code == 0 && !result.implementations.empty();
  if (!result.good) result.reason = "the probe's answer cannot be read";
  return result;
}

}  // namespace app
