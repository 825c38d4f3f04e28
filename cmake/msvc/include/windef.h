// Wine's <windef.h>. For MSVC it defines inline as a macro for C, which the C++ library rejects:
// in C++ the keyword stays itself.
#pragma once

#include_next <windef.h>

#ifdef __cplusplus
#undef inline
#endif
