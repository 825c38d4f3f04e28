// The termination handlers. Wine's <eh.h> declares them with C++ linkage, under names that no
// runtime DLL exports; ucrtbase exports them as C functions.
#pragma once

#include <corecrt.h>

#ifndef __cplusplus
#error "eh.h is meant only for C++ applications"
#endif

#pragma pack(push, _CRT_PACKING)
extern "C" {
struct _EXCEPTION_POINTERS;
typedef void(__cdecl* terminate_handler)(void);
typedef void(__cdecl* terminate_function)(void);
typedef void(__cdecl* unexpected_handler)(void);
typedef void(__cdecl* unexpected_function)(void);
typedef void(__cdecl* _se_translator_function)(unsigned int, struct _EXCEPTION_POINTERS*);

_ACRTIMP __declspec(noreturn) void __cdecl terminate(void) noexcept;
_ACRTIMP terminate_handler __cdecl set_terminate(terminate_handler) noexcept;
_ACRTIMP terminate_handler __cdecl _get_terminate(void);
_VCRTIMP __declspec(noreturn) void __cdecl unexpected(void) noexcept(false);
_VCRTIMP unexpected_handler __cdecl set_unexpected(unexpected_handler) noexcept;
_VCRTIMP unexpected_handler __cdecl _get_unexpected(void);
_VCRTIMP _se_translator_function __cdecl _set_se_translator(_se_translator_function);
}
#pragma pack(pop)
