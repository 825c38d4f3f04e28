// Symbols that compiled code references and MSVC's static runtime defines.
#include <isa_availability.h>

extern "C" {
// Referenced by every object that uses floating point; its value is not read.
int _fltused = 0x9875;
// The instruction set that the C++ library may count on without asking the processor: the
// lowest, so that it asks.
int __isa_available = __ISA_AVAILABLE_X86;
}
