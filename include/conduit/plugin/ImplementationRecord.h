#pragma once

#include <cstddef>

#include "conduit/plugin/Factory.h"
#include "host/IHostObjectModel.h"
#include "host/InterfacePtr.h"
#include "host/Session.h"

namespace conduit {

class ImplementationRecord;

// A plug-in's list of implementation records: a pointer to the one constructed last. Define one
// per module, constant-initialised (`constinit ImplementationList list;`), in the translation
// unit of the records, before them.
class ImplementationList {
 public:
  constexpr ImplementationList() noexcept = default;
  ImplementationList(const ImplementationList&) = delete;
  ImplementationList& operator=(const ImplementationList&) = delete;

  // The record constructed last, or nil before the first.
  const ImplementationRecord* Head() const noexcept { return head_; }

 private:
  friend class ImplementationRecord;
  const ImplementationRecord* head_ = nullptr;
};

template <class Implementation>
struct ImplementationOf {};

// What the host needs to know of one implementation. A record links itself to the head of its
// list when it is constructed and allocates nothing, so records are static objects, defined in the
// reverse of the order in which the host is to receive them.
class ImplementationRecord {
 public:
  template <class Implementation>
  ImplementationRecord(ImplementationList& list, ImplementationID id,
                       ImplementationOf<Implementation>) noexcept
      : ImplementationRecord(list, id, &Factory<Implementation>::Create,
                             &Factory<Implementation>::Destroy, &Factory<Implementation>::GetSize) {
  }

  ImplementationRecord(ImplementationList& list, ImplementationID id, CreateFunction create,
                       DestroyFunction destroy, SizeFunction size,
                       ReservedFunction reserved1 = nullptr, ReservedFunction reserved2 = nullptr,
                       ReservedFunction reserved3 = nullptr) noexcept
      : id_(id),
        create_(create),
        destroy_(destroy),
        size_(size),
        reserved_{reserved1, reserved2, reserved3},
        next_(list.head_) {
    list.head_ = this;
  }

  ImplementationRecord(const ImplementationRecord&) = delete;
  ImplementationRecord& operator=(const ImplementationRecord&) = delete;

  // The record constructed just before this one, or nil.
  const ImplementationRecord* Next() const noexcept { return next_; }

  ImplementationID GetID() const noexcept { return id_; }
  CreateFunction GetCreate() const noexcept { return create_; }
  DestroyFunction GetDestroy() const noexcept { return destroy_; }
  SizeFunction GetSize() const noexcept { return size_; }
  ReservedFunction GetReserved(int slot) const noexcept { return reserved_[slot]; }

 private:
  const ImplementationID id_;
  const CreateFunction create_;
  const DestroyFunction destroy_;
  const SizeFunction size_;
  const ReservedFunction reserved_[3];
  const ImplementationRecord* const next_;

  // The contract fixes the fields and their order, with no padding but after the ID. Every
  // compiler that reads this header checks it, whichever its ABI.
  static void CheckLayout() noexcept {
    static_assert(offsetof(ImplementationRecord, id_) == 0);
    static_assert(offsetof(ImplementationRecord, create_) == sizeof(void*));
    static_assert(offsetof(ImplementationRecord, destroy_) == 2 * sizeof(void*));
    static_assert(offsetof(ImplementationRecord, size_) == 3 * sizeof(void*));
    static_assert(offsetof(ImplementationRecord, reserved_) == 4 * sizeof(void*));
    static_assert(offsetof(ImplementationRecord, next_) == 7 * sizeof(void*));
    static_assert(sizeof(ImplementationRecord) == 8 * sizeof(void*));
  }
};

// Hands every record of `list`, head first, to the current session's object model under `id`.
// Without a session, or a session without an object model, there is no one to register with,
// and nothing happens.
inline void RegisterImplementations(const ImplementationList& list, PlugInID id) {
  auto objectModel =
      host::QueryInterfaceAs<IHostObjectModel>(GetExecutionContextSession(), kIID_IHostObjectModel);
  if (!objectModel) return;
  for (const ImplementationRecord* record = list.Head(); record; record = record->Next()) {
    objectModel->RegisterImplementation(
        id, record->GetID(), record->GetCreate(), record->GetDestroy(), record->GetSize(),
        record->GetReserved(0), record->GetReserved(1), record->GetReserved(2));
  }
}

}  // namespace conduit
