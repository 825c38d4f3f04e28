// atexit and _onexit. The compiler registers the destructor of every static through atexit. A
// program registers in ucrtbase's table of the process, which exit() runs; a DLL in a table of
// its own, which its entry runs when the DLL is unloaded, since the process may outlive it.
#include <corecrt_startup.h>
#include <stdlib.h>
#include <vcruntime_typeinfo.h>

#include "Startup.h"

namespace {

_onexit_table_t gModuleTable;
bool gModuleLocal = false;

}  // namespace

namespace conduit_crt {

void UseModuleTable() {
  gModuleLocal = true;
  _initialize_onexit_table(&gModuleTable);
}

void RunModuleTable() { _execute_onexit_table(&gModuleTable); }

void FreeTypeNames() { __std_type_info_destroy_list(&__type_info_root_node); }

}  // namespace conduit_crt

extern "C" _onexit_t __cdecl _onexit(_onexit_t function) {
  int const failed = gModuleLocal ? _register_onexit_function(&gModuleTable, function)
                                  : _crt_atexit(reinterpret_cast<_PVFV>(function));
  return failed == 0 ? function : nullptr;
}

extern "C" int __cdecl atexit(_PVFV function) {
  return _onexit(reinterpret_cast<_onexit_t>(function)) != nullptr ? 0 : -1;
}
