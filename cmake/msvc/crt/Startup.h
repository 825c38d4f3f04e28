// What the entry points share: running the module's initialiser sections and, at its end, its
// at-exit table.
#pragma once

// The runtime DLLs that this library calls, as MSVC's start-up library names its own.
#pragma comment(lib, "vcruntime140.lib")
#pragma comment(lib, "ucrtbase.lib")
#pragma comment(lib, "kernel32.lib")

namespace conduit_crt {

// Runs the C initialisers (.CRT$XI*, each may fail) and then the C++ ones (.CRT$XC*: the dynamic
// initialisers of the module's statics), each in section order. False when a C initialiser failed.
bool RunInitializers();

// Where atexit and _onexit register: in the process's table that exit() runs, for a program; in
// the module's own, for a DLL, which must be run before the DLL leaves the process.
void UseModuleTable();
// Runs the module's own table, last registered first.
void RunModuleTable();
// Frees the names that type_info::name() made for the module's types.
void FreeTypeNames();

}  // namespace conduit_crt
