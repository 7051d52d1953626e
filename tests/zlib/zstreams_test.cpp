// The zlib stream classes: output identical to zlib's one-shot compress2, levels, where the
// decompressor leaves its source, and zlib's errors.
#include <zlib/zstreams.h>

#include <rtl/exceptions.h>
#include <rtl/memory_stream.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace vcl;
using namespace zlib;
using Bytes = std::vector<unsigned char>;

namespace {

// Text-like data that deflate shortens but not trivially.
Bytes Payload(std::size_t size) {
  // A linear congruential generator with a fixed seed gives the same bytes on every run; bits from
  // 16 up choose one of the eight letters 'a' to 'h'.
  Bytes bytes(size);
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245 + 12345;
    bytes[i] = static_cast<unsigned char>('a' + (state >> 16) % 8);
  }
  return bytes;
}

Bytes ZlibCompress(const Bytes& input, int level) {
  // compressBound is the largest output compress2 can write, so one call fits; out is then cut to
  // the written length.
  uLongf size = compressBound(input.size());
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, input.data(), input.size(), level), Z_OK);
  out.resize(size);
  return out;
}

Bytes Contents(TMemoryStream& stream) {
  // Copies only the Size() bytes written, not the whole buffer.
  return Bytes(stream.Memory(), stream.Memory() + stream.Size());
}

// Writes input through a compressor in pieces of the given size.
Bytes Compress(const Bytes& input, TCompressionLevel level, std::size_t piece) {
  TMemoryStream out;
  TCompressionStream z(level, out);
  // The last piece is shorter when the size is not a multiple: 1000 bytes in 777-byte pieces are
  // written as 777, then 223.
  for (std::size_t i = 0; i < input.size(); i += piece)
    z.WriteBuffer(input.data() + i, std::int64_t(std::min(piece, input.size() - i)));
  // Output is read only after Finish; the tests show it then equals a whole compress2 result.
  z.Finish();
  return Contents(out);
}

TMemoryStream StreamOf(const Bytes& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
  // Rewound so a reader starts at the first byte.
  stream.SetPosition(0);
  return stream;
}

