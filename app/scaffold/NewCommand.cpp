/*
 * Carries out `conduit-host new`, from its command-line syntax to the files on disk. AddNewCommand
 * ties the parser to a NewProjectRequest, NewCommandProblem checks after the parse that a kind was
 * named, and RunNewCommand does the work. That work builds the whole project in memory, writes it
 * into a fresh folder and prints the commands to run next. Failures while writing travel as
 * strings, empty for success, and become exit status 1.
 */
#include "scaffold/NewCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "discovery/PathText.h"
#include "discovery/SystemReason.h"
#include "discovery/UserFolders.h"
#include "scaffold/Project.h"
#include "scaffold/ProjectName.h"
#include "scaffold/ShellQuote.h"

namespace app {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
constexpr char kModuleSuffix[] = ".dll";
#else
constexpr char kModuleSuffix[] = ".so";
#endif

// The SDK that this program belongs to: the prefix it was installed into, found from where the
// program is (the build passes the relative paths of the install's layout).
fs::path SdkPrefix() {
  const fs::path prefix =
      (ThisProgram().parent_path() / CONDUIT_INSTALLED_PREFIX).lexically_normal();
  // A path that ends in ".." normalises to one with a trailing slash, which has no filename:
  // /opt/sdk/bin/.. becomes /opt/sdk/, and its parent_path is /opt/sdk. This gives the prefix one
  // spelling for the project's files and the messages.
  return prefix.has_filename() ? prefix : prefix.parent_path();
}

bool IsInstalledSdk(const fs::path& prefix) {
  std::error_code error;
  // With the error_code overload a missing or unreadable path answers false instead of throwing.
  return fs::is_regular_file(prefix / CONDUIT_INSTALLED_PACKAGE / "ConduitConfig.cmake", error);
}

// Writes every file of `project` into `folder`, which must not exist yet; on any failure removes
// what it made and answers why.
std::string WriteProject(const Project& project, const fs::path& folder) {
  std::error_code error;
  // symlink_status does not follow a link, so a dangling link counts as existing too.
  if (fs::exists(fs::symlink_status(folder, error)))
    return PathToUtf8(folder) + " exists already: name a folder that does not exist yet";
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
  // Made here and now, so that what a failure removes is only what this run made.
  if (error || !fs::create_directory(folder, error))
    return "cannot make the folder " + PathToUtf8(folder) +
           (error ? ": " + SystemReason(error) : "");
  for (const ProjectFile& file : project.files) {
    const fs::path path = folder / file.path;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out.write(file.text.data(), static_cast<std::streamsize>(file.text.size()));
    // Closing flushes the buffer, so a full disk may show only here. The test of the stream must
    // therefore come after it.
    out.close();
    if (error || !out) {
      // remove_all overwrites `error`, so the message names the path and not the system's reason.
      fs::remove_all(folder, error);
      return "cannot write " + PathToUtf8(path);
    }
  }
  return {};
}

void PrintNextSteps(const Project& project, const fs::path& folder, const fs::path& sdk) {
  const bool provider = project.kind == PlugInKind::kProvider;
  const IdBlock& ids = project.ids;
  std::printf("Made the %s \"%s\" in %s, with IDs of the block %s drawn at random:\n",
              provider ? "provider" : "option supplier", project.name.c_str(),
              PathToUtf8(folder).c_str(), Hex(ids.block, 6).c_str());
  // For block 0x012345 this prints class 0x01234500, provider or supplier 0x01234501 and service
  // provider 0x01234502.
  std::printf("  class %s, %s %s, service provider %s%s\n", Hex(ids.ClassID(0), 8).c_str(),
              provider ? "provider" : "supplier", Hex(ids.PartID(0), 8).c_str(),
              Hex(ids.ServiceProviderID(0), 8).c_str(),
              provider ? "" : "; the example provider it serves has class 1 of the block");
  // Only a notice: the project is already written, and works once its preset names an installed
  // SDK.
  if (!IsInstalledSdk(sdk)) {
    std::printf(
        "\nThis conduit-host is not part of an installed SDK (no ConduitConfig.cmake under %s).\n"
        "Install the SDK (cmake --install <build> --prefix <folder>) and name that folder as\n"
        "CMAKE_PREFIX_PATH in %s.\n",
        PathToUtf8(sdk).c_str(), PathToUtf8(folder / "CMakePresets.json").c_str());
  }
  std::printf(
      "\nBuild it and run its test, validate it, and route its sample through the host:\n"
      "  cd %s\n",
      ShellWord(PathToUtf8(folder)).c_str());
  // These lines are printed as they stand, relative to the project's folder, so the cd above has
  // to come first.
  for (const std::string& command : project.nextSteps) std::printf("  %s\n", command.c_str());
}

}  // namespace

