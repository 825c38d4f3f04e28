// The levels of the instruction set that the C++ library may test __isa_available against, in
// increasing order. The start-up code sets the lowest, so that the library takes its portable
// paths wherever it would otherwise ask.
#pragma once

enum ISA_AVAILABILITY {
  __ISA_AVAILABLE_X86 = 0,
  __ISA_AVAILABLE_SSE2 = 1,
  __ISA_AVAILABLE_SSE42 = 2,
  __ISA_AVAILABLE_AVX = 3,
  __ISA_AVAILABLE_ENFSTRG = 4,
  __ISA_AVAILABLE_AVX2 = 5,
  __ISA_AVAILABLE_AVX512 = 6,
};
