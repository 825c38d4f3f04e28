#pragma once

#include <cstddef>

#include "host/IHostUnknown.h"

// The functions through which the host makes and removes the implementation objects of a plug-in.
// Create gets the owning host object and yields the new object, or nil when there is no memory.
using CreateFunction = IHostUnknown* (*)(IHostUnknown* owner);
using DestroyFunction = void (*)(IHostUnknown* object);
using SizeFunction = std::size_t (*)();
using ReservedFunction = void (*)();

// A class of host objects that the host application defines.
using ClassID = uint32;

class IHostObjectModel : public IHostUnknown {
 public:
  // The answer tells whether the host took the implementation: it keeps the first one registered
  // under an ID.
  virtual bool16 RegisterImplementation(PlugInID plugIn, ImplementationID implementation,
                                        CreateFunction create, DestroyFunction destroy,
                                        SizeFunction size, ReservedFunction reserved1,
                                        ReservedFunction reserved2, ReservedFunction reserved3) = 0;
  // A new host object of a class that the host application defined, with one reference for the
  // caller; nil when the class is unknown or one of its parts cannot be made.
  virtual IHostUnknown* CreateObject(ClassID type) = 0;

 protected:
  ~IHostObjectModel() = default;
};
