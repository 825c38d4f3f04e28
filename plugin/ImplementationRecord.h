#pragma once

#include "host/IHostObjectModel.h"
#include "plugin/Factory.h"

namespace conduit {

template <class Implementation>
struct ImplementationOf {};

// What the host needs to know of one implementation. Every record links itself to the head of
// the module's list when it is constructed, so records must be static objects, defined in the
// order in which the host is to receive them last to first.
class ImplementationRecord {
 public:
  template <class Implementation>
  ImplementationRecord(ImplementationID id, ImplementationOf<Implementation>) noexcept
      : ImplementationRecord(id, &Factory<Implementation>::Create,
                             &Factory<Implementation>::Destroy, &Factory<Implementation>::GetSize) {
  }

  ImplementationRecord(ImplementationID id, CreateFunction create, DestroyFunction destroy,
                       SizeFunction size, ReservedFunction reserved1 = nullptr,
                       ReservedFunction reserved2 = nullptr,
                       ReservedFunction reserved3 = nullptr) noexcept;

  ImplementationRecord(const ImplementationRecord&) = delete;
  ImplementationRecord& operator=(const ImplementationRecord&) = delete;

  // The record constructed last, or nil before the first.
  static const ImplementationRecord* Head() noexcept { return head_; }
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

  static const ImplementationRecord* head_;
};

}  // namespace conduit
