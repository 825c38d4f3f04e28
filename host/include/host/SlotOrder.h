#pragma once

// Overloaded virtual operations, declared so that every compiler gives them the same slots.
//
// The Itanium ABI (GCC, Clang, MinGW) gives virtual operations their slots in declaration order.
// The Microsoft ABI (MSVC, clang-cl, Clang for *-windows-msvc) gathers the overloads of one name
// at the slot of the first one and gives them slots in the reverse of their declaration order.
// Every compiler that follows the Microsoft ABI defines _MSC_VER; MinGW's compilers do not.
#if defined(_MSC_VER)
#define HOST_MICROSOFT_ABI 1
#else
#define HOST_MICROSOFT_ABI 0
#endif

// The overloads of one name, one after the other and in the order of their slots. Under the
// Microsoft ABI they are declared in reverse, so that its reversal restores the order.
#if HOST_MICROSOFT_ABI
#define HOST_SLOT_ORDER_2(first, second) \
  second;                                \
  first
#define HOST_SLOT_ORDER_3(first, second, third) \
  third;                                        \
  second;                                       \
  first
#else
#define HOST_SLOT_ORDER_2(first, second) \
  first;                                 \
  second
#define HOST_SLOT_ORDER_3(first, second, third) \
  first;                                        \
  second;                                       \
  third
#endif
