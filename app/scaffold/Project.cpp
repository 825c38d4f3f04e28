/*
 * Builds a new plug-in project in memory from templates. A table for each kind pairs output paths
 * with templates, and MakeProject fills one set of placeholders and renders both the paths and the
 * texts with it. Nothing is written to disk here; the caller does that with the files returned.
 */
#include "scaffold/Project.h"

#include <span>
#include <stdexcept>

#include "discovery/PathText.h"
#include "scaffold/ProjectName.h"
#include "scaffold/Templates.h"

namespace app {
namespace {

// Which template makes which file; the file's path is rendered like the text.
struct Entry {
  // May hold placeholders itself: sample.{{NAME}} becomes sample.json for the name json.
  const char* path;
  // The key that FindTemplate looks up; it must match a template's path exactly, or MakeProject
  // throws.
  const char* templatePath;
};

constexpr Entry kProviderFiles[] = {
    {"CMakeLists.txt", "provider/CMakeLists.txt"},
    {"CMakePresets.json", "common/CMakePresets.json"},
    {".gitignore", "common/gitignore"},
    {"README.md", "provider/README.md"},
    {"{{PROVIDER_CLASS}}.cpp", "provider/Provider.cpp.in"},
    {"{{PROVIDER_TARGET}}.json", "provider/metadata.json"},
    {"cmake/ConduitHost.cmake", "common/ConduitHost.cmake"},
    {"sample.{{NAME}}", "common/sample"},
    {"tests/RoutesSample.cmake", "common/RoutesSample.cmake"},
    {"tests/expected.txt", "provider/expected.txt"},
};

// The example provider is made from the same source and metadata templates as a provider project,
// so a change to either template affects both kinds.
constexpr Entry kSupplierFiles[] = {
    {"CMakeLists.txt", "supplier/CMakeLists.txt"},
    {"CMakePresets.json", "common/CMakePresets.json"},
    {".gitignore", "common/gitignore"},
    {"README.md", "supplier/README.md"},
    {"{{SUPPLIER_CLASS}}.cpp", "supplier/Supplier.cpp.in"},
    {"{{SUPPLIER_TARGET}}.json", "supplier/metadata.json"},
    {"example-provider/{{PROVIDER_CLASS}}.cpp", "provider/Provider.cpp.in"},
    {"example-provider/{{PROVIDER_TARGET}}.json", "provider/metadata.json"},
    {"cmake/ConduitHost.cmake", "common/ConduitHost.cmake"},
    {"sample.{{NAME}}", "common/sample"},
    {"tests/RoutesSample.cmake", "common/RoutesSample.cmake"},
    {"tests/expected.txt", "supplier/expected.txt"},
};

// A path as a JSON string's content, with forward slashes, which CMake takes on every platform.
std::string JsonPath(const std::filesystem::path& path) {
  std::string escaped;
  for (const char c : PathToUtf8(path)) {
    // Turning backslashes into slashes first leaves none to escape: C:\SDK becomes C:/SDK. A quote
    // gets a backslash before it.
    const char slashed = c == '\\' ? '/' : c;
    if (slashed == '"') escaped += '\\';
    escaped += slashed;
  }
  return escaped;
}

// The IDs of class slot `k` of the block, under `prefix` (PROVIDER or SUPPLIER), with all eight
// digits, so that each shows its block.
void AddIds(Placeholders& values, const std::string& prefix, const IdBlock& ids, int k) {
  values[prefix + "_CLASS_ID"] = Hex(ids.ClassID(k), 8);
  values[prefix + "_PART_ID"] = Hex(ids.PartID(k), 8);
  values[prefix + "_SERVICE_ID"] = Hex(ids.ServiceProviderID(k), 8);
}

std::span<const Entry> EntriesOf(PlugInKind kind) {
  if (kind == PlugInKind::kProvider) return kProviderFiles;
  return kSupplierFiles;
}

}  // namespace

std::vector<std::string_view> TemplatesOf(PlugInKind kind) {
  std::vector<std::string_view> paths;
  // The views point to string literals in the tables, so they stay valid after the call.
  for (const Entry& entry : EntriesOf(kind)) paths.push_back(entry.templatePath);
  return paths;
}

Project MakeProject(PlugInKind kind, const std::string& name, const IdBlock& ids,
                    const SdkLocation& sdk) {
  const bool provider = kind == PlugInKind::kProvider;
  const std::string stem = ClassStem(name);
  Project project{kind, name, name + (provider ? "-provider" : "-supplier"), ids, {}, {}};
  // Filled before the placeholders, because the same commands go into the NEXT_STEPS text.
  project.nextSteps = NextSteps(name, project.target, sdk);
  std::string commands;
  for (const std::string& command : project.nextSteps) commands += command + "\n";

  // The PROVIDER names are set for both kinds, as a supplier project contains a provider too. For
  // a supplier named csv-dialect, PROJECT is CsvDialectSupplier and PROVIDER_CLASS is
  // CsvDialectProvider.
  Placeholders values{{"NAME", name},
                      {"BLOCK", Hex(ids.block, 6)},
                      {"SDK", JsonPath(sdk.prefix)},
                      {"NEXT_STEPS", commands},
                      {"PROJECT", stem + (provider ? "Provider" : "Supplier")},
                      {"PROVIDER_CLASS", stem + "Provider"},
                      {"PROVIDER_TARGET", name + "-provider"}};
  // The project's own plug-in has class 0 of the block; a supplier's example provider class 1.
  AddIds(values, "PROVIDER", ids, provider ? 0 : 1);
  if (!provider) {
    values["SUPPLIER_CLASS"] = stem + "Supplier";
    values["SUPPLIER_TARGET"] = project.target;
    AddIds(values, "SUPPLIER", ids, 0);
  }

  for (const Entry& entry : EntriesOf(kind)) {
    const TemplateFile* file = FindTemplate(entry.templatePath);
    // A table entry without a template is a mistake in the program, not in the user's input, hence
    // a logic_error.
    if (!file) throw std::logic_error(std::string("no template ") + entry.templatePath);
    project.files.push_back({PathFromUtf8(Render(entry.path, values)), Render(file->text, values)});
  }
  return project;
}

}  // namespace app
