#include "discovery/PlugInMetadata.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>

#include "conduit/Ids.h"
#include "discovery/BoundedJson.h"
#include "host/application/EmbeddedMetadata.h"

namespace app {
namespace {

using Json = nlohmann::json;

struct RoleSpelling {
  Role role;
  std::string_view name;
};
constexpr std::array<RoleSpelling, 4> kRoles = {{{Role::kBroker, "broker"},
                                                 {Role::kProvider, "provider"},
                                                 {Role::kSupplier, "supplier"},
                                                 {Role::kNone, "none"}}};

// The interfaces that an object of a role must answer for the application to list it.
struct RoleNeed {
  Role role;
  InterfaceID interface;
  std::string_view name;
};
constexpr std::array<RoleNeed, 6> kRoleNeeds = {{
    {Role::kBroker, conduit::kIID_IConduit, "IConduit"},
    {Role::kBroker, kIID_IHostServiceProvider, "IHostServiceProvider"},
    {Role::kProvider, conduit::kIID_IConduitProvider, "IConduitProvider"},
    {Role::kProvider, kIID_IHostServiceProvider, "IHostServiceProvider"},
    {Role::kSupplier, conduit::kIID_IOptionSupplier, "IOptionSupplier"},
    {Role::kSupplier, kIID_IHostServiceProvider, "IHostServiceProvider"},
}};

// Text from the file, as a message shows it: quoted, and cut where it is long.
std::string Quoted(const std::string& text) { return ShownJson(Json(text)); }

// The first fault found; every check returns false once there is one.
class Checker {
 public:
  explicit Checker(std::string& error) : error_(error) {}

  std::nullopt_t Fail(const std::string& where, const std::string& what) {
    error_ = where.empty() ? what : where + ": " + what;
    return std::nullopt;
  }

  bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> allowed,
                const std::string& where) {
    for (const auto& [key, value] : object.items()) {
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
        Fail(where, "unknown key " + Quoted(key));
        return false;
      }
    }
    return true;
  }

  std::optional<uint32> ID(const Json& value, const std::string& where) {
    std::optional<uint32> id;
    if (value.is_string()) {
      id = ParseID(value.get_ref<const std::string&>());
    } else if (value.is_number_unsigned() && value.get<uint64_t>() <= 0xFFFFFFFFu) {
      id = static_cast<uint32>(value.get<uint64_t>());
      if (*id == 0) id.reset();
    }
    if (!id) Fail(where, "not an ID (\"0x\" and 1 to 8 hex digits, not 0): " + ShownJson(value));
    return id;
  }

 private:
  std::string& error_;
};

// A name is shown in the report and the trace: no control character may break its line there
// (C0, DEL, or C1 in UTF-8).
bool IsShowable(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0)
      return false;
  }
  return true;
}

