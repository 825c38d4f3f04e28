// Wine's <time.h>, and what it leaves out: the calendar time of C11 and the checked conversions
// to local and universal time.
#pragma once

#include_next <time.h>

_CRT_BEGIN_C_HEADER

#ifndef _CRT_TIMESPEC_DEFINED
#define _CRT_TIMESPEC_DEFINED
struct timespec {
  time_t tv_sec;
  long tv_nsec;
};
#endif

#define TIME_UTC 1
_ACRTIMP int __cdecl _timespec64_get(struct timespec*, int);
static inline int __cdecl timespec_get(struct timespec* const _Ts, int const _Base) {
  return _timespec64_get(_Ts, _Base);
}

_ACRTIMP errno_t __cdecl _gmtime64_s(struct tm* _Tm, __time64_t const* _Time);
static inline errno_t __cdecl localtime_s(struct tm* const _Tm, time_t const* const _Time) {
  return _localtime64_s(_Tm, _Time);
}
static inline errno_t __cdecl gmtime_s(struct tm* const _Tm, time_t const* const _Time) {
  return _gmtime64_s(_Tm, _Time);
}

_CRT_END_C_HEADER
