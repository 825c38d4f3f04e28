// Metadata that lies: IDs of the Conduit module's or the host's blocks, a class that binds the
// interface of a role that it does not have, and a service provider part that lists the object
// under another role's service. A host reads the metadata and lists the objects by it, so a
// plug-in whose metadata lies is never used, or used as what it is not.
#include <set>

#include "conduit/Ids.h"
#include "discovery/ReservedIds.h"
#include "host/IHostServiceProvider.h"
#include "validate/Checks.h"

namespace app::validate {
namespace {

// The interfaces by which a host tells a provider and an option supplier, and what a host does
// with an object of each role.
struct RoleInterface {
  InterfaceID interface;
  Role role;
  const char* name;
  const char* unused;  // what never happens when the role is another
};
constexpr RoleInterface kRoleInterfaces[] = {
    {conduit::kIID_IConduitProvider, Role::kProvider, "the provider interface",
     "the broker never offers it a source"},
    {conduit::kIID_IOptionSupplier, Role::kSupplier, "the option supplier interface",
     "the broker never asks it for options"},
};

std::string AsWhat(Role role) {
  switch (role) {
    case Role::kNone:
      return "a host lists no object of it";
    case Role::kBroker:
      return "a host lists its object as a broker only";
    case Role::kProvider:
      return "a host lists its object as a provider only";
    case Role::kSupplier:
      return "a host lists its object as an option supplier only";
  }
  return "";
}

// The service under which a host lists an object of the role; 0 for none.
ServiceID ServiceOf(Role role) {
  switch (role) {
    case Role::kBroker:
      return conduit::kConduitService;
    case Role::kProvider:
      return conduit::kConduitProviderService;
    case Role::kSupplier:
      return conduit::kOptionSupplierService;
    case Role::kNone:
      break;
  }
  return 0;
}

std::string ServiceName(ServiceID service) {
  const std::string id = HexID(service);
  if (service == conduit::kConduitService) return id + " (the broker)";
  if (service == conduit::kConduitProviderService) return id + " (providers)";
  if (service == conduit::kOptionSupplierService) return id + " (option suppliers)";
  return id;
}

}  // namespace

std::vector<std::string> ReservedIdClaims(const PlugInMetadata& metadata) {
  std::vector<std::string> claims;
  std::set<uint32> told;
  const auto claim = [&](uint32 id, const std::string& what) {
    const std::string_view owner = ReservedOwner(id);
    if (owner.empty() || !told.insert(id).second) return;
    claims.push_back(what + " " + HexID(id) + ", which is " + std::string(owner) +
                     "'s: a plug-in takes its IDs from a block of its own (docs/app.md, "
                     "\"Choosing IDs\")");
  };
  for (const ClassMetadata& type : metadata.classes) {
    claim(type.id, "it has the class ID");
    for (const host::InterfaceBinding& binding : type.definition.interfaces) {
      claim(binding.implementation, DescribeClass(type) + " binds the implementation ID");
    }
  }
  return claims;
}

std::string ReservedRegistration(ImplementationID implementation) {
  const std::string_view owner = ReservedOwner(implementation);
  if (owner.empty()) return "";
  return "it registers the implementation ID " + HexID(implementation) + ", which is " +
         std::string(owner) + "'s: a plug-in takes its IDs from a block of its own";
}

std::vector<std::string> RoleMismatches(const ClassMetadata& type) {
  std::vector<std::string> mismatches;
  for (const RoleInterface& known : kRoleInterfaces) {
    if (known.role == type.role) continue;
    for (const host::InterfaceBinding& binding : type.definition.interfaces) {
      if (binding.interface != known.interface) continue;
      mismatches.push_back(DescribeClass(type) + " binds " + known.name + " " +
                           HexID(known.interface) + ", but its role is " +
                           std::string(RoleName(type.role)) + ": " + AsWhat(type.role) + ", so " +
                           known.unused);
    }
  }
  return mismatches;
}

void CheckServiceParts(Bench& bench) {
  for (const ClassMetadata& type : bench.Metadata().classes) {
    const ServiceID expected = ServiceOf(type.role);
    if (!expected) continue;
    auto object = bench.Make(type.id);
    auto part =
        host::QueryInterfaceAs<IHostServiceProvider>(object.get(), kIID_IHostServiceProvider);
    if (!part) continue;  // the objects check says so
    ServiceIDList services;
    if (bench.Call("the service provider's service IDs of " + DescribeClass(type), [&] {
          if (part->HasMultipleIDs()) {
            part->GetServiceIDs(services);
          } else {
            services.push_back(part->GetServiceID());
          }
        }) != Thrown::kNothing) {
      continue;
    }
    if (std::find(services.begin(), services.end(), expected) != services.end()) continue;
    std::string listed;
    for (const ServiceID service : services) {
      listed += (listed.empty() ? "" : ", ") + ServiceName(service);
    }
    bench.Find("the service provider part (" + HexID(kIID_IHostServiceProvider) + ") of " +
               DescribeClass(type) + " lists its object under " +
               (listed.empty() ? std::string("no service") : "the service " + listed) +
               ", but its role is " + std::string(RoleName(type.role)) +
               ": a host lists it where the broker never looks for it (a " +
               std::string(RoleName(type.role)) + " is listed under " + ServiceName(expected) +
               ")");
  }
}

}  // namespace app::validate
