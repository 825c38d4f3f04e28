// Wine's <stdlib.h>, with atexit and _onexit as the start-up code defines them in each module
// (wine's header imports them from ucrtbase, which has no such export), and what it leaves out:
// the quick exit of the C standard, whose registration ucrtbase exports under another name, the
// environment's copies and the abort behaviour. As with MSVC, it brings the error numbers too.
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
_ACRTIMP errno_t __cdecl _dupenv_s(char** _Buffer, size_t* _Size, char const* _Name);
_ACRTIMP errno_t __cdecl _wdupenv_s(wchar_t** _Buffer, size_t* _Size, wchar_t const* _Name);
_ACRTIMP errno_t __cdecl _wputenv_s(wchar_t const* _Name, wchar_t const* _Value);

_ACRTIMP unsigned int __cdecl _set_abort_behavior(unsigned int _Flags, unsigned int _Mask);
_onexit_t __cdecl _onexit(_onexit_t);
static inline int __cdecl at_quick_exit(_PVFV _Function) { return _crt_at_quick_exit(_Function); }
_CRT_END_C_HEADER
