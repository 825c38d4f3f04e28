#pragma once

#include "host/IHostObjectModel.h"
#include "host/Types.h"

namespace conduit {

// Implementations that the module registers with the host.
inline constexpr ImplementationID kConduitImplementation = 0x1AA01;
inline constexpr ImplementationID kConduitServiceImplementation = 0x1AA02;
inline constexpr ImplementationID kDataRegistryImplementation = 0x1AA03;
inline constexpr ImplementationID kConduitOptionsImplementation = 0x1AA04;
inline constexpr ImplementationID kConduitAttributesImplementation = 0x1AA05;

// Services of the host's service registry.
inline constexpr ServiceID kConduitService = 0x1AA01;          // the broker's host object
inline constexpr ServiceID kConduitProviderService = 0x1AA02;  // providers
inline constexpr ServiceID kOptionSupplierService = 0x1C001;   // option suppliers

// Interfaces that the module asks for.
inline constexpr InterfaceID kIID_IConduitProvider = 0x1AA02;
inline constexpr InterfaceID kIID_IOptionSupplier = 0x1C001;
// Asked of the context object of Resolve.
inline constexpr InterfaceID kIID_ResolveContext = 0x1AA05;

// Interfaces under which host object classes usually bind the module's implementations. The host
// application chooses; these are the IDs that its classes and the sample plug-ins use.
inline constexpr InterfaceID kIID_IConduit = 0x1AA01;
inline constexpr InterfaceID kIID_IDataRegistry = 0x1AA03;
inline constexpr InterfaceID kIID_IConduitOptions = 0x1AA04;
inline constexpr InterfaceID kIID_IConduitAttributes = 0x1AA05;

// Classes of host objects with one of the module's implementations each, as host applications
// define them; plug-ins make attribute lists, registries and option records through them.
inline constexpr ClassID kConduitClass = 0x1AA01;  // the broker and its service provider
inline constexpr ClassID kDataRegistryClass = 0x1AA03;
inline constexpr ClassID kConduitOptionsClass = 0x1AA04;
inline constexpr ClassID kConduitAttributesClass = 0x1AA05;

}  // namespace conduit
