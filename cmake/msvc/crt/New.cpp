// The replaceable global allocation functions over the C runtime's heap. operator new asks the
// new handler (_callnewh) for memory while it has one, then throws std::bad_alloc; the nothrow
// forms return null instead. The aligned forms use the aligned heap, which has its own free.
#include <malloc.h>
#include <stdlib.h>
#include <vcruntime_exception.h>
#include <vcruntime_new.h>

// A nonzero result means that a new handler ran and the request is worth repeating; zero means
// that there is no handler, or that it gave up.
extern "C" _ACRTIMP int __cdecl _callnewh(size_t size);

namespace std {
nothrow_t const nothrow{};
}

namespace {

// Reports failure as null and leaves the choice between null and an exception to the operators
// that call it. The number of tries has no limit: the loop ends with a block, or when _callnewh
// returns zero.
void* Allocate(size_t size) noexcept {
  for (;;) {
    // malloc may return null for zero bytes, which would read as failure here, so an empty request
    // takes one byte.
    if (void* const block = malloc(size == 0 ? 1 : size)) {
      return block;
    }
    if (_callnewh(size) == 0) {
      return nullptr;
    }
  }
}

// The alignment must be a power of two, as _aligned_malloc requires. The block has to go back
// through _aligned_free: free does not accept its address.
void* AllocateAligned(size_t size, std::align_val_t alignment) noexcept {
  for (;;) {
    if (void* const block = _aligned_malloc(size == 0 ? 1 : size, static_cast<size_t>(alignment))) {
      return block;
    }
    if (_callnewh(size) == 0) {
      return nullptr;
    }
  }
}

}  // namespace

void* __cdecl operator new(size_t size) {
  if (void* const block = Allocate(size)) {
    return block;
  }
  throw std::bad_alloc();
}
void* __cdecl operator new[](size_t size) { return operator new(size); }
// Being noexcept, it makes the new-expression test the result: on null, no constructor runs.
void* __cdecl operator new(size_t size, std::nothrow_t const&) noexcept { return Allocate(size); }
void* __cdecl operator new[](size_t size, std::nothrow_t const&) noexcept { return Allocate(size); }

void __cdecl operator delete(void* block) noexcept { free(block); }
void __cdecl operator delete[](void* block) noexcept { free(block); }
// The compiler calls this form when a constructor throws inside new (std::nothrow).
void __cdecl operator delete(void* block, std::nothrow_t const&) noexcept { free(block); }
void __cdecl operator delete[](void* block, std::nothrow_t const&) noexcept { free(block); }
void __cdecl operator delete(void* block, size_t) noexcept { free(block); }
void __cdecl operator delete[](void* block, size_t) noexcept { free(block); }

void* __cdecl operator new(size_t size, std::align_val_t alignment) {
  if (void* const block = AllocateAligned(size, alignment)) {
    return block;
  }
  throw std::bad_alloc();
}
void* __cdecl operator new[](size_t size, std::align_val_t alignment) {
  return operator new(size, alignment);
}
void* __cdecl operator new(size_t size, std::align_val_t alignment,
                           std::nothrow_t const&) noexcept {
  return AllocateAligned(size, alignment);
}
void* __cdecl operator new[](size_t size, std::align_val_t alignment,
                             std::nothrow_t const&) noexcept {
  return AllocateAligned(size, alignment);
}

void __cdecl operator delete(void* block, std::align_val_t) noexcept { _aligned_free(block); }
void __cdecl operator delete[](void* block, std::align_val_t) noexcept { _aligned_free(block); }
void __cdecl operator delete(void* block, std::align_val_t, std::nothrow_t const&) noexcept {
  _aligned_free(block);
}
void __cdecl operator delete[](void* block, std::align_val_t, std::nothrow_t const&) noexcept {
  _aligned_free(block);
}
// The size goes unused, as in the unaligned forms: the heap keeps its own record of the block.
void __cdecl operator delete(void* block, size_t, std::align_val_t) noexcept {
  _aligned_free(block);
}
void __cdecl operator delete[](void* block, size_t, std::align_val_t) noexcept {
  _aligned_free(block);
}
