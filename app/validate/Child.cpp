// The child process that validates one module: the checks of the strictness, in order, each
// told to the parent before it starts.
#include <chrono>

#include "host/application/Ledger.h"
#include "host/application/Quarantine.h"
#include "validate/Checks.h"
#include "validate/LiveObjects.h"
#include "validate/Sanitized.h"
#include "validate/Threads.h"
#include "validate/Validate.h"

#include <csignal>
#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#endif
#if defined(CONDUIT_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#if !defined(_WIN32)
#include <dlfcn.h>
#endif
#endif

namespace app::validate {
namespace {

// How many freed blocks and objects the host keeps, so that a stale call through a pointer to
// one is named: enough for the objects of a few calls of the random run.
constexpr std::size_t kKeptFreed = 16384;
// The status of a child that a stale call ended; the parent reads the finding, not the status.
constexpr int kEndedByStaleCall = 5;

Protocol* gProtocol = nullptr;

const char* SlotName(int slot) {
  switch (slot) {
    case 0:
      return "QueryInterface";
    case 1:
      return "AddRef";
    case 2:
      return "Release";
    default:
      return nullptr;
  }
}

// A virtual call through a pointer into memory that the host freed: what it was, and the call
// that handed it out, when the validator knows.
void ReportStaleCall(const void* first, const void* second, int slot) {
  std::string what = LiveObjects::DescribeDead(first);
  if (what.empty()) what = LiveObjects::DescribeDead(second);
  if (what.empty()) what = "memory that the host had freed";
  const char* name = SlotName(slot);
  const std::string call =
      name ? std::string(name) : "function " + std::to_string(slot) + " of the virtual table";
  const std::string& step = gProtocol->CurrentStep();
  gProtocol->ReportFinal((step.empty() ? std::string("the plug-in") : step) + " called " + call +
                         " of an object already destroyed: " + what +
                         ". A plug-in that keeps an object keeps a reference of its own");
  Protocol::EndNow(kEndedByStaleCall);
}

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
  Threads::MarkMain();
#if defined(_WIN32)
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(&EndOnUnhandledException);
  // Room on the stack for the filter after a stack overflow.
  ULONG guarantee = 64 * 1024;
  SetThreadStackGuarantee(&guarantee);
  for (const int signal : {SIGABRT}) std::signal(signal, &TellAndDie);
#else
  // A stack of its own for the handler, which a stack overflow would leave no room for.
  static char alternate[64 * 1024];
  stack_t stack{};
  stack.ss_sp = alternate;
  stack.ss_size = sizeof alternate;
  sigaltstack(&stack, nullptr);
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) {
    struct sigaction action {};
    action.sa_handler = &TellAndDie;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
#endif
  // A plug-in that calls exit.
  std::atexit([] { Protocol::TellLastStep(); });
#if defined(CONDUIT_SANITIZED)
  // A sanitizer reports a crash itself and ends the process without exit handlers.
  __sanitizer_set_death_callback([] { Protocol::TellLastStep(); });
#if !defined(_WIN32)
  // GCC's UndefinedBehaviorSanitizer is a runtime of its own beside AddressSanitizer's, with its
  // own callbacks: the one above reaches the first of them alone.
  if (void* runtime = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
    using SetCallback = void (*)(void (*)());
    if (auto set =
            reinterpret_cast<SetCallback>(dlsym(runtime, "__sanitizer_set_death_callback"))) {
      set([] { Protocol::TellLastStep(); });
    }
  }
#endif
#endif
}

bool Runs(const ValidateLine& line, const std::string& check, int level) {
  return line.strictness >= level && (line.only.empty() || line.only == check);
}

}  // namespace

int RunValidationChild(const ValidateLine& line) {
  TellTheLastStepWhenDying();
  Protocol protocol;
  gProtocol = &protocol;
  // Liveness from the ledger, and stale calls named rather than let loose on freed memory.
  host::Ledger::TrackObjects(true);
  host::Quarantine::Start(kKeptFreed, &ReportStaleCall);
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
        if ((!provider && type.role != Role::kSupplier) || !bench.Usable(type)) continue;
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
