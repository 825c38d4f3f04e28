#pragma once

#include "host/IHostUnknown.h"

// A flag and a number, set together and read back unchanged.
class IConduitOptions : public IHostUnknown {
 public:
  virtual void SetOptions(const bool16& flag, const int32& number) = 0;
  virtual bool16 GetFlag() const = 0;
  virtual int32 GetNumber() const = 0;

 protected:
  ~IConduitOptions() = default;
};
