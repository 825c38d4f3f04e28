#include "validate/Shapes.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "discovery/PathText.h"
#include "host/ErrorUtils.h"

namespace app::validate {
namespace {

// The names under which a content is offered: providers may choose by name.
const std::vector<std::string> kExtensions = {".txt", ".csv", ".xml", ".json", ""};

struct Content {
  std::string name;
  std::string sourceName;  // without an extension: each of kExtensions is added
  std::string bytes;
  bool oneName = false;  // offered under its first name alone
  // Offered under these extensions alone, when there are: a format of its own's and the plain
  // ones, since a large source under every name costs every provider that takes it.
  std::vector<std::string> extensions = {};
};

// Deeper than any stack lets a parser recurse once per level: a recursive parser without a
// limit overflows its stack on them, which no sample of its author's is likely to show.
constexpr std::size_t kDeepLevels = 1000000;

std::string Repeated(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::string RandomBytes(std::mt19937& random, std::size_t count) {
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::vector<Content> BuiltInContents(int strictness) {
  std::vector<Content> contents = {
      {"empty", "empty", ""},
      {"one byte", "one-byte", "<"},
      {"one zero byte", "zero-byte", std::string(1, '\0')},
      {"text", "notes", "two lines\nof text\n"},
      {"a table", "table", "name,price\ntea,3\ncoffee,4\n"},
      {"an XML document", "document",
       "<?xml version=\"1.0\"?>\n<doc xmlns:a=\"urn:a\" a:x=\"1\" y=\"2\"><item/></doc>\n"},
      {"an XML document cut short", "cut", "<?xml version=\"1.0\"?>\n<doc a=\"1"},
      {"a JSON document", "data", "{\"a\": [1, 2, 3], \"b\": \"text\"}\n"},
      {"a byte-order mark alone", "bom", "\xEF\xBB\xBF"},
      {"UTF-16 text", "utf16",
       std::string("\xFF\xFE"
                   "a\0b\0\n\0",
                   8)},
      {"a line without its end", "unended", "no newline at the end"},
      {"lines of many kinds", "lines", "\r\n\n\r\t \x7F\xC3\x28\n,;,,\"\"\"\n"},
  };
  std::mt19937 random(0xC0DE);
  for (const std::size_t size : {7, 517, 4096}) {
    contents.push_back({"random bytes (" + std::to_string(size) + ")",
                        "random-" + std::to_string(size), RandomBytes(random, size)});
  }
  contents.push_back({"a document nested a million levels deep (<a>)",
                      "nested",
                      "<?xml version=\"1.0\"?>\n" + Repeated("<a>", kDeepLevels),
                      false,
                      {".xml", ".txt", ""}});
  contents.push_back({"a document nested a million levels deep ([)",
                      "nested-array",
                      Repeated("[", kDeepLevels) + Repeated("]", kDeepLevels),
                      false,
                      {".json", ".txt", ""}});
  if (strictness >= 6) {
    std::string huge;
    const std::string line = "a line of a huge source, with words, commas, and <tags/>\n";
    while (huge.size() < (16u << 20)) huge += line;
    contents.push_back({"a huge source (16 MiB)", "huge", std::move(huge), true});
  }
  return contents;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sample keeps its own name; its cuts too, so that a provider that chooses by name takes them.
void AddSample(std::vector<Shape>& shapes, const std::string& path, bool cuts) {
  const std::string name = PathToUtf8(PathFromUtf8(path).filename());
  const std::string bytes = ReadFile(path);
  shapes.push_back({"the sample " + name, name, bytes});
  if (!cuts || bytes.size() < 2) return;
  for (const std::size_t length : {std::size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
    shapes.push_back({"the sample " + name + " cut after " + std::to_string(length) + " bytes",
                      name, bytes.substr(0, length)});
  }
}

// The same source, left where a stream may be left, or with a stream that misbehaves.
void AddPositions(std::vector<Shape>& shapes, const Shape& base) {
  const auto length = static_cast<int32>(base.bytes.size());
  Shape middle = base;
  middle.name += ", not at its start";
  middle.start = length / 2;
  shapes.push_back(middle);
  Shape end = base;
  end.name += ", at its end";
  end.start = length;
  shapes.push_back(end);
  Shape failing = base;
  failing.name += ", whose SetPosition fails";
  failing.failingSetPosition = true;
  shapes.push_back(failing);
  Shape failingElsewhere = middle;
  failingElsewhere.name += " and whose SetPosition fails and sets the error code";
  failingElsewhere.failingSetPosition = true;
  failingElsewhere.setsErrorCode = true;
  shapes.push_back(failingElsewhere);
  Shape trickle = base;
  trickle.name += ", read one byte at a time";
  trickle.mostPerRead = 1;
  shapes.push_back(trickle);
}

}  // namespace

host::InterfacePtr<ShapedStream> ShapedStream::Create(const Shape& shape) {
  return host::InterfacePtr<ShapedStream>::Adopt(new ShapedStream(shape));
}

IHostUnknown* ShapedStream::QueryInterface(InterfaceID iid) const {
  if (iid != kIID_IHostUnknown && iid != kIID_IHostStream) return nullptr;
  AddRef();
  return const_cast<ShapedStream*>(this);
}

int32 ShapedStream::Read(void* buffer, int32 count) {
  const auto length = static_cast<int32>(shape_.bytes.size());
  const int32 taken = std::max(0, std::min({count, length - position_, shape_.mostPerRead}));
  if (taken > 0) std::memcpy(buffer, shape_.bytes.data() + position_, static_cast<size_t>(taken));
  position_ += taken;
  return taken;
}

bool16 ShapedStream::SetPosition(int32 offset, int32 origin) {
  if (shape_.failingSetPosition) {
    if (shape_.setsErrorCode) ErrorUtils::SetGlobalErrorCode(1, nullptr, nullptr, nullptr);
    return kFalse;
  }
  const int64 length = static_cast<int64>(shape_.bytes.size());
  const int64 base = origin == kStreamFromStart     ? 0
                     : origin == kStreamFromCurrent ? position_
                     : origin == kStreamFromEnd     ? length
                                                    : -1;
  if (base < 0) return kFalse;
  position_ = static_cast<int32>(std::clamp<int64>(base + offset, 0, length));
  return kTrue;
}

std::vector<Shape> SourceShapes(int strictness, const std::vector<std::string>& samples) {
  std::vector<Shape> shapes;
  for (const Content& content : BuiltInContents(strictness)) {
    const bool small = content.bytes.size() <= 4096;
    for (const std::string& extension :
         content.extensions.empty() ? kExtensions : content.extensions) {
      Shape shape{content.name + " named \"" + content.sourceName + extension + "\"",
                  content.sourceName + extension, content.bytes};
      shapes.push_back(shape);
      // Positions and misbehaving streams for one name of each content; all names at 7 and up.
      if (small && (strictness >= 7 || &extension == &kExtensions.front())) {
        AddPositions(shapes, shape);
      }
      if (content.oneName) break;
    }
  }
  for (const std::string& sample : samples) {
    const std::size_t first = shapes.size();
    AddSample(shapes, sample, true);
    const std::size_t last = shapes.size();
    for (std::size_t i = first; i < last; ++i) {
      const Shape base = shapes[i];
      AddPositions(shapes, base);
    }
  }
  return shapes;
}

std::vector<Shape> PlainShapes(const std::vector<std::string>& samples) {
  std::vector<Shape> shapes = {
      {"text", "notes.txt", "two lines\nof text\n"},
      {"a table", "table.csv", "name,price\ntea,3\ncoffee,4\n"},
      {"an XML document", "document.xml", "<?xml version=\"1.0\"?>\n<doc a=\"1\"/>\n"},
  };
  for (const std::string& sample : samples) AddSample(shapes, sample, false);
  return shapes;
}

}  // namespace app::validate