std::optional<ClassMetadata> ReadClass(const Json& entry, std::size_t index, Checker& check) {
  std::string where = "classes[" + std::to_string(index) + "]";
  if (!entry.is_object()) return check.Fail(where, "a class is a JSON object");
  if (!check.OnlyKeys(entry, {"id", "name", "role", "interfaces"}, where)) return std::nullopt;
  for (const char* key : {"id", "name", "role", "interfaces"}) {
    if (!entry.contains(key)) return check.Fail(where, std::string("no \"") + key + "\"");
  }
  ClassMetadata type{};
  const auto id = check.ID(entry["id"], where + ".id");
  if (!id) return std::nullopt;
  type.id = *id;
  const Json& name = entry["name"];
  if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
    return check.Fail(where + ".name", "a name is a non-empty string");
  }
  if (!IsShowable(name.get_ref<const std::string&>())) {
    return check.Fail(where + ".name", "a name holds no control character: " + ShownJson(name));
  }
  type.definition.name = name.get<std::string>();
  where = DescribeClass(type);

  const Json& role = entry["role"];
  const auto spelling = std::find_if(kRoles.begin(), kRoles.end(), [&](const RoleSpelling& r) {
    return role.is_string() && r.name == role.get_ref<const std::string&>();
  });
  if (spelling == kRoles.end()) {
    return check.Fail(where, "unknown role " + ShownJson(role) +
                                 " (a role is \"broker\", \"provider\", \"supplier\" or \"none\")");
  }
  type.role = spelling->role;

  const Json& interfaces = entry["interfaces"];
  if (!interfaces.is_object() || interfaces.empty()) {
    return check.Fail(where + ".interfaces",
                      "an object that binds at least one interface ID to an implementation ID");
  }
  for (const auto& [key, value] : interfaces.items()) {
    const auto interface = ParseID(key);
    if (!interface) {
      return check.Fail(where + ".interfaces", "not an interface ID: " + Quoted(key));
    }
    const auto implementation = check.ID(value, where + ".interfaces[" + Quoted(key) + "]");
    if (!implementation) return std::nullopt;
    type.definition.interfaces.push_back({*interface, *implementation});
  }
  for (const RoleNeed& need : kRoleNeeds) {
    const auto& bindings = type.definition.interfaces;
    if (need.role == type.role &&
        std::none_of(bindings.begin(), bindings.end(), [&](const host::InterfaceBinding& b) {
          return b.interface == need.interface;
        })) {
      return check.Fail(where, "a " + std::string(RoleName(type.role)) +
                                   " class must bind the interface " + HexID(need.interface) +
                                   " (" + std::string(need.name) + ")");
    }
  }
  return type;
}

}  // namespace

std::optional<PlugInMetadata> ParsePlugInMetadata(std::string_view text, std::string& error) {
  Checker check(error);
  constexpr JsonBounds kBounds{host::kMaxMetadataBytes, kMetadataDepth, kMetadataArrayValues,
                               kMetadataObjectKeys, kMetadataStringBytes};
  std::string fault;
  const std::optional<Json> parsed = ParseBoundedJson(text, kBounds, fault);
  if (!parsed) return check.Fail("", fault);
  const Json& document = *parsed;
  if (!document.is_object()) return check.Fail("", "not a JSON object");
  if (!check.OnlyKeys(document, {"format", "classes"}, "")) return std::nullopt;
  const auto format = document.find("format");
  if (format == document.end()) return check.Fail("", "it names no \"format\"");
  if (*format != kMetadataFormat) {
    return check.Fail("", "format " + ShownJson(*format) + " is not the one this host reads (" +
                              std::to_string(kMetadataFormat) + ")");
  }
  const auto classes = document.find("classes");
  if (classes == document.end() || !classes->is_array()) {
    return check.Fail("", "it has no \"classes\" array");
  }

  PlugInMetadata metadata;
  for (std::size_t i = 0; i < classes->size(); ++i) {
    auto type = ReadClass((*classes)[i], i, check);
    if (!type) return std::nullopt;
    for (const ClassMetadata& earlier : metadata.classes) {
      if (earlier.id == type->id) {
        return check.Fail("", DescribeClass(*type) + " has the ID of " + DescribeClass(earlier));
      }
    }
    metadata.classes.push_back(std::move(*type));
  }
  return metadata;
}

std::string_view RoleName(Role role) {
  for (const RoleSpelling& spelling : kRoles) {
    if (spelling.role == role) return spelling.name;
  }
  return "none";
}

std::string DescribeClass(const ClassMetadata& type) {
  return "class " + HexID(type.id) + " (\"" + type.definition.name + "\")";
}

std::string HexID(uint32 id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", id);
  return text;
}

std::optional<uint32> ParseID(std::string_view text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (hex) text.remove_prefix(2);
  if (text.empty() || text.size() > (hex ? 8u : 10u)) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
  }
  if (value == 0 || value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<uint32>(value);
}

}  // namespace app
