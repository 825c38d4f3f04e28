// The compiler intrinsics that the C++ library's headers use. MSVC ships a small subset here;
// Clang declares them all in its own <intrin.h>.
#pragma once
#include <intrin.h>
