/// @file
/// The host's object model, IHostObjectModel, and the factory functions of implementations.
#pragma once

#include <cstddef>

#include "host/IHostUnknown.h"

/// Makes one implementation object as a part of the host object `owner`, or answers nil when
/// there is no memory. The part takes no reference on its owner.
using CreateFunction = IHostUnknown* (*)(IHostUnknown* owner);
/// Ends an object that the CreateFunction of the same implementation made; ignores nil.
using DestroyFunction = void (*)(IHostUnknown* object);
/// The number of bytes an object of the implementation takes.
using SizeFunction = std::size_t (*)();
/// A slot of an implementation record that the host does not use; pass nil.
using ReservedFunction = void (*)();

/// A class of host objects that the host application defines, from the plug-ins' metadata.
using ClassID = uint32;

/// The functions through which the host makes and removes the implementation objects of
/// plug-ins.
///
/// Asked of the session with kIID_IHostObjectModel. A host object class lists which
/// implementation answers which interface ID; a host object makes one part per implementation
/// and destroys them, last made first, at its last Release.
class IHostObjectModel : public IHostUnknown {
 public:
  /// Registers an implementation of plug-in `plugIn`. The answer tells whether the host took it:
  /// it keeps the first one registered under an ID, and later ones answer false.
  virtual bool16 RegisterImplementation(PlugInID plugIn, ImplementationID implementation,
                                        CreateFunction create, DestroyFunction destroy,
                                        SizeFunction size, ReservedFunction reserved1,
                                        ReservedFunction reserved2, ReservedFunction reserved3) = 0;
  /// A new host object of a class that the host application defined, with one reference for the
  /// caller; nil when the class is unknown or one of its parts cannot be made (the parts made
  /// so far are then destroyed).
  virtual IHostUnknown* CreateObject(ClassID type) = 0;

 protected:
  /// Not for callers: the object ends through its last Release.
  ~IHostObjectModel() = default;
};
