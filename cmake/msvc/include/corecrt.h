// Wine's <corecrt.h>, and what the C++ library expects of it besides.
#pragma once

#include <vcruntime.h>

#include_next <corecrt.h>

_CRT_BEGIN_C_HEADER
_ACRTIMP __declspec(noreturn) void __cdecl _invalid_parameter_noinfo_noreturn(void);
_ACRTIMP void __cdecl _invalid_parameter_noinfo(void);
_CRT_END_C_HEADER

#define _CRT_SECURE_INVALID_PARAMETER(expr) ::_invalid_parameter_noinfo_noreturn()
// The functions of the desktop, which is every program here.
#define _CRT_USE_WINAPI_FAMILY_DESKTOP_APP
#define _CRT_SECURE_CPP_OVERLOAD_STANDARD_NAMES 0
#define _CRT_SECURE_CPP_OVERLOAD_SECURE_NAMES 0

// The conversion state of the multibyte functions, as ucrtbase and msvcp140 take it.
#ifndef _MBSTATET_DEFINED
#define _MBSTATET_DEFINED
typedef struct _Mbstatet {
  unsigned long _Wchar;
  unsigned short _Byte;
  unsigned short _State;
} _Mbstatet;
#endif
