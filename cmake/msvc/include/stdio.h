// Wine's <stdio.h>, and what it leaves out: the scanning functions of the C standard, and the
// access to a stream's buffer that the C++ library's file streams use.
#pragma once

#include_next <stdio.h>

_CRT_BEGIN_C_HEADER

_ACRTIMP errno_t __cdecl _get_stream_buffer_pointers(FILE* _Stream, char*** _Base, char*** _Pointer,
                                                     int** _Count);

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
