// TFileStream: creating, replacing, reading back and resizing files, the open errors in the
// framework's wording, and the file helpers of TMemoryStream and TStringList.
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "rtl/memory_stream.h"
#include "rtl/string_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

namespace {

using vcl::TFileStream;

// Each test gets its own temporary folder, created in SetUp and removed with everything in it in
// TearDown.
class TFileStreamTest : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvrtl-XXXXXX").string();
    // mkdtemp replaces the X's in place inside pattern's buffer, so pattern then holds the created
    // folder's path. The ASSERT stops the test if creation fails.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  void WriteFile(const std::string& path, const std::string& content) const {
    // The temporary ofstream is closed at the end of the statement, so the file is complete before
    // the next line reads or opens it.
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir_;
};

// Sizes the string from Size() and rewinds first. ReadBuffer throws if fewer bytes arrive.
std::string ReadAll(TFileStream& stream) {
  std::string text(static_cast<std::size_t>(stream.Size()), '\0');
  stream.SetPosition(0);
  stream.ReadBuffer(text.data(), std::ssize(text));
  return text;
}

TEST_F(TFileStreamTest, CreateWritesAFileThatReadsBack) {
  const std::string path = PathOf("new.bin");
  {
    TFileStream stream(path, vcl::fmCreate);
    stream.WriteBuffer("hello", 5);
    EXPECT_EQ(stream.Size(), 5);
    EXPECT_EQ(stream.FileName(), path);
  }
  TFileStream stream(path, vcl::fmOpenRead);
  char buffer[8];
  // Read returns the count it actually got (5 of the 8 asked for). At the end it returns 0,
  // whereas ReadBuffer would throw.
  EXPECT_EQ(stream.Read(buffer, 8), 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  EXPECT_EQ(stream.Read(buffer, 8), 0);
}

TEST_F(TFileStreamTest, CreateReplacesAnExistingFile) {
  const std::string path = PathOf("old.bin");
  WriteFile(path, "a longer old content");
  {
    TFileStream stream(path, vcl::fmCreate);
    stream.WriteBuffer("new", 3);
  }
  // fmCreate truncates: none of the 20 old bytes remain after the 3 new ones.
  EXPECT_EQ(ReadFile(path), "new");
}

TEST_F(TFileStreamTest, OpenWriteOverwritesInPlace) {
  const std::string path = PathOf("keep.bin");
  WriteFile(path, "abcdef");
  {
    // fmOpenWrite keeps the existing bytes. "XY" written at position 2 replaces "cd", turning
    // "abcdef" into "abXYef".
    TFileStream stream(path, vcl::fmOpenWrite);
    stream.SetPosition(2);
    stream.WriteBuffer("XY", 2);
  }
  EXPECT_EQ(ReadFile(path), "abXYef");
}

TEST_F(TFileStreamTest, WritingAFileOpenedForReadingRaisesEWriteError) {
  const std::string path = PathOf("readonly.bin");
  WriteFile(path, "abc");
  TFileStream stream(path, vcl::fmOpenRead);
  // The failed write must also leave the file unchanged.
  EXPECT_THROW(stream.WriteBuffer("x", 1), vcl::EWriteError);
  EXPECT_EQ(ReadFile(path), "abc");
}

TEST_F(TFileStreamTest, ReadingPastTheEndRaisesEReadError) {
  const std::string path = PathOf("short.bin");
  WriteFile(path, "abc");
  TFileStream stream(path, vcl::fmOpenRead);
  char buffer[4];
  // Only 3 bytes are available and 4 are requested, so ReadBuffer throws instead of returning a
  // short count.
  EXPECT_THROW(stream.ReadBuffer(buffer, 4), vcl::EReadError);
}

TEST_F(TFileStreamTest, FailedOpensNameTheFileAndTheReason) {
  struct Case {
    const char* name;
    std::string path;
    std::uint16_t mode;
    bool createError;
    std::string reason;
  };
  std::filesystem::create_directory(dir_ / "folder");
  WriteFile(PathOf("plain.bin"), "x");
  const Case cases[] = {
      {"missing file", PathOf("missing.qvv"), vcl::fmOpenRead, false, "No such file or directory"},
      {"missing file for writing", PathOf("missing.qvv"), vcl::fmOpenReadWrite, false,
       "No such file or directory"},
      {"create in a missing folder", PathOf("nowhere/new.qvv"), vcl::fmCreate, true,
       "No such file or directory"},
      {"folder for reading", PathOf("folder"), vcl::fmOpenRead, false, "Is a directory"},
      {"folder for writing", PathOf("folder"), vcl::fmOpenWrite, false, "Is a directory"},
      {"create over a folder", PathOf("folder"), vcl::fmCreate, true, "Is a directory"},
      {"access bits naming no mode", PathOf("plain.bin"), 3, false, "Invalid argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For example, a missing file for reading expects: Cannot open file "<path>". No such file or
    // directory. fmCreate failures use "Cannot create file" instead.
    const std::string expected = (c.createError ? "Cannot create file \"" : "Cannot open file \"") +
                                 c.path + "\". " + c.reason;
    try {
      TFileStream stream(c.path, c.mode);
      ADD_FAILURE() << "opened";
    } catch (const vcl::EFCreateError& e) {
      EXPECT_TRUE(c.createError);
      EXPECT_EQ(e.Message(), expected);
    } catch (const vcl::EFOpenError& e) {
      EXPECT_FALSE(c.createError);
      EXPECT_EQ(e.Message(), expected);
    }
  }
}

TEST_F(TFileStreamTest, SetSizeTruncatesAndExtends) {
  const std::string path = PathOf("sized.bin");
  TFileStream stream(path, vcl::fmCreate);
  stream.WriteBuffer("abcdef", 6);
  // Truncating from 6 to 3 bytes also pulls the position back from 6 to 3.
  stream.SetSize(3);
  EXPECT_EQ(stream.Position(), 3);
  EXPECT_EQ(ReadAll(stream), "abc");
  stream.SetPosition(1);
  // Growing to 5 bytes fills the new bytes with zeros and leaves the position at 1.
  stream.SetSize(5);
  EXPECT_EQ(stream.Position(), 1);
  EXPECT_EQ(ReadAll(stream), std::string("abc\0\0", 5));
}

TEST_F(TFileStreamTest, SeekBeforeTheBeginningRaisesEStreamError) {
  const std::string path = PathOf("seek.bin");
  TFileStream stream(path, vcl::fmCreate);
  stream.WriteBuffer("abc", 3);
  // 3 − 4 would give position −1, so Seek throws and the position stays at 3.
  EXPECT_THROW(stream.Seek(-4, vcl::soCurrent), vcl::EStreamError);
  EXPECT_EQ(stream.Position(), 3);
}

TEST_F(TFileStreamTest, MemoryStreamRoundTripsThroughAFile) {
  const std::string path = PathOf("memory.bin");
  std::string content(100'000, '\0');
  // The byte values keep varying across 100000 bytes, so a dropped or shifted block would change
  // the comparison.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 253);
  vcl::TMemoryStream saved;
  saved.WriteBuffer(content.data(), std::ssize(content));
  saved.SaveToFile(path);

  vcl::TMemoryStream loaded;
  loaded.LoadFromFile(path);
  const auto* bytes = reinterpret_cast<const char*>(loaded.Memory());
  EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(loaded.Size())), content);
  // A missing file surfaces from LoadFromFile as EFOpenError.
  EXPECT_THROW(loaded.LoadFromFile(PathOf("missing.bin")), vcl::EFOpenError);
}

TEST_F(TFileStreamTest, StringListRoundTripsThroughAFile) {
  const std::string path = PathOf("lines.txt");
  vcl::TStringList saved;
  saved.SetText("one\ntwo\n\nfour");
  saved.SaveToFile(path);
  // Each line is written with a trailing "\n", the last one too, and the empty line is kept.
  EXPECT_EQ(ReadFile(path), "one\ntwo\n\nfour\n");

  vcl::TStringList loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.Text(), saved.Text());
}

} // namespace
