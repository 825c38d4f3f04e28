// The initialiser sections. The compiler puts a pointer to each translation unit's dynamic
// initialisation in .CRT$XCU; the linker sorts the .CRT$ sections by the text after the dollar
// sign, so the markers of A and Z bracket every entry in between. It may pad with zeros: null
// entries are skipped.
#include <corecrt_startup.h>

#include "Startup.h"

#pragma section(".CRT$XIA", long, read)
#pragma section(".CRT$XIZ", long, read)
#pragma section(".CRT$XCA", long, read)
#pragma section(".CRT$XCZ", long, read)

extern "C" {
__declspec(allocate(".CRT$XIA")) extern const _PIFV __xi_a[] = {nullptr};
__declspec(allocate(".CRT$XIZ")) extern const _PIFV __xi_z[] = {nullptr};
__declspec(allocate(".CRT$XCA")) extern const _PVFV __xc_a[] = {nullptr};
__declspec(allocate(".CRT$XCZ")) extern const _PVFV __xc_z[] = {nullptr};
}

namespace conduit_crt {

bool RunInitializers() {
  for (const _PIFV* entry = __xi_a; entry < __xi_z; ++entry) {
    if (*entry != nullptr && (**entry)() != 0) {
      return false;
    }
  }
  for (const _PVFV* entry = __xc_a; entry < __xc_z; ++entry) {
    if (*entry != nullptr) {
      (**entry)();
    }
  }
  return true;
}

}  // namespace conduit_crt
