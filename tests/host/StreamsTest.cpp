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

  EXPECT_TRUE(stream.SetPosition(-2, kStreamFromEnd));
  EXPECT_EQ(ReadAll(stream), content.substr(content.size() - 2));
  EXPECT_TRUE(stream.SetPosition(-100, kStreamFromCurrent));
  EXPECT_EQ(stream.GetPosition(), 0);
  EXPECT_FALSE(stream.SetPosition(0, 9));
}

TEST_F(StreamsTest, MemoryStreamReadsAndRewinds) {
  auto stream = host::CreateMemoryStream("sample", "<a x='1'/>");
  ExpectRewinds(*stream, "<a x='1'/>");
  EXPECT_EQ(stream->GetName().ToUTF8(), "sample");
}

TEST_F(StreamsTest, FileStreamReadsAndRewinds) {
  const std::string path = host::ExecutableDirectory() + "streams-test.txt";
  std::ofstream(path, std::ios::binary) << "line one\nline two\n";
  {
    auto stream = host::OpenFileStream(path);
    ASSERT_TRUE(stream);
    ExpectRewinds(*stream, "line one\nline two\n");
    EXPECT_EQ(stream->GetName().ToUTF8(), path);
  }
  std::remove(path.c_str());
}

TEST_F(StreamsTest, FileStreamIsNilForWhatCannotBeRead) {
  EXPECT_FALSE(host::OpenFileStream(host::ExecutableDirectory() + "no-such-file"));
  EXPECT_FALSE(host::OpenFileStream(host::ExecutableDirectory()));
}

}  // namespace
