// Reading a module's embedded metadata from its file: the bytes as they were embedded, and a
// reason for every file that is not a whole module with metadata, whatever its damage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "host/application/EmbeddedMetadata.h"
#include "host/application/PlugInModule.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string Beside(const std::string& name) { return host::ExecutableDirectory() + name; }

#if defined(_WIN32)
const std::string kModule = Beside("conduit.dll");
const std::string kModuleWithoutMetadata = Beside("module_without_export.dll");
const char* const kNotAModule = "it is not a Windows module binary";
#else
const std::string kModule = Beside("conduit.so");
const std::string kModuleWithoutMetadata = Beside("module_without_export.so");
const char* const kNotAModule = "it is not an ELF module binary";
#endif

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WriteBeside(const std::string& name, const std::string& bytes) {
  const std::string path = Beside(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

#if !defined(_WIN32)
std::string MakePipe(const std::string& name) {
  const std::string path = Beside(name);
  unlink(path.c_str());
  mkfifo(path.c_str(), 0600);
  return path;
}
#endif

TEST(EmbeddedMetadata, IsTheJsonThatTheBuildEmbedded) {
  std::string bytes, error;
  ASSERT_TRUE(host::ReadEmbeddedMetadata(kModule, bytes, error)) << error;
  EXPECT_EQ(bytes, Contents(CONDUIT_MODULE_METADATA));
}

struct Unreadable {
  const char* name;
  std::string path;
  const char* reason;
};

void PrintTo(const Unreadable& file, std::ostream* out) { *out << file.name; }

class EmbeddedMetadataOf : public ::testing::TestWithParam<Unreadable> {};

TEST_P(EmbeddedMetadataOf, IsRefusedWithTheReason) {
  std::string bytes = "untouched", error;
  EXPECT_FALSE(host::ReadEmbeddedMetadata(GetParam().path, bytes, error));
  EXPECT_THAT(error, HasSubstr(GetParam().reason));
  EXPECT_EQ(bytes, "untouched");
}

std::vector<Unreadable> UnreadableFiles() {
  return {
    {"Missing", Beside("no-such-module"), "not"},
        {"Folder", host::ExecutableDirectory(), "not a regular file"},
        {"Empty", WriteBeside("empty-module", ""), kNotAModule},
        {"Text", WriteBeside("text-module", "plain text, not a module\n"), kNotAModule},
        {"WithoutMetadata", kModuleWithoutMetadata, "it carries no plug-in metadata"},
#if !defined(_WIN32)
        // Refused at once: nobody writes to it.
        {"NamedPipe", MakePipe("pipe-module"), "it is not a regular file"},
#endif
  };
}

INSTANTIATE_TEST_SUITE_P(Files, EmbeddedMetadataOf, ::testing::ValuesIn(UnreadableFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cut of a module, from its first bytes to all but its last, is refused or read whole:
// never a crash, never metadata other than the module's own.
TEST(EmbeddedMetadata, OfATruncatedModuleIsRefusedAtEveryLength) {
  const std::string whole = Contents(kModule);
  const std::string expected = Contents(CONDUIT_MODULE_METADATA);
  ASSERT_GT(whole.size(), 4096u);
  for (std::size_t length = 0; length < whole.size(); length += whole.size() / 97 + 1) {
    const std::string path = WriteBeside("truncated-module", whole.substr(0, length));
    std::string bytes, error;
    if (host::ReadEmbeddedMetadata(path, bytes, error)) {
      EXPECT_EQ(bytes, expected) << length;
    } else {
      EXPECT_FALSE(error.empty()) << length;
    }
  }
#if !defined(_WIN32)
  // The section headers come last: a file one byte short has lost them.
  const std::string path = WriteBeside("truncated-module", whole.substr(0, whole.size() - 1));
  std::string bytes, error;
  EXPECT_FALSE(host::ReadEmbeddedMetadata(path, bytes, error));
  EXPECT_THAT(error, StartsWith("it is truncated"));
#endif
}

}  // namespace
