// Reading files line by line: line ends, reopening, unreadable files.
#include <gtest/gtest.h>

#include "engine/files/TextLineReader.h"
#include "tests/support/Fixture.h"

namespace norwelt {
namespace {

using test::U8;

std::vector<std::string> ReadAllLines(TextLineReader& reader) {
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(U8(reader.ReadLine()));
  return lines;
}

class TextLineReaderTest : public testing::Test {
 protected:
  std::u16string Write(const std::string& bytes) {
    install.WriteBytes("f.txt", bytes);
    return install.At("f.txt").u16string();
  }
  test::Installation install;
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
};

TEST_F(TextLineReaderTest, SplitsAtEveryKindOfLineEnd) {
  TextLineReader reader(*files);
  ASSERT_EQ(reader.Open(Write("a\r\nb\nc\r\r\nd\re")), ReadStatus::Ok);
  EXPECT_EQ(ReadAllLines(reader), (std::vector<std::string>{"a", "b", "c", "", "d", "e"}));
}

// As an editor numbers them, every kind of line end counted, from 1 again
// once the reader opens a file anew.
TEST_F(TextLineReaderTest, NumbersTheLinesItGives) {
  TextLineReader reader(*files);
  ASSERT_EQ(reader.Open(Write("a\r\nb\nc\r\r\nd\re")), ReadStatus::Ok);
  EXPECT_EQ(reader.LineNumber(), 0u);
  std::vector<std::pair<std::string, std::size_t>> numbered;
  while (!reader.AtEnd()) {
    const std::string line = U8(reader.ReadLine());
    numbered.emplace_back(line, reader.LineNumber());
  }
  EXPECT_EQ(numbered, (std::vector<std::pair<std::string, std::size_t>>{{"a", 1}, {"b", 2}, {"c", 3}, {"", 4}, {"d", 5}, {"e", 6}}));
  ASSERT_EQ(reader.Open(Write("x\ny")), ReadStatus::Ok);
  reader.ReadLine();
  EXPECT_EQ(reader.LineNumber(), 1u);
}

// Lines are scanned several characters at a time: every line end must be
// found at every place in such a group, after any character.
TEST_F(TextLineReaderTest, FindsEveryLineEndWhateverTheLengthOfTheLine) {
  TextLineReader reader(*files);
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    std::string bytes;
    std::vector<std::string> expected;
    for (int length = 0; length <= 11; ++length) {
      // The character just above the line ends, and on every third line
      // a tab and a character just below them.
      std::string line;
      for (int i = 0; i < length; ++i) line.push_back("\x0Exy\x7F"[i % 4]);
      if (length % 3 == 2) line.replace(1, 1, "\t\x0C");
      bytes += line + end;
      expected.push_back(line);
    }
    bytes += "last";
    expected.push_back("last");
    ASSERT_EQ(reader.Open(Write(bytes)), ReadStatus::Ok);
    EXPECT_EQ(ReadAllLines(reader), expected) << testing::PrintToString(end);
    files->BeginRun();
  }
}

TEST_F(TextLineReaderTest, DropsTheMarkAndReadsFromTheStartAfterReopening) {
  install.WriteSimFile("f.act", {"Tr_Activity (", "\tName ( x )", ")"});
  const std::u16string path = install.At("f.act").u16string();
  TextLineReader reader(*files);
  ASSERT_EQ(reader.Open(path), ReadStatus::Ok);
  EXPECT_EQ(U8(reader.ReadLine()), "SIMISA@@@@@@@@@@JINX0a0t______");
  reader.Close();
  EXPECT_TRUE(reader.AtEnd());
  ASSERT_EQ(reader.Open(path), ReadStatus::Ok);
  EXPECT_EQ(ReadAllLines(reader),
            (std::vector<std::string>{"SIMISA@@@@@@@@@@JINX0a0t______", "", "Tr_Activity (", "\tName ( x )", ")"}));
}

TEST_F(TextLineReaderTest, AnEmptyFileHasNoLines) {
  TextLineReader reader(*files);
  ASSERT_EQ(reader.Open(Write("")), ReadStatus::Ok);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(U8(reader.ReadLine()), "");
}

TEST_F(TextLineReaderTest, TellsMissingFromUnreadable) {
  TextLineReader reader(*files);
  EXPECT_EQ(reader.Open(install.At("none.act").u16string()), ReadStatus::Missing);
  install.MakeFolder("folder.act");
  files->BeginRun();  // listings are kept for a run
  EXPECT_EQ(reader.Open(install.At("folder.act").u16string()), ReadStatus::Unreadable);
}

TEST_F(TextLineReaderTest, RefusesCompressedAndBinarySimulatorFiles) {
  TextLineReader reader(*files);
  const std::string compressed = std::string("\xFF\xFE", 2) + std::string("S\0I\0M\0I\0S\0A\0@\0F\0", 16) +
                                 std::string("\x10\x27\x00\x00\x78\x9C\xAB\xCD", 8);
  EXPECT_EQ(reader.Open(Write(compressed)), ReadStatus::Unreadable);
  EXPECT_EQ(reader.Open(Write("SIMISA@@@@@@@@@@JINX0s1b______\x01\x02\x03")), ReadStatus::Unreadable);
  EXPECT_EQ(reader.Open(Write("SIMISA@@@@@@@@@@JINX0s1t______\r\nName ( x )")), ReadStatus::Ok);
}

}  // namespace
}  // namespace norwelt