TEST(CompressionStream, DefaultLevelIsZlibsOwnOutput) {
  struct Case {
    const char* name;
    std::size_t size;
    std::size_t piece;
  };
  // Even an empty input must give a full zlib stream, with header and trailer.
  const Case cases[] = {
      {"empty", 0, 1},
      {"one byte", 1, 1},
      {"small in single bytes", 1000, 1},
      {"several output blocks in odd pieces", 300000, 777},
      {"several output blocks at once", 300000, 300000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes input = Payload(c.size);
    const Bytes ours = Compress(input, clDefault, c.piece);
    // Byte-for-byte equality must hold for every piece size, so the order of writes cannot change
    // deflate's output.
    EXPECT_EQ(ours, ZlibCompress(input, Z_DEFAULT_COMPRESSION));
    ASSERT_GE(ours.size(), 2u);
    // The header bytes are checked on their own too, not only through equality with compress2.
    EXPECT_EQ(ours[0], 0x78);
    EXPECT_EQ(ours[1], 0x9C);
  }
}

TEST(CompressionStream, LevelsAreZlibs) {
  const Bytes input = Payload(100000);
  struct Case {
    TCompressionLevel level;
    int zlibLevel;
  };
  // clDefault stands for zlib's -1, Z_DEFAULT_COMPRESSION.
  for (Case c : {Case{clFastest, 1}, Case{clDefault, -1}, Case{clMax, 9}}) {
    SCOPED_TRACE(c.zlibLevel);
    EXPECT_EQ(Compress(input, c.level, 4096), ZlibCompress(input, c.zlibLevel));
  }
  // Stored blocks follow the pieces written, so only their content can be compared.
  const Bytes stored = Compress(input, clNone, 4096);
  // Stored blocks add framing around the data, so the output is longer than the input.
  EXPECT_GT(stored.size(), input.size());
  Bytes back(input.size());
  uLongf size = back.size();
  // zlib's own uncompress must accept the stored stream and give back the input.
  ASSERT_EQ(uncompress(back.data(), &size, stored.data(), stored.size()), Z_OK);
  EXPECT_EQ(back, input);
}

TEST(CompressionStream, CountsInputAndRefusesMisuse) {
  TMemoryStream out;
  TCompressionStream z(clDefault, out);
  const Bytes input = Payload(10);
  z.WriteBuffer(input.data(), 10);
  // Position counts uncompressed bytes taken in, not compressed bytes written.
  EXPECT_EQ(z.Position(), 10);
  char byte;
  EXPECT_THROW(z.Read(&byte, 1), ECompressionError);
  EXPECT_THROW(z.Seek(0, soBeginning), ECompressionError);
  z.Finish();
  // A second Finish is allowed and adds nothing, as the comparison below shows.
  z.Finish();
  EXPECT_EQ(Contents(out), ZlibCompress(input, Z_DEFAULT_COMPRESSION));
  // Writing after Finish throws.
  EXPECT_THROW(z.Write(&byte, 1), ECompressionError);
}

TEST(DecompressionStream, LeavesTheSourceRightAfterTheTrailer) {
  // Stored blocks make the compressed length exact, so the trailer can be put just before,
  // across and just after the end of the first read-ahead block.
  const Bytes prefix = {1, 2, 3};
  const Bytes suffix = {0xEE, 0xFF};
  // Sweeps 31 sizes so the end of the stream lands at each offset around the end of the first
  // read-ahead block.
  for (std::size_t size = 65440; size <= 65470; ++size) {
    SCOPED_TRACE(size);
    const Bytes input = Payload(size);
    const Bytes compressed = ZlibCompress(input, Z_NO_COMPRESSION);
    Bytes all = prefix;
    all.insert(all.end(), compressed.begin(), compressed.end());
    all.insert(all.end(), suffix.begin(), suffix.end());
    TMemoryStream source = StreamOf(all);
    // Decoding starts after the prefix, so the decompressor must begin in the middle of its
    // source.
    source.SetPosition(std::int64_t(prefix.size()));

    Bytes output(size);
    TDecompressionStream z(source);
    z.ReadBuffer(output.data(), std::int64_t(size));
    unsigned char extra;
    // All output has been read already, so this read returns 0 and makes zlib consume the trailer.
    EXPECT_EQ(z.Read(&extra, 1), 0);  // drives zlib over the trailer
    EXPECT_EQ(output, input);
    EXPECT_EQ(z.Position(), std::int64_t(size));
    // The source must stop just after the trailer, at 3 prefix bytes plus the compressed length,
    // leaving both suffix bytes unread.
    EXPECT_EQ(source.Position(), std::int64_t(prefix.size() + compressed.size()));
  }
}

TEST(DecompressionStream, TwoStreamsInARowReadBack) {
  const Bytes first = Payload(70000), second = Payload(5);
  TMemoryStream source;
  for (const Bytes* input : {&first, &second}) {
    // Each compressor is finished before the next one appends to the same source.
    TCompressionStream z(clDefault, source);
    z.WriteBuffer(input->data(), std::int64_t(input->size()));
    z.Finish();
  }
  source.SetPosition(0);
  for (const Bytes* input : {&first, &second}) {
    // Asks for one byte more than was written, so the read must stop at the stream's end and
    // return only input->size().
    Bytes output(input->size() + 1);
    TDecompressionStream z(source);
    EXPECT_EQ(z.Read(output.data(), std::int64_t(output.size())), std::int64_t(input->size()));
    output.pop_back();
    EXPECT_EQ(output, *input);
  }
  // The first decompressor did not read into the second stream, or the second could not have
  // decoded; nothing is left over either.
  EXPECT_EQ(source.Position(), source.Size());
}

TEST(DecompressionStream, CorruptDataRaisesZlibsMessage) {
  const Bytes good = ZlibCompress(Payload(1000), Z_DEFAULT_COMPRESSION);
  struct Case {
    const char* name;
    std::size_t at;
    unsigned char value;
    const char* message;
  };
  // Inverting every bit of the last trailer byte breaks the checksum but leaves the deflate data
  // intact.
  const Case cases[] = {
      {"header", 0, 0x00, "incorrect header check"},
      {"trailer", good.size() - 1, static_cast<unsigned char>(~good.back()),
       "incorrect data check"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bad = good;
    bad[c.at] = c.value;
    TMemoryStream source = StreamOf(bad);
    TDecompressionStream z(source);
    Bytes output(2000);
    try {
      z.Read(output.data(), std::int64_t(output.size()));
      // Reached only if Read returned without throwing.
      ADD_FAILURE() << "no error";
    } catch (const EDecompressionError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(DecompressionStream, EveryTruncatedPrefixFails) {
  const Bytes input = Payload(3000);
  const Bytes good = ZlibCompress(input, Z_DEFAULT_COMPRESSION);
  // Every length short of the whole stream, from 0 bytes up, including cuts inside the header and
  // the trailer.
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    TMemoryStream source = StreamOf(Bytes(good.begin(), good.begin() + std::ptrdiff_t(length)));
    TDecompressionStream z(source);
    // Room for the whole input, so the read goes on until it reaches the cut, where it must throw.
    Bytes output(input.size() + 1);
    EXPECT_THROW(z.Read(output.data(), std::int64_t(output.size())), EDecompressionError);
  }
}

TEST(DecompressionStream, RefusesMisuse) {
  TMemoryStream source;
  TDecompressionStream z(source);
  char byte = 0;
  EXPECT_THROW(z.Write(&byte, 1), EDecompressionError);
  EXPECT_THROW(z.Seek(1, soCurrent), EDecompressionError);
  // The failed seek leaves the position at 0.
  EXPECT_EQ(z.Position(), 0);
}

} // namespace
