// Wine's <winbase.h>. Wine 8's kernel32 has SetThreadStackGuarantee, which the Windows SDK
// declares, but its headers do not: the declaration is added.
#pragma once

#include_next <winbase.h>

#ifdef __cplusplus
extern "C" {
#endif
WINBASEAPI BOOL WINAPI SetThreadStackGuarantee(PULONG StackSizeInBytes);
#ifdef __cplusplus
}
#endif
