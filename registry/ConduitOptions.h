#pragma once

#include "conduit/IConduitOptions.h"
#include "conduit/plugin/CHostUnknown.h"

namespace conduit {

// A flag and a number, stored as given: all 16 bits of the flag, the number unchanged.
class ConduitOptions final : public CHostUnknown<IConduitOptions> {
 public:
  explicit ConduitOptions(IHostUnknown* owner) noexcept : CHostUnknown(owner) {}

  void SetOptions(const bool16& flag, const int32& number) override {
    flag_ = flag;
    number_ = number;
  }
  bool16 GetFlag() const override { return flag_; }
  int32 GetNumber() const override { return number_; }

  virtual ~ConduitOptions() = default;

 private:
  bool16 flag_ = kFalse;
  int32 number_ = -1;
};

}  // namespace conduit