// The options and callbacks keep references to `request`, so it must outlive every parse of `cli`.
CLI::App* AddNewCommand(CLI::App& cli, NewProjectRequest& request) {
  // What to make is checked after the parse (NewCommandProblem), so that it is told in the
  // program's words.
  CLI::App* command =
      cli.add_subcommand("new", "write a new plug-in project that builds against this SDK");
  command->footer(
      "Writes a plug-in project: its source, its metadata with IDs of its own drawn at random,\n"
      "a CMake build against the installed SDK, and a test that routes a sample through the\n"
      "host; then prints the commands that build, validate and run it.");
  const auto nameRule = [](const std::string& name) { return ProjectNameProblem(name); };
  // Both subcommands fill the same name and folder; the callback of the one that was parsed
  // records which it was. Capturing `kind` by value is enough, as it points to a string literal.
  for (const char* kind : {"provider", "supplier"}) {
    const bool provider = std::string_view(kind) == "provider";
    CLI::App* sub = command->add_subcommand(
        kind, provider ? "a provider, which takes sources and gives results"
                       : "an option supplier, which supplies a provider's options, with an "
                         "example provider for it to serve");
    sub->footer("NAME is " + std::string(kProjectNameRule) +
                ".\nDIR must not exist; unless given, it is NAME-" + kind +
                " in the current folder.");
    sub->add_option("NAME", request.name, "the plug-in's name")
        ->required()
        ->type_name("")
        ->check(CLI::Validator(nameRule, ""));
    sub->add_option("DIR", request.folder, "the folder of the new project")->type_name("");
    sub->callback([&request, kind] { request.kind = kind; });
  }
  return command;
}

// Empty also when `new` was not used at all, so it can be called after any parse.
std::string NewCommandProblem(const CLI::App& command, const NewProjectRequest& request) {
  if (!command.parsed()) return {};
  if (!request.kind.empty()) return {};
  const std::vector<std::string> rest = command.remaining();
  return rest.empty() ? "new needs what to make: provider or supplier"
                      : "new makes a provider or a supplier, not \"" + rest.front() + "\"";
}

int RunNewCommand(const NewProjectRequest& request) {
  // Anything but "provider" is taken as a supplier, so the request must have passed
  // NewCommandProblem first.
  const PlugInKind kind =
      request.kind == "provider" ? PlugInKind::kProvider : PlugInKind::kSupplier;
  std::error_code error;
  // Made absolute so that the printed cd works from any folder. Without a DIR, the name json and
  // the kind provider give json-provider in the current folder.
  const fs::path folder = fs::absolute(
      PathFromUtf8(request.folder.empty() ? request.name + "-" + request.kind : request.folder),
      error);
  const fs::path sdk = SdkPrefix();
  try {
    // Every file is rendered before the first is written, so a missing template throws while the
    // disk is still untouched.
    const Project project =
        MakeProject(kind, request.name, DrawIdBlock(), {sdk, ThisProgram(), kModuleSuffix});
    if (const std::string problem = WriteProject(project, folder); !problem.empty()) {
      std::fprintf(stderr, "conduit-host: %s\n", problem.c_str());
      return 1;
    }
    PrintNextSteps(project, folder, sdk);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "conduit-host: cannot make the project: %s\n", fault.what());
    return 1;
  }
  return 0;
}

}  // namespace app
