// Wine's <excpt.h>, with the intrinsics of structured exception handling (GetExceptionCode in a
// filter, ...), which wine declares only when asked.
#pragma once

#ifndef USE_COMPILER_EXCEPTIONS
#define USE_COMPILER_EXCEPTIONS
#endif
#include_next <excpt.h>
