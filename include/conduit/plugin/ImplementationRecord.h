/// @file
/// The implementation records of a module, their list, and their registration with the host.
#pragma once

#include <cstddef>

#include "conduit/plugin/Factory.h"
#include "host/IHostObjectModel.h"
#include "host/InterfacePtr.h"
#include "host/Session.h"

namespace conduit {

class ImplementationRecord;

/// A plug-in's list of implementation records: a pointer to the one constructed last.
///
/// Define one per module, constant-initialised (`constinit ImplementationList list;`), in the
/// translation unit of the records, before them, so that it is empty before the first record
/// links itself in.
class ImplementationList {
 public:
  /// The empty list.
  constexpr ImplementationList() noexcept = default;
  ImplementationList(const ImplementationList&) = delete;
  ImplementationList& operator=(const ImplementationList&) = delete;

  /// The record constructed last, or nil before the first.
  const ImplementationRecord* Head() const noexcept { return head_; }

 private:
  friend class ImplementationRecord;
  const ImplementationRecord* head_ = nullptr;
};

/// Names the implementation class of an ImplementationRecord, whose functions Factory makes:
/// `ImplementationOf<MyProvider>{}`.
template <class Implementation>
struct ImplementationOf {};

/// What the host needs to know of one implementation: its ID and its create, destroy and size
/// functions.
///
/// A record links itself to the head of its list when it is constructed and allocates nothing,
/// so records are static objects, defined in the reverse of the order in which the host is to
/// receive them. Its layout is fixed: the ID, the three functions, three reserved slots, the
/// link.
class ImplementationRecord {
 public:
  /// The record of `Implementation` under `id`, linked to the head of `list`, with the
  /// functions of Factory<Implementation>.
  template <class Implementation>
  ImplementationRecord(ImplementationList& list, ImplementationID id,
                       ImplementationOf<Implementation>) noexcept
      : ImplementationRecord(list, id, &Factory<Implementation>::Create,
                             &Factory<Implementation>::Destroy, &Factory<Implementation>::GetSize) {
  }

  /// The record of functions of one's own under `id`, linked to the head of `list`; the reserved
  /// slots stay nil unless given.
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

  /// The record constructed just before this one, or nil.
  const ImplementationRecord* Next() const noexcept { return next_; }

  /// The implementation ID.
  ImplementationID GetID() const noexcept { return id_; }
  /// The function that makes an object of the implementation.
  CreateFunction GetCreate() const noexcept { return create_; }
  /// The function that ends one.
  DestroyFunction GetDestroy() const noexcept { return destroy_; }
  /// The function that gives an object's size.
  SizeFunction GetSize() const noexcept { return size_; }
  /// Reserved slot 0, 1 or 2; nil unless the record was given one.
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

/// Hands every record of `list`, head first, to the current session's object model under plug-in
/// `id`, and releases the object model, also when a call throws. Without a session, or a session
/// without an object model, there is no one to register with, and nothing happens.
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
