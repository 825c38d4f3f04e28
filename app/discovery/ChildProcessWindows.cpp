#if defined(_WIN32)

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "discovery/ChildPlumbing.h"
#include "discovery/ChildProcess.h"
#include "discovery/WideText.h"

namespace app {

using plumbing::ErrorText;
using plumbing::Handle;
using plumbing::QuoteArgument;
using plumbing::StartingLock;

ChildOutcome RunChild(const ChildRequest& request) {
  ChildOutcome outcome;
  // The inheritable ends live only while the lock is held (ChildPlumbing.h).
  std::unique_lock<std::mutex> starting(StartingLock());
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle readEnd, writeEnd;
  if (!CreatePipe(readEnd.Receive(), writeEnd.Receive(), &inheritable, 0) ||
      !SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0)) {
    outcome.reason = "no pipe: " + ErrorText(GetLastError());
    return outcome;
  }
  Handle nothing(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0,
                             nullptr));
  Handle inputRead, inputWrite;
  if (!request.input.empty() &&
      (!CreatePipe(inputRead.Receive(), inputWrite.Receive(), &inheritable, 0) ||
       !SetHandleInformation(inputWrite.get(), HANDLE_FLAG_INHERIT, 0))) {
    outcome.reason = "no pipe: " + ErrorText(GetLastError());
    return outcome;
  }

  std::wstring commandLine = QuoteArgument(Widen(request.program));
  for (const std::string& argument : request.arguments)
    commandLine += L" " + QuoteArgument(Widen(argument));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = request.input.empty() ? nothing.get() : inputRead.get();
  startup.hStdOutput = writeEnd.get();
  startup.hStdError = request.keepErrors ? writeEnd.get() : nothing.get();
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(Widen(request.program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
    outcome.reason = request.program + ": cannot start it (" + ErrorText(GetLastError()) + ")";
    return outcome;
  }
  const Handle process(started.hProcess);
  const Handle thread(started.hThread);
  writeEnd.Close();
  inputRead.Close();
  nothing.Close();
  starting.unlock();

  // The input is written beside the reading and the wait, so that neither blocks the other; a
  // child that ends before it read all makes the write fail, which ends the writer.
  std::thread feeder([&] {
    for (std::size_t written = 0; written < request.input.size();) {
      DWORD put = 0;
      const auto chunk =
          static_cast<DWORD>(std::min<std::size_t>(request.input.size() - written, 1 << 16));
      if (!WriteFile(inputWrite.get(), request.input.data() + written, chunk, &put, nullptr)) break;
      written += put;
    }
    inputWrite.Close();
  });
  // The pipe is read beside the wait, so that a child that writes much cannot block on it.
  std::thread reader([&] {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
      outcome.output.append(buffer, got);
    }
  });
  const DWORD limit =
      request.limit.count() > 0 ? static_cast<DWORD>(request.limit.count()) : INFINITE;
  if (WaitForSingleObject(process.get(), limit) == WAIT_TIMEOUT) {
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), INFINITE);
    outcome.ending = ChildOutcome::Ending::kTimedOut;
  }
  reader.join();
  feeder.join();
  if (outcome.ending == ChildOutcome::Ending::kTimedOut) return outcome;

  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  // An exit code in the range of NTSTATUS errors is an exception that ended the process.
  outcome.ending =
      code >= 0xC0000000u ? ChildOutcome::Ending::kCrashed : ChildOutcome::Ending::kExited;
  outcome.code = code;
  return outcome;
}

std::string DescribeCrash(unsigned code) {
  char text[32];
  std::snprintf(text, sizeof text, "exception 0x%08X", code);
  return text;
}

}  // namespace app

#endif
