// A DLL that tells, in the environment of its process, what its start-up and its end ran and in
// which order; and that has a function-local static, and an allocation that fails.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// The environment outlives the DLL, so that the test reads what its end did.
void Record(const std::string& event) {
  char buffer[512] = "";
  GetEnvironmentVariableA("CONDUIT_STARTUP_EVENTS", buffer, sizeof buffer);
  std::string events = buffer;
  if (!events.empty()) events += ", ";
  events += event;
  SetEnvironmentVariableA("CONDUIT_STARTUP_EVENTS", events.c_str());
}

struct Announced {
  explicit Announced(const char* name) : name_(name) { Record(std::string("make ") + name_); }
  ~Announced() { Record(std::string("destroy ") + name_); }
  const char* name_;
};

Announced gFirst("first");
Announced gSecond("second");
const int gAtExit = std::atexit([] { Record("atexit"); });

int gInitializations = 0;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Record("attach");
  if (reason == DLL_PROCESS_DETACH) Record("detach");
  return TRUE;
}

// How many times its static was initialised, however many threads ask at once.
extern "C" __declspec(dllexport) int InitializationsOfAStatic() {
  static const int value = [] {
    Sleep(20);  // long enough for the other threads to arrive
    return ++gInitializations;
  }();
  return value + gInitializations - 1;
}

// More than any heap has: operator new throws, out of the DLL.
extern "C" __declspec(dllexport) void* AllocateTooMuch() {
  return ::operator new(static_cast<std::size_t>(-1) / 2);
}
