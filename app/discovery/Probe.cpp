#include "discovery/Probe.h"

#include <exception>
#include <memory>

#include "discovery/ProbeChannel.h"
#include "discovery/ProbeProtocol.h"
#include "host/InterfacePtr.h"
#include "host/application/PlugInModule.h"
#include "host/application/ScopedSession.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace app {
namespace {

#if defined(_WIN32)
// No error box and no debugger for a module that crashes the probe: the process ends at once
// with the exception's code, which the parent reports.
LONG WINAPI EndOnUnhandledException(EXCEPTION_POINTERS* exception) {
  TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}
#endif

// Probes one module; it is unloaded again when this returns.
ProbeAnswer ProbeInThisProcess(const std::string& module) {
  ProbeAnswer answer;
  const auto refuse = [&](std::string reason) {
    answer.error = std::move(reason);
    return answer;
  };
  std::string error;
  const std::unique_ptr<host::PlugInModule> loaded = host::PlugInModule::Open(module, error);
  if (!loaded) return refuse(WhyNotLoaded(module, error));
  IPlugIn* plugIn = loaded->GetPlugIn();
  if (!plugIn) return refuse("its GetPlugIn answered nil");
  {
    // Ended before the module is unloaded.
    const host::ScopedSession session;
    plugIn->SetPlugInID(1);
    if (!plugIn->Startup()) return refuse("its Startup answered false");
    plugIn->RegisterImplementations(1);
    for (const host::Registration& registration : session.GetObjectModel().GetRegistrations()) {
      answer.implementations.push_back(registration.implementation);
    }
    plugIn->Shutdown();
  }
  if (answer.implementations.empty()) return refuse("it registers no implementation");
  return answer;
}

ProbeAnswer ProbeCatching(const std::string& module) {
  try {
    return ProbeInThisProcess(module);
  } catch (const std::exception& fault) {
    return {0, {}, std::string("it threw an exception into the host: ") + fault.what()};
  } catch (...) {
    return {0, {}, "it threw an exception into the host"};
  }
}

}  // namespace

std::string WhyNotLoaded(const std::string& module, std::string error) {
  // Whoever reports it names the file; the reason is what is left.
  const std::string prefix = "cannot load plug-in " + module + ": ";
  if (error.starts_with(prefix)) error.erase(0, prefix.size());
  return error == "it does not export GetPlugIn" ? error : "it cannot be loaded: " + error;
}

int RunProbe() {
#if defined(_WIN32)
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(&EndOnUnhandledException);
#endif
  ProbeChannel channel;
  std::string module;
  for (std::size_t index = 0; channel.NextModule(module); ++index) {
    ProbeAnswer answer = ProbeCatching(module);
    answer.module = index;
    channel.Answer(AnswerLine(answer));
  }
  return 0;
}

}  // namespace app
