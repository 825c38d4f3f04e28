/// @file
/// The ID numbers of the Conduit module: its implementations, services, interfaces and classes.
#pragma once

#include "host/IHostObjectModel.h"
#include "host/Types.h"

/// The Conduit module's public names: its IDs and the plug-in kit.
namespace conduit {

// Implementations that the module registers with the host.
/// Conduit, the broker (IConduit).
inline constexpr ImplementationID kConduitImplementation = 0x1AA01;
/// ConduitService, the broker's service provider, which lists it under kConduitService.
inline constexpr ImplementationID kConduitServiceImplementation = 0x1AA02;
/// DataRegistry (IDataRegistry).
inline constexpr ImplementationID kDataRegistryImplementation = 0x1AA03;
/// ConduitOptions (IConduitOptions).
inline constexpr ImplementationID kConduitOptionsImplementation = 0x1AA04;
/// ConduitAttributes (IConduitAttributes).
inline constexpr ImplementationID kConduitAttributesImplementation = 0x1AA05;

// Services of the host's service registry.
/// The broker's host object.
inline constexpr ServiceID kConduitService = 0x1AA01;
/// Providers: host objects that answer kIID_IConduitProvider.
inline constexpr ServiceID kConduitProviderService = 0x1AA02;
/// Option suppliers: host objects that answer kIID_IOptionSupplier.
inline constexpr ServiceID kOptionSupplierService = 0x1C001;

// Interfaces that the module asks for.
/// IConduitProvider, asked of every service listed under kConduitProviderService.
inline constexpr InterfaceID kIID_IConduitProvider = 0x1AA02;
/// IOptionSupplier, asked of every service listed under kOptionSupplierService.
inline constexpr InterfaceID kIID_IOptionSupplier = 0x1C001;
/// Asked of the context object of IConduit::Resolve; the answer is the providers' context.
inline constexpr InterfaceID kIID_ResolveContext = 0x1AA05;

// Interfaces under which host object classes bind the module's implementations. The host
// application chooses; these are the IDs that the module's own metadata and the samples use.
/// IConduit, of the broker's host object.
inline constexpr InterfaceID kIID_IConduit = 0x1AA01;
/// IDataRegistry, of a data registry.
inline constexpr InterfaceID kIID_IDataRegistry = 0x1AA03;
/// IConduitOptions, of an options record.
inline constexpr InterfaceID kIID_IConduitOptions = 0x1AA04;
/// IConduitAttributes, of an attribute list.
inline constexpr InterfaceID kIID_IConduitAttributes = 0x1AA05;

// Classes of host objects with one of the module's implementations each, as the module's
// metadata defines them: plug-ins make attribute lists, registries and option records through
// IHostObjectModel::CreateObject with these.
inline constexpr ClassID kConduitClass = 0x1AA01;         ///< the broker and its service provider
inline constexpr ClassID kDataRegistryClass = 0x1AA03;    ///< a data registry
inline constexpr ClassID kConduitOptionsClass = 0x1AA04;  ///< an options record
inline constexpr ClassID kConduitAttributesClass = 0x1AA05;  ///< an attribute list

}  // namespace conduit
