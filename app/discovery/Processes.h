#pragma once

namespace app {

unsigned long CurrentProcessId();
// False once the process has ended (or never was); a process of another user counts as running.
bool ProcessIsRunning(unsigned long id);

}  // namespace app
