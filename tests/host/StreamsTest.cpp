/*
 * Runs one check of reading and seeking over a memory stream and a file stream, then tries paths
 * that cannot be opened as streams. ReadAll reads from the current position to the end, so a seek
 * is judged by the text that follows it. ExpectRewinds needs a stream that stands at its start.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "HostTest.h"
#include "host/application/PlugInModule.h"
#include "host/application/Streams.h"

namespace {

using StreamsTest = conduit::test::HostTest;

std::string ReadAll(IHostStream& stream) {
  std::string text;
  // Small on purpose of the loop: the ten bytes of the memory sample take several reads, and the
  // last one is only partly filled.
  char buffer[3];
  for (int32 n; (n = stream.Read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

void ExpectRewinds(IHostStream& stream, const std::string& content) {
  EXPECT_EQ(stream.GetLength(), static_cast<int32>(content.size()));
  EXPECT_EQ(ReadAll(stream), content);
  EXPECT_EQ(stream.GetPosition(), stream.GetLength());
  EXPECT_TRUE(stream.SetPosition(0, kStreamFromStart));
  EXPECT_EQ(ReadAll(stream), content);

  // Two bytes before the end, which leaves "/>" of the memory sample. The content must have at
  // least two characters, or size() - 2 would wrap around.
  EXPECT_TRUE(stream.SetPosition(-2, kStreamFromEnd));
  EXPECT_EQ(ReadAll(stream), content.substr(content.size() - 2));
  // A seek to before the start succeeds and stops at 0 instead of failing.
  EXPECT_TRUE(stream.SetPosition(-100, kStreamFromCurrent));
  EXPECT_EQ(stream.GetPosition(), 0);
  // An origin that the stream does not know is refused.
  EXPECT_FALSE(stream.SetPosition(0, 9));
}

TEST_F(StreamsTest, MemoryStreamReadsAndRewinds) {
  auto stream = host::CreateMemoryStream("sample", "<a x='1'/>");
  ExpectRewinds(*stream, "<a x='1'/>");
  EXPECT_EQ(stream->GetName().ToUTF8(), "sample");
}

TEST_F(StreamsTest, FileStreamReadsAndRewinds) {
  const std::string path = host::ExecutableDirectory() + "streams-test.txt";
  // Binary mode keeps each line end a single byte, so the file's length equals that of the
  // expected text.
  std::ofstream(path, std::ios::binary) << "line one\nline two\n";
  {
    auto stream = host::OpenFileStream(path);
    ASSERT_TRUE(stream);
    ExpectRewinds(*stream, "line one\nline two\n");
    EXPECT_EQ(stream->GetName().ToUTF8(), path);
  }
  // The stream has ended with the scope above, as some platforms do not remove a file that is
  // still open.
  std::remove(path.c_str());
}

// A path below the test program's folder, and why it cannot be opened as a stream.
struct Unreadable {
  // Appended to a folder that ends with a separator, so an empty string names the folder itself.
  const char* below;
  const char* reason;
};

class UnreadableFile : public conduit::test::HostTest,
                       public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableFile, IsNilWithTheSystemsReason) {
  const std::string path = host::ExecutableDirectory() + GetParam().below;
  std::string reason;
  EXPECT_FALSE(host::OpenFileStream(path, reason));
  EXPECT_EQ(reason, GetParam().reason);
  // The overload without a reason must refuse the same path.
  EXPECT_FALSE(host::OpenFileStream(path));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, UnreadableFile,
    ::testing::Values(Unreadable{"no-such-file", "No such file or directory"},
                      Unreadable{"no-such-folder/file", "No such file or directory"},
                      // The program's folder, written with its separator at the end and without.
                      Unreadable{"", "Is a directory"}, Unreadable{".", "Is a directory"}));

}  // namespace
