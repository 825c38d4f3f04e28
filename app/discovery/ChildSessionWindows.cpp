/*
 * Starts a child with CreateProcessW, its standard input and output on anonymous pipes, and
 * follows it by its process handle. A thread started with the child moves its output into a
 * buffer, from which ReadSome takes it under a lock with a time limit; writes go straight to the
 * input pipe. Wait and Kill set a flag once the process has ended, after which neither touches it
 * again. The destructor ends the child before it joins the thread.
 */
#if defined(_WIN32)

#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "discovery/ChildPlumbing.h"
#include "discovery/ChildSession.h"
#include "discovery/WideText.h"

namespace app {

using plumbing::ErrorText;
using plumbing::Handle;
using plumbing::QuoteArgument;
using plumbing::StartingLock;

// An anonymous pipe cannot be waited on with a time limit, so a thread of the session reads it
// and hands what it read over; it ends when the child's end of the pipe closes, which the
// child's end does (its handle of the pipe is not inherited further, see ProbeChannel).
struct ChildSession::State {
  Handle process;
  Handle input;   // the write end of the child's standard input
  Handle output;  // the read end of its standard output
  bool ended = false;

  // Guards `unread` and `closed`, which the reader thread sets and ReadSome looks at.
  std::mutex lock;
  std::condition_variable arrived;
  std::string unread;
  bool closed = false;
  std::thread reader;

  void ReadAll() {
    char buffer[4096];
    DWORD got = 0;
    // Read outside the lock: ReadFile blocks for as long as the child is silent, and ReadSome must
    // still be able to give up in time.
    while (ReadFile(output.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
      const std::lock_guard<std::mutex> guard(lock);
      unread.append(buffer, got);
      arrived.notify_all();
    }
    const std::lock_guard<std::mutex> guard(lock);
    closed = true;
    arrived.notify_all();
  }
};

ChildSession::ChildSession(std::unique_ptr<State> state) noexcept : state_(std::move(state)) {}

std::unique_ptr<ChildSession> ChildSession::Start(const std::string& program,
                                                  const std::vector<std::string>& arguments,
                                                  std::string& reason) {
  auto state = std::make_unique<State>();
  // Declared before the local handles below, which are destroyed in reverse order and so are
  // closed before the lock is released. A child started by another thread in between could inherit
  // them and keep the pipes open.
  const std::lock_guard<std::mutex> starting(StartingLock());
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle inputRead, outputWrite;
  if (!CreatePipe(inputRead.Receive(), state->input.Receive(), &inheritable, 0) ||
      !SetHandleInformation(state->input.get(), HANDLE_FLAG_INHERIT, 0) ||
      !CreatePipe(state->output.Receive(), outputWrite.Receive(), &inheritable, 0) ||
      !SetHandleInformation(state->output.get(), HANDLE_FLAG_INHERIT, 0)) {
    reason = "no pipe: " + ErrorText(GetLastError());
    return nullptr;
  }
  Handle nothing(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inheritable, OPEN_EXISTING, 0, nullptr));
  std::wstring commandLine = QuoteArgument(Widen(program));
  for (const std::string& argument : arguments)
    commandLine += L" " + QuoteArgument(Widen(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inputRead.get();
  startup.hStdOutput = outputWrite.get();
  startup.hStdError = nothing.get();
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(Widen(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
    reason = program + ": cannot start it (" + ErrorText(GetLastError()) + ")";
    return nullptr;
  }
  *state->process.Receive() = started.hProcess;
  CloseHandle(started.hThread);
  // The State keeps its address when its unique_ptr moves into the session, so the thread can hold
  // a plain pointer to it.
  State* reading = state.get();
  state->reader = std::thread([reading] { reading->ReadAll(); });
  return std::unique_ptr<ChildSession>(new ChildSession(std::move(state)));
}

ChildSession::~ChildSession() {
  // Kill comes first: the child's end closes its side of the output pipe, which lets ReadAll
  // finish and the join return. The State must outlive the thread, which uses its members.
  Kill();
  state_->input.Close();
  if (state_->reader.joinable()) state_->reader.join();
}

bool ChildSession::Write(std::string_view text) {
  while (!text.empty()) {
    DWORD put = 0;
    // 150000 bytes go as 65536, 65536 and 18928 when each write takes its whole chunk; after a
    // shorter one, the rest is offered again.
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 16));
    if (!WriteFile(state_->input.get(), text.data(), chunk, &put, nullptr) || put == 0)
      return false;
    text.remove_prefix(put);
  }
  return true;
}

void ChildSession::CloseInput() { state_->input.Close(); }

ChildSession::Read ChildSession::ReadSome(std::string& output, Clock::time_point until) {
  std::unique_lock<std::mutex> guard(state_->lock);
  state_->arrived.wait_until(guard, until,
                             [&] { return !state_->unread.empty() || state_->closed; });
  // Looked at before `closed`, so that the child's last output is handed over and only a later
  // call returns kEnded.
  if (!state_->unread.empty()) {
    output += state_->unread;
    state_->unread.clear();
    return Read::kSome;
  }
  return state_->closed ? Read::kEnded : Read::kWaited;
}

ChildOutcome ChildSession::Wait(Clock::time_point until) {
  ChildOutcome outcome;
  if (state_->ended) {
    outcome.reason = "the child was ended already";
    return outcome;
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
  // INFINITE itself would wait without a limit, so the longest wait is one below it. A deadline in
  // the past gives 0, which only asks whether the child has ended.
  const DWORD limit = static_cast<DWORD>(std::clamp<long long>(left, 0, INFINITE - 1));
  if (WaitForSingleObject(state_->process.get(), limit) == WAIT_TIMEOUT) {
    Kill();
    outcome.ending = ChildOutcome::Ending::kTimedOut;
    return outcome;
  }
  state_->ended = true;
  DWORD code = 0;
  GetExitCodeProcess(state_->process.get(), &code);
  // An exit code in the range of NTSTATUS errors is an exception that ended the process.
  outcome.ending =
      code >= 0xC0000000u ? ChildOutcome::Ending::kCrashed : ChildOutcome::Ending::kExited;
  outcome.code = code;
  return outcome;
}

void ChildSession::Kill() {
  if (state_->ended) return;
  TerminateProcess(state_->process.get(), 1);
  // TerminateProcess returns before the process is gone, so its end is waited for here. The exit
  // code 1 is not reported: Wait returns kTimedOut without reading it.
  WaitForSingleObject(state_->process.get(), INFINITE);
  state_->ended = true;
}

}  // namespace app

#endif
