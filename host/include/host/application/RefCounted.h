#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "host/IHostUnknown.h"
#include "host/application/Ledger.h"
#include "host/application/Quarantine.h"

// GCC's attribute; the other compilers have no such check to keep apart.
#if defined(__GNUC__)
#define HOST_NOT_INLINED [[gnu::noinline]]
#else
#define HOST_NOT_INLINED
#endif

namespace host {

// Reference counting for the host's own objects: born with one reference for their creator,
// deleted at their last Release, and counted by the ledger while they live.
template <class Interface>
class RefCounted : public Interface {
  static_assert(std::is_base_of_v<IHostUnknown, Interface>,
                "RefCounted<I>: I must derive from IHostUnknown");

 public:
  void AddRef() const override {
    ++references_;
    ++addRefCalls_;
  }
  void Release() const override {
    ++releaseCalls_;
    if (--references_ == 0) delete this;
  }
  int32 GetRefCount() const noexcept { return references_; }
  // Every call since the object was made, for tests that count them one by one.
  int32 GetAddRefCalls() const noexcept { return addRefCalls_; }
  int32 GetReleaseCalls() const noexcept { return releaseCalls_; }

  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  // The memory goes back through the quarantine, when a host keeps freed memory to name stale
  // calls. It comes from the global operator new of the module that makes the object, and goes
  // back to that module's: runtimes of two modules need not share a heap.
  // Not inlined, so that GCC's check of matching new and delete sees this pair, and not the
  // global new of one with this delete.
  HOST_NOT_INLINED static void* operator new(std::size_t size) { return ::operator new(size); }
  HOST_NOT_INLINED static void operator delete(void* object, std::size_t size) noexcept {
    if (!Quarantine::Keep(object, size, &ReturnMemory, object, size)) ReturnMemory(object, size);
  }

 protected:
  RefCounted() noexcept { Ledger::ObjectCreated(this); }
  virtual ~RefCounted() { Ledger::ObjectDestroyed(this); }

 private:
  static void ReturnMemory(void* memory, std::size_t) noexcept { ::operator delete(memory); }

  mutable int32 references_ = 1;
  mutable int32 addRefCalls_ = 0;
  mutable int32 releaseCalls_ = 0;
};

}  // namespace host
