/// @file
/// The options record's interface, IConduitOptions.
#pragma once

#include "host/IHostUnknown.h"

/// A flag and a number, set together and read back unchanged.
///
/// A new record holds the flag 0 and the number -1. What the two values mean is the clients'
/// affair. Made through the object model as conduit::kConduitOptionsClass and reached through
/// conduit::kIID_IConduitOptions.
class IConduitOptions : public IHostUnknown {
 public:
  /// Sets both values; all 16 bits of the flag and every int32 are kept.
  virtual void SetOptions(const bool16& flag, const int32& number) = 0;
  /// The flag as last set, or 0.
  virtual bool16 GetFlag() const = 0;
  /// The number as last set, or -1.
  virtual int32 GetNumber() const = 0;

 protected:
  /// Not for callers: the object ends through its last Release.
  ~IConduitOptions() = default;
};
