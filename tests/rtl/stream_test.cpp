// TStream's shared behaviour: exact-count reads and writes, little-endian fields, the default
// Size and CopyFrom.
#include "rtl/exceptions.h"
#include "rtl/memory_stream.h"
#include "rtl/stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using vcl::TMemoryStream;
using vcl::TStream;

// A stream that holds at most capacity bytes and keeps TStream's own Size, so that short
// writes and the default Size can be observed.
class BoundedStream : public TStream {
public:
  explicit BoundedStream(std::int64_t capacity) : capacity_(capacity) {}
  std::int64_t Read(void* buffer, std::int64_t count) override {
    // Hands back the bytes between the position and the end, clamped to 0..count, so a read at or
    // past the end returns 0.
    const std::int64_t n = std::clamp<std::int64_t>(std::ssize(bytes_) - position_, 0, count);
    std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
  }
  std::int64_t Write(const void* buffer, std::int64_t count) override {
    // Accepts at most capacity_ - position_ bytes. With capacity 3, a four-byte write stores 3,
    // which is the short count WriteBuffer must report as an error.
    const std::int64_t n = std::clamp<std::int64_t>(capacity_ - position_, 0, count);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // Grows the vector to cover position_ + n, zero-filling any gap before the written bytes.
    bytes_.resize(static_cast<std::size_t>(std::max(std::ssize(bytes_), position_ + n)));
    std::copy(bytes, bytes + n, bytes_.begin() + position_);
    position_ += n;
    return n;
  }
  // Returns the new position without bounds checks. soEnd counts from the stored length, so the
  // default Size sees 6 after six bytes are written.
  std::int64_t Seek(std::int64_t offset, vcl::TSeekOrigin origin) override {
    switch (origin) {
    case vcl::soBeginning: return position_ = offset;
    case vcl::soCurrent: return position_ += offset;
    case vcl::soEnd: return position_ = std::ssize(bytes_) + offset;
    }
    // An origin outside the three enumerators leaves the position unchanged.
    return position_;
  }

private:
  std::int64_t capacity_;
  std::int64_t position_ = 0;
  std::vector<unsigned char> bytes_;
};

std::vector<unsigned char> Bytes(TMemoryStream& stream) {
  return {stream.Memory(), stream.Memory() + stream.Size()};
}

// Byte i is (i * 7 + i / 251) truncated to 8 bits. For example, i = 1 gives 7, and i = 251 gives
// 1758, stored as 222.
std::vector<unsigned char> Pattern(std::size_t size) {
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
  return bytes;
}

TEST(TStream, LittleEndianFieldsHaveTheExactBytesAndReadBack) {
  TMemoryStream stream;
  vcl::WriteLE<std::uint16_t>(stream, 0x0102);
  vcl::WriteLE<std::int32_t>(stream, -2);
  vcl::WriteLE<std::uint64_t>(stream, 0x0102030405060708);
  vcl::WriteLE<float>(stream, 1.0f);
  vcl::WriteLE<double>(stream, -2.5);
  // Each field is written lowest byte first. -2 is FFFFFFFE, float 1.0 is 3F800000, and double
  // -2.5 is C004000000000000, all reversed here.
  const std::vector<unsigned char> expected = {
      0x02, 0x01,                                      // uint16
      0xFE, 0xFF, 0xFF, 0xFF,                          // int32 -2
      0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // uint64
      0x00, 0x00, 0x80, 0x3F,                          // float 1.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0,  // double -2.5
  };
  EXPECT_EQ(Bytes(stream), expected);

  stream.SetPosition(0);
  EXPECT_EQ(vcl::ReadLE<std::uint16_t>(stream), 0x0102);
  EXPECT_EQ(vcl::ReadLE<std::int32_t>(stream), -2);
  EXPECT_EQ(vcl::ReadLE<std::uint64_t>(stream), 0x0102030405060708u);
  EXPECT_EQ(vcl::ReadLE<float>(stream), 1.0f);
  EXPECT_EQ(vcl::ReadLE<double>(stream), -2.5);
  // All 26 bytes have been read back, so even a one-byte read finds nothing and raises EReadError.
  EXPECT_THROW(vcl::ReadLE<std::uint8_t>(stream), vcl::EReadError);
}

TEST(TStream, ShortReadRaisesEReadError) {
  TMemoryStream stream;
  vcl::WriteLE<std::uint16_t>(stream, 7);
  stream.SetPosition(0);
  std::uint32_t value;
  try {
    // Only 2 bytes are available for a four-byte read, so ReadBuffer must raise instead of leaving
    // value partly filled.
    stream.ReadBuffer(&value, sizeof value);
    FAIL() << "no EReadError";
  } catch (const vcl::EReadError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
}

TEST(TStream, ShortWriteRaisesEWriteError) {
  BoundedStream stream(3);
  const char text[] = "four";
  try {
    stream.WriteBuffer(text, 4);
    FAIL() << "no EWriteError";
  } catch (const vcl::EWriteError& e) {
    EXPECT_STREQ(e.what(), "Stream write error");
  }
}

TEST(TStream, DefaultSizeLeavesThePositionAlone) {
  BoundedStream stream(100);
  stream.WriteBuffer("abcdef", 6);
  stream.SetPosition(2);
  // Size reports 6 and the position set just before (2) stays where it was.
  EXPECT_EQ(stream.Size(), 6);
  EXPECT_EQ(stream.Position(), 2);
}

TEST(TStream, CopyFromZeroCopiesTheWholeSourceFromItsStart) {
  // Count 0 ignores the source's position 1234 and copies all 200,000 bytes. It returns that count
  // and leaves the source at its end.
  const auto content = Pattern(200'000);  // several copy buffers' worth
  TMemoryStream source, target;
  source.WriteBuffer(content.data(), std::ssize(content));
  source.SetPosition(1234);
  EXPECT_EQ(target.CopyFrom(source, 0), std::ssize(content));
  EXPECT_EQ(Bytes(target), content);
  EXPECT_EQ(source.Position(), std::ssize(content));
}

TEST(TStream, CopyFromCountCopiesFromTheCurrentPosition) {
  TMemoryStream source, target;
  source.WriteBuffer("0123456789", 10);
  source.SetPosition(3);
  target.WriteBuffer("xy", 2);
  // Count 4 copies '3'..'6' from the source's position 3 and appends them after "xy". The source
  // ends at 7.
  EXPECT_EQ(target.CopyFrom(source, 4), 4);
  const std::vector<unsigned char> expected = {'x', 'y', '3', '4', '5', '6'};
  EXPECT_EQ(Bytes(target), expected);
  EXPECT_EQ(source.Position(), 7);
}

TEST(TStream, CopyFromMoreThanTheSourceHoldsRaisesEReadError) {
  struct Case {
    const char* name;
    std::int64_t count;
  };
  // Ten bytes are available. 11, int64 max and -1 must each raise EReadError rather than copy a
  // partial or empty run.
  const Case cases[] = {
      {"one byte too many", 11},
      {"a huge length field", std::numeric_limits<std::int64_t>::max()},
      {"a negative length field", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream source, target;
    source.WriteBuffer("0123456789", 10);
    source.SetPosition(0);
    EXPECT_THROW(target.CopyFrom(source, c.count), vcl::EReadError);
  }
}

} // namespace
