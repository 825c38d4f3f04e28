#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scaffold/IdBlock.h"
#include "scaffold/NextSteps.h"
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
  std::vector<std::string> nextSteps;  // the commands of NextSteps(), which its README shows
};

// The templates that a project of `kind` is made of.
std::vector<std::string_view> TemplatesOf(PlugInKind kind);

// The files of a new plug-in project of `kind` named `name` (a good one, see ProjectName.h),
// with the IDs of `ids`, built against `sdk`.
Project MakeProject(PlugInKind kind, const std::string& name, const IdBlock& ids,
                    const SdkLocation& sdk);

}  // namespace app
