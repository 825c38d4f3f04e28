/// @file
/// Overloaded virtual operations, declared so that every compiler gives them the same slots.
///
/// The Itanium ABI (GCC, Clang, MinGW) gives virtual operations their slots in declaration order.
/// The Microsoft ABI (MSVC, clang-cl, Clang for *-windows-msvc) gathers the overloads of one name
/// at the slot of the first one and gives them slots in the reverse of their declaration order.
/// Every compiler that follows the Microsoft ABI defines _MSC_VER; MinGW's compilers do not.
#pragma once

/// @def HOST_MICROSOFT_ABI
/// 1 when this compiler lays out virtual tables by the Microsoft ABI, else 0.
#if defined(_MSC_VER)
#define HOST_MICROSOFT_ABI 1
#else
#define HOST_MICROSOFT_ABI 0
#endif

/// @def HOST_SLOT_ORDER_2(first, second)
/// Declares two overloads of one name, `first` and `second`, in the order of their slots. Under
/// the Microsoft ABI they are declared in reverse, so that its reversal restores the order.
/// @def HOST_SLOT_ORDER_3(first, second, third)
/// Declares three overloads of one name in the order of their slots, as HOST_SLOT_ORDER_2 does.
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
