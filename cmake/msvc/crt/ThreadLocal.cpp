// The module's thread-local storage directory, which the loader reads to give each thread its
// copy of the module's __declspec(thread) data: the compiler puts that data in .tls$ sections,
// which the linker sorts between the two markers here, and reaches it through _tls_index. The
// linker points the image's directory at _tls_used. No callbacks: nothing here has thread_local
// objects with dynamic initialisation.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#pragma section(".tls", read, write)
#pragma section(".tls$ZZZ", read, write)
#pragma section(".CRT$XLA", long, read)
#pragma section(".CRT$XLZ", long, read)
#pragma section(".rdata$T", read)

namespace {

// IMAGE_TLS_DIRECTORY64, with addresses as pointers so that it is initialised at link time.
struct TlsDirectory {
  const void* start;
  const void* end;
  const ULONG* index;
  const PIMAGE_TLS_CALLBACK* callbacks;
  DWORD zeroFill;
  DWORD characteristics;
};

}  // namespace

extern "C" {
ULONG _tls_index = 0;
__declspec(allocate(".tls")) char _tls_start = 0;
__declspec(allocate(".tls$ZZZ")) char _tls_end = 0;
__declspec(allocate(".CRT$XLA")) extern const PIMAGE_TLS_CALLBACK __xl_a = nullptr;
__declspec(allocate(".CRT$XLZ")) extern const PIMAGE_TLS_CALLBACK __xl_z = nullptr;

extern const TlsDirectory _tls_used;
__declspec(allocate(".rdata$T")) const TlsDirectory _tls_used = {
    &_tls_start, &_tls_end, &_tls_index, &__xl_a + 1, 0, 0};
}
