#pragma once

#include "conduit/OptionMap.h"
#include "host/IHostStream.h"
#include "host/IHostUnknown.h"

// The broker. Each operation offers the source to the registered providers, highest priority
// first, until one takes it. Results carry whatever reference the provider gave them.
class IConduit : public IHostUnknown {
 public:
  // Empty `options` are filled from the accepting provider's defaults and, unless
  // `skipSuppliers`, the first option supplier that applies to it. Nil when no provider takes
  // the source, or when the global error code reads 2 after the options were gathered.
  virtual IHostUnknown* Handle(IHostStream* source, OptionMap& options, bool16 skipSuppliers) = 0;
  // A provider's result, or else the source itself with one reference added for the caller;
  // nil when the global error code reads 2 after options were gathered.
  virtual IHostUnknown* Resolve(IHostStream* source, IHostUnknown* context) = 0;
  // As Handle, but the provider's Process runs, or its ProcessWithoutOptions when the options
  // are empty.
  virtual IHostUnknown* Process(IHostStream* source, OptionMap& options, bool16 skipSuppliers) = 0;

 protected:
  ~IConduit() = default;
};
