// TMemoryStream: reads and writes around the end of the block, positions outside it and
// resizing.
#include "rtl/exceptions.h"
#include "rtl/memory_stream.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using vcl::TMemoryStream;

// Copies exactly Size bytes from Memory, so embedded NULs count as content.
std::string Content(TMemoryStream& stream) {
  return {reinterpret_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size())};
}

// Writes the text from position 0 and returns the stream with its position at the end of the text,
// so later writes append unless the test moves the position.
TMemoryStream Holding(const std::string& text) {
  TMemoryStream stream;
  stream.WriteBuffer(text.data(), std::ssize(text));
  return stream;
}

TEST(TMemoryStream, ReadDeliversWhatIsLeftAndThenNothing) {
  TMemoryStream stream = Holding("abcde");
  stream.SetPosition(3);
  char buffer[8] = {};
  // Three bytes into five, a request for 8 yields the 2 that remain. A second read at the end
  // yields 0 without an error, and the position stays at 5.
  EXPECT_EQ(stream.Read(buffer, 8), 2);
  EXPECT_EQ(std::string(buffer, 2), "de");
  EXPECT_EQ(stream.Read(buffer, 8), 0);
  EXPECT_EQ(stream.Position(), 5);
}

TEST(TMemoryStream, SeekOriginsAndPositionsOutsideTheBlock) {
  struct Case {
    const char* name;
    std::int64_t offset;
    vcl::TSeekOrigin origin;
    std::int64_t position;
  };
  // Each case starts at position 2 of a five-byte stream: current -1 gives 1, end -3 gives 2, end
  // +10 gives 15, current -4 gives -2.
  const Case cases[] = {
      {"from the beginning", 1, vcl::soBeginning, 1},
      {"from the current position", -1, vcl::soCurrent, 1},
      {"from the end", -3, vcl::soEnd, 2},
      {"past the end", 10, vcl::soEnd, 15},
      {"before the beginning", -4, vcl::soCurrent, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream stream = Holding("abcde");
    stream.SetPosition(2);
    EXPECT_EQ(stream.Seek(c.offset, c.origin), c.position);
    EXPECT_EQ(stream.Size(), 5);
    // Seek accepts positions outside 0..5 without resizing, and a read from such a position
    // delivers nothing.
    if (c.position < 0 || c.position > 5) {
      char byte;
      EXPECT_EQ(stream.Read(&byte, 1), 0);
    }
  }
}

// Offsets read from a file can be anything; arithmetic on them must not wrap around.
TEST(TMemoryStream, SeekSaturatesInsteadOfOverflowing) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  TMemoryStream stream = Holding("abcde");
  // End plus kMax would be 5 + kMax. The result is held at kMax, and a further +1 stays there.
  // From -1, adding kMin stays at kMin.
  EXPECT_EQ(stream.Seek(kMax, vcl::soEnd), kMax);
  EXPECT_EQ(stream.Seek(1, vcl::soCurrent), kMax);
  stream.SetPosition(-1);
  EXPECT_EQ(stream.Seek(kMin, vcl::soCurrent), kMin);
}

TEST(TMemoryStream, WritePastTheEndZeroFillsTheGap) {
  TMemoryStream stream = Holding("ab");
  stream.SetPosition(5);
  stream.WriteBuffer("z", 1);
  // Writing at 5 into a two-byte block fills bytes 2..4 with zeros, puts 'z' at 5, and leaves Size
  // 6.
  EXPECT_EQ(Content(stream), std::string("ab\0\0\0z", 6));
  EXPECT_EQ(stream.Position(), 6);
}

TEST(TMemoryStream, WriteOverTheMiddleKeepsTheSize) {
  TMemoryStream stream = Holding("abcde");
  stream.SetPosition(1);
  stream.WriteBuffer("XY", 2);
  EXPECT_EQ(Content(stream), "aXYde");
}

TEST(TMemoryStream, WriteAtAnImpossiblePositionStoresNothing) {
  struct Case {
    const char* name;
    std::int64_t position;
  };
  // A negative position, or one where position + 1 would overflow, raises EWriteError and leaves
  // "ab" untouched.
  const Case cases[] = {
      {"negative", -1},
      {"at the largest position", std::numeric_limits<std::int64_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream stream = Holding("ab");
    stream.SetPosition(c.position);
    EXPECT_THROW(stream.WriteBuffer("z", 1), vcl::EWriteError);
    EXPECT_EQ(Content(stream), "ab");
  }
}

TEST(TMemoryStream, ManySmallWritesAccumulate) {
  TMemoryStream stream;
  std::string expected;
  // 10,000 one-byte writes with letters cycling a..z check that growing the block keeps every
  // earlier byte.
  for (int i = 0; i < 10'000; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    stream.WriteBuffer(&c, 1);
    expected += c;
  }
  EXPECT_EQ(Content(stream), expected);
}

TEST(TMemoryStream, SetSizeGrowsWithZerosAndShrinksThePositionWithIt) {
  TMemoryStream stream = Holding("abcde");
  stream.SetPosition(2);
  // Growing to 7 zero-fills bytes 5..6 and keeps position 2. Shrinking to 1 pulls the position
  // back to the new end.
  stream.SetSize(7);
  EXPECT_EQ(Content(stream), std::string("abcde\0\0", 7));
  EXPECT_EQ(stream.Position(), 2);
  stream.SetSize(1);
  EXPECT_EQ(Content(stream), "a");
  EXPECT_EQ(stream.Position(), 1);
  EXPECT_THROW(stream.SetSize(-1), vcl::EStreamError);
}

TEST(TMemoryStream, LoadFromStreamTakesTheWholeSourceAndRewinds) {
  TMemoryStream source = Holding("whole");
  source.SetPosition(3);
  TMemoryStream stream = Holding("previous content");
  // The source's position 3 is ignored: all five bytes replace the previous content, and the
  // stream rewinds to 0.
  stream.LoadFromStream(source);
  EXPECT_EQ(Content(stream), "whole");
  EXPECT_EQ(stream.Position(), 0);
}

TEST(TMemoryStream, SaveToStreamWritesAtTheTargetsPosition) {
  TMemoryStream stream = Holding("xyz");
  TMemoryStream target = Holding("ab");
  // Holding leaves the target at position 2, so the saved bytes land after "ab".
  stream.SaveToStream(target);
  EXPECT_EQ(Content(target), "abxyz");
}

TEST(TMemoryStream, ClearEmptiesAndRewinds) {
  TMemoryStream stream = Holding("abc");
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
}

} // namespace
