// Wine's <stdlib.h>, with atexit and _onexit as the start-up code defines them in each module
// (wine's header imports them from ucrtbase, which has no such export), and the quick exit of
// the C standard, whose registration ucrtbase exports under another name. As with MSVC, it brings
// the error numbers too.
#pragma once

#define atexit __wine_atexit
#define _onexit __wine_onexit
#include_next <stdlib.h>
#undef atexit
#undef _onexit

#include <corecrt_startup.h>
#include <errno.h>
#include <process.h>

_CRT_BEGIN_C_HEADER
int __cdecl atexit(_PVFV);
_onexit_t __cdecl _onexit(_onexit_t);
static inline int __cdecl at_quick_exit(_PVFV _Function) { return _crt_at_quick_exit(_Function); }
_CRT_END_C_HEADER
