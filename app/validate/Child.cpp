// The child process that validates one module: the checks of the strictness, in order, each
// told to the parent before it starts.
#include <chrono>

#include "validate/Checks.h"
#include "validate/Validate.h"

#include <csignal>
#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define CONDUIT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define CONDUIT_SANITIZED 1
#endif
#endif
#if defined(CONDUIT_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#endif

namespace app::validate {
namespace {

#if defined(_WIN32)
// No error box for a plug-in that crashes: the process ends at once with the exception's code,
// which the parent reports, after telling the call it was in.
LONG WINAPI EndOnUnhandledException(EXCEPTION_POINTERS* exception) {
  Protocol::TellLastStep();
  TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}
#endif

// Tells the call that was running, then dies of the signal as it would have.
extern "C" void TellAndDie(int signal) {
  Protocol::TellLastStep();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void TellTheLastStepWhenDying() {
#if defined(_WIN32)
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(&EndOnUnhandledException);
  for (const int signal : {SIGABRT}) std::signal(signal, &TellAndDie);
#else
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) {
    std::signal(signal, &TellAndDie);
  }
#endif
  // A plug-in that calls exit.
  std::atexit([] { Protocol::TellLastStep(); });
#if defined(CONDUIT_SANITIZED)
  // A sanitizer reports a crash itself and ends the process without exit handlers.
  __sanitizer_set_death_callback([] { Protocol::TellLastStep(); });
#endif
}

bool Runs(const ValidateLine& line, const std::string& check, int level) {
  return line.strictness >= level && (line.only.empty() || line.only == check);
}

}  // namespace

int RunValidationChild(const ValidateLine& line) {
  TellTheLastStepWhenDying();
  Protocol protocol;
  Watchdog watchdog(protocol,
                    std::chrono::milliseconds(static_cast<long long>(line.callSeconds * 1000.0)));
  const bool loading = Runs(line, "loading", kLoadingLevel);
  const LedgerMark beforeLoading;
  {
    Bench bench(line, protocol, watchdog);
    // The module must load for any check; what keeps it from loading is a finding of loading.
    protocol.Start("loading", "");
    if (bench.Load(loading)) {
      if (loading) CheckLoading(bench);
      for (const ClassMetadata& type : bench.Metadata().classes) {
        const bool provider = type.role == Role::kProvider;
        if (!provider && type.role != Role::kSupplier) continue;
        for (const ClassCheck& check : ClassChecks()) {
          if (!(provider ? check.providers : check.suppliers) ||
              !Runs(line, check.name, check.level)) {
            continue;
          }
          protocol.Start(check.name, DescribeClass(type));
          check.run(bench, type);
        }
      }
    }
    protocol.Start("loading", "");
    if (loading) {
      CheckUnloading(bench, beforeLoading);
    } else {
      bench.Unload();
    }
  }
  protocol.End();
  return 0;
}

}  // namespace app::validate
