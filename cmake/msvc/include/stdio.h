// Wine's <stdio.h>, and the scanning functions of the C standard that it leaves out.
#pragma once

#include_next <stdio.h>

_CRT_BEGIN_C_HEADER

static inline int __cdecl vfscanf(FILE* _Stream, char const* _Format, va_list _Args) {
  return __stdio_common_vfscanf(_CRT_INTERNAL_LOCAL_SCANF_OPTIONS, _Stream, _Format, NULL, _Args);
}
static inline int __cdecl vscanf(char const* _Format, va_list _Args) {
  return vfscanf(__acrt_iob_func(0), _Format, _Args);
}
static inline int __cdecl vsscanf(char const* _Buffer, char const* _Format, va_list _Args) {
  return __stdio_common_vsscanf(_CRT_INTERNAL_LOCAL_SCANF_OPTIONS, _Buffer, (size_t)-1, _Format,
                                NULL, _Args);
}

_CRT_END_C_HEADER
