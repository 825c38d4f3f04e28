// Compiled by Clang for the Itanium and for the Microsoft ABI and never linked: the compile
// checks the layouts of the records that the contract fixes, and its dump of the virtual tables
// is compared with VtableSlots.inc by VtableLayoutTest.
#include <cstddef>
#include <type_traits>

// Every public header, so that the Microsoft-mode compile reads them all.
#include "conduit/IConduit.h"
#include "conduit/IConduitAttributes.h"
#include "conduit/IConduitOptions.h"
#include "conduit/IConduitProvider.h"
#include "conduit/IDataRegistry.h"
#include "conduit/IOptionSupplier.h"
#include "conduit/Ids.h"
#include "conduit/OptionMap.h"
#include "conduit/RegistryMap.h"
#include "conduit/plugin/CHostUnknown.h"
#include "conduit/plugin/Export.h"
#include "conduit/plugin/Factory.h"
#include "conduit/plugin/ImplementationRecord.h"
#include "host/Allocator.h"
#include "host/CServiceProvider.h"
#include "host/ErrorUtils.h"
#include "host/FixedServiceProvider.h"
#include "host/HostFile.h"
#include "host/IHostObjectModel.h"
#include "host/IHostServiceProvider.h"
#include "host/IHostServiceRegistry.h"
#include "host/IHostStream.h"
#include "host/IHostUnknown.h"
#include "host/IPlugIn.h"
#include "host/ISAXAttributes.h"
#include "host/InterfacePtr.h"
#include "host/Platform.h"
#include "host/ResourceAccess.h"
#include "host/Session.h"
#include "host/SlotOrder.h"
#include "host/Strings.h"
#include "host/Types.h"
#include "host/application/CallObserver.h"
#include "host/application/HostObject.h"
#include "host/application/HostSession.h"
#include "host/application/Ledger.h"
#include "host/application/ObjectModel.h"
#include "host/application/PlugInModule.h"
#include "host/application/RefCounted.h"
#include "host/application/ServiceRegistry.h"
#include "host/application/Streams.h"

// The module's classes.
#include "attributes/ConduitAttributes.h"
#include "broker/Conduit.h"
#include "broker/ConduitService.h"
#include "plugin/PlugIn.h"
#include "plugin/ResourceFile.h"
#include "registry/ConduitOptions.h"
#include "registry/DataRegistry.h"

namespace conduit::test {

template <class Class, class Function>
using MemberOf = Function Class::*;

// Declared only: nothing is linked, but every call makes the compiler lay out the virtual table
// that the member points into.
template <class Member>
void Take(Member member);

}  // namespace conduit::test

void TakeEveryOperation() {
#define CONDUIT_SLOT(Class, Name, Type) \
  conduit::test::Take(static_cast<conduit::test::MemberOf<Class, Type>>(&Class::Name));
#define CONDUIT_DESTRUCTOR(Class) \
  static_assert(std::has_virtual_destructor_v<Class>, #Class " has a virtual destructor");
#include "VtableSlots.inc"
#undef CONDUIT_SLOT
#undef CONDUIT_DESTRUCTOR
}

// WResourceAccess declares no operation of its own to point to; building one lays out its table.
void BuildResourceAccess(conduit::ResourceFileInfo* info) { conduit::WResourceAccess access(info); }

// The host's base types have one size everywhere. (`long`, which the host does not use, has 4
// bytes on Windows and 8 on Linux.)
static_assert(sizeof(bool16) == 2 && sizeof(int16) == 2 && sizeof(uint16) == 2);
static_assert(sizeof(int32) == 4 && sizeof(uint32) == 4);
static_assert(sizeof(int64) == 8 && sizeof(uint64) == 8 && alignof(uint64) == 8);
static_assert(sizeof(InterfaceID) == 4 && sizeof(ServiceID) == 4 && sizeof(PlugInID) == 4 &&
              sizeof(ImplementationID) == 4);
static_assert(sizeof(host::TChar) == 2, "paths are UTF-16 units");
static_assert(sizeof(void*) == 8 && sizeof(std::size_t) == 8);

// The implementation record: its fields are checked in its header; here its size on x86-64.
static_assert(std::is_standard_layout_v<conduit::ImplementationRecord>);
static_assert(sizeof(conduit::ImplementationRecord) == 64);
static_assert(alignof(conduit::ImplementationRecord) == 8);

// The resource record: the file, the two 16-bit numbers, the 64-bit number. Its size depends on
// the ABI, told here by the target: one of the compiles hides _MSC_VER from the headers.
#if defined(_WIN32) && !defined(__MINGW32__)
inline constexpr std::size_t kHostFileSize = 16;
#else
// HostFile and its path's string both derive from host::HostAllocated. The Itanium ABI gives the
// two bases different addresses, so the path starts 8 bytes in; the Microsoft ABI does not.
inline constexpr std::size_t kHostFileSize = 24;
#endif
using conduit::ResourceFileInfo;
static_assert(std::is_standard_layout_v<ResourceFileInfo>);
static_assert(sizeof(HostFile) == kHostFileSize);
static_assert(offsetof(ResourceFileInfo, fFile) == 0);
static_assert(offsetof(ResourceFileInfo, fLanguage) == kHostFileSize);
static_assert(offsetof(ResourceFileInfo, fFormatVersion) == kHostFileSize + 2);
static_assert(offsetof(ResourceFileInfo, fOffset) == kHostFileSize + 8);
static_assert(sizeof(ResourceFileInfo) == kHostFileSize + 16);
static_assert(alignof(ResourceFileInfo) == 8);
