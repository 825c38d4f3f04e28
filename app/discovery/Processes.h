#pragma once

namespace app {

unsigned long CurrentProcessId();
// False once the process has ended (or never was); a process of another user counts as running.
bool ProcessIsRunning(unsigned long id);
// The processor cores that this process may run on (its affinity, as `taskset` sets it), at
// least one.
unsigned UsableCores();

}  // namespace app
