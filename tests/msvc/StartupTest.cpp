// The start-up and the end of a module as the runtime's entry points run them, and what the
// runtime does for compiled code: the statics, DllMain and atexit in order, thread-safe
// function-local statics, operator new's exception across DLLs, and the stack cookie's check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <new>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "host/application/PlugInModule.h"

namespace {

std::string Beside(const std::string& file) { return host::ExecutableDirectory() + file; }

std::string Events() {
  char buffer[512] = "";
  GetEnvironmentVariableA("CONDUIT_STARTUP_EVENTS", buffer, sizeof buffer);
  return buffer;
}

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    SetEnvironmentVariableA("CONDUIT_STARTUP_EVENTS", nullptr);
    module_ = LoadLibraryA(Beside("startup_module.dll").c_str());
    ASSERT_NE(module_, nullptr) << GetLastError();
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  template <class Function>
  Function* Export(const char* name) {
    return reinterpret_cast<Function*>(GetProcAddress(module_, name));
  }

  HMODULE module_ = nullptr;
};

TEST_F(Startup, RunsTheStaticsThenDllMainAndAtTheEndTheReverse) {
  EXPECT_EQ(Events(), "make first, make second, attach");
  FreeLibrary(module_);
  module_ = nullptr;
  EXPECT_EQ(Events(),
            "make first, make second, attach, detach, atexit, destroy second, destroy first");
}

TEST_F(Startup, InitialisesAFunctionLocalStaticOnceAmongThreads) {
  const auto initializations = Export<int()>("InitializationsOfAStatic");
  ASSERT_NE(initializations, nullptr);
  std::vector<int> seen(8);
  std::vector<std::thread> threads;
  for (int& count : seen) threads.emplace_back([&] { count = initializations(); });
  for (std::thread& thread : threads) thread.join();
  EXPECT_THAT(seen, ::testing::Each(1));
}

TEST_F(Startup, OperatorNewThrowsBadAllocThroughTheModule) {
  const auto allocate = Export<void*()>("AllocateTooMuch");
  ASSERT_NE(allocate, nullptr);
  EXPECT_THROW(allocate(), std::bad_alloc);
}

// Waits on atomics, which std::jthread's stop tokens build on, come from the stand-ins of the
// library's static part: a notify wakes a waiter, and a stop request ends a stop-aware wait.
TEST(AtomicWait, WakesTheWaiterAtANotifyAndAStopRequest) {
  std::atomic<int> step{0};
  std::thread waiter([&] {
    step.wait(0);
    step.store(2);
    step.notify_all();
  });
  step.store(1);
  step.notify_one();
  step.wait(1);
  waiter.join();
  EXPECT_EQ(step.load(), 2);

  std::atomic<bool> stopped{false};
  {
    std::jthread worker([&](std::stop_token stop) {
      while (!stop.stop_requested()) std::this_thread::yield();
      stopped = true;
    });
  }  // the destructor asks it to stop, and joins it
  EXPECT_TRUE(stopped);
}

TEST(StackCookie, EndsAProgramThatOverrunsABufferOnItsStack) {
  std::string command = "\"" + Beside("overruns_its_stack.exe") + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process))
      << GetLastError();
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(code, static_cast<DWORD>(STATUS_STACK_BUFFER_OVERRUN));
}

}  // namespace
