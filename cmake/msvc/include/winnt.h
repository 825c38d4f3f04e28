// Wine's <winnt.h>. For any compiler but MSVC itself it defines its own
// _InterlockedCompareExchange128, which Clang has as a builtin: wine's is renamed away, and the
// builtin stays.
#pragma once

#define _InterlockedCompareExchange128 __wine_InterlockedCompareExchange128
#include_next <winnt.h>
#undef _InterlockedCompareExchange128
