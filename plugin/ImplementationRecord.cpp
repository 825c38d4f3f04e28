/*
 * Links each record, as it is constructed, to the front of one list shared by the whole class.
 */
#include "plugin/ImplementationRecord.h"

namespace conduit {

// Constant-initialised: nil before any record's constructor runs, whatever the link order.
constinit const ImplementationRecord* ImplementationRecord::head_ = nullptr;

ImplementationRecord::ImplementationRecord(ImplementationID id, CreateFunction create,
                                           DestroyFunction destroy, SizeFunction size,
                                           ReservedFunction reserved1, ReservedFunction reserved2,
                                           ReservedFunction reserved3) noexcept
    : id_(id),
      create_(create),
      destroy_(destroy),
      size_(size),
      reserved_{reserved1, reserved2, reserved3},
      next_(head_) {
  // The initialiser of next_ has already saved the old head: building A, then B leaves head_ at B,
  // B linked to A, and A to nil.
  head_ = this;
}

}  // namespace conduit
