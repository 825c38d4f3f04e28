#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scaffold/IdBlock.h"
#include "scaffold/Render.h"

namespace app {

enum class PlugInKind { kProvider, kSupplier };

// One file of a new project: where it goes, relative to the project's folder, and its text.
struct ProjectFile {
  std::filesystem::path path;
  std::string text;
};

struct Project {
  PlugInKind kind;
  std::string name;    // e.g. json
  std::string target;  // the module's CMake target and file stem, e.g. json-provider
  IdBlock ids;
  std::vector<ProjectFile> files;
};

// The templates that a project of `kind` is made of.
std::vector<std::string_view> TemplatesOf(PlugInKind kind);

// The files of a new plug-in project of `kind` named `name` (a good one, see ProjectName.h),
// with the IDs of `ids`, built against the SDK installed in `sdkPrefix`. `moduleSuffix` is how
// the SDK's platform names a module (".so", ".dll").
Project MakeProject(PlugInKind kind, const std::string& name, const IdBlock& ids,
                    const std::filesystem::path& sdkPrefix, const std::string& moduleSuffix);

}  // namespace app
