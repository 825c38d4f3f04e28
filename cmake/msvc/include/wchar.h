// Wine's <wchar.h> with the conversion state that the runtime DLLs take (wine's header makes it an
// int, which neither the C runtime's functions nor the C++ library's decorated names fit), and the
// functions of the C standard it leaves out.
#pragma once

#include <corecrt.h>

#define mbstate_t __wine_mbstate_t
#define btowc __wine_btowc
#define mbrlen __wine_mbrlen
#define mbrtowc __wine_mbrtowc
#define mbsrtowcs __wine_mbsrtowcs
#define wcrtomb __wine_wcrtomb
#define wcsrtombs __wine_wcsrtombs
#define wctob __wine_wctob
#include_next <wchar.h>
#undef mbstate_t
#undef btowc
#undef mbrlen
#undef mbrtowc
#undef mbsrtowcs
#undef wcrtomb
#undef wcsrtombs
#undef wctob

#include <stdio.h>

_CRT_BEGIN_C_HEADER

typedef _Mbstatet mbstate_t;

_ACRTIMP wint_t __cdecl btowc(int);
_ACRTIMP size_t __cdecl mbrlen(char const*, size_t, mbstate_t*);
_ACRTIMP size_t __cdecl mbrtowc(wchar_t*, char const*, size_t, mbstate_t*);
_ACRTIMP size_t __cdecl mbsrtowcs(wchar_t*, char const**, size_t, mbstate_t*);
_ACRTIMP size_t __cdecl wcrtomb(char*, wchar_t, mbstate_t*);
_ACRTIMP size_t __cdecl wcsrtombs(char*, wchar_t const**, size_t, mbstate_t*);
_ACRTIMP int __cdecl wctob(wint_t);
_ACRTIMP long double __cdecl wcstold(wchar_t const*, wchar_t**);

// The runtime has no wide orientation of streams: every stream is both, as with MSVC.
static inline int __cdecl fwide(FILE* _Stream, int _Mode) {
  (void)_Stream;
  return _Mode;
}
static inline int __cdecl mbsinit(mbstate_t const* _State) {
  return _State == NULL || _State->_Wchar == 0;
}

static inline int __cdecl vfwscanf(FILE* _Stream, wchar_t const* _Format, va_list _Args) {
  return __stdio_common_vfwscanf(_CRT_INTERNAL_LOCAL_SCANF_OPTIONS, _Stream, _Format, NULL, _Args);
}
static inline int __cdecl vwscanf(wchar_t const* _Format, va_list _Args) {
  return vfwscanf(__acrt_iob_func(0), _Format, _Args);
}
static inline int __cdecl vswscanf(wchar_t const* _Buffer, wchar_t const* _Format, va_list _Args) {
  return __stdio_common_vswscanf(_CRT_INTERNAL_LOCAL_SCANF_OPTIONS, _Buffer, (size_t)-1, _Format,
                                 NULL, _Args);
}

_CRT_END_C_HEADER
