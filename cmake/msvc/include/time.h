// Wine's <time.h>, and the calendar time of C11 that it leaves out.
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

_CRT_END_C_HEADER
