// Unit zlib: TCompressionStream and TDecompressionStream, byte streams over zlib. The first
// deflates what is written to it into another stream as one zlib stream (RFC 1950 header,
// deflate data, Adler-32 trailer); the second inflates such a stream from another stream.
#pragma once

#include <rtl/stream.h>

#include <cstdint>
#include <memory>
#include <vector>

struct z_stream_s;

namespace zlib {

using vcl::TSeekOrigin;
using vcl::TStream;

// zlib's levels 0 (stored), 1 (best speed), its default (6) and 9 (best compression).
enum class TCompressionLevel { clNone, clFastest, clDefault, clMax };
using enum TCompressionLevel;

class TCompressionStream : public TStream {
public:
  // Compresses into dest, which must outlive this stream; raises ECompressionError when zlib
  // cannot start.
  TCompressionStream(TCompressionLevel level, TStream& dest);
  // Releases zlib. A stream not finished with Finish leaves an incomplete zlib stream in dest.
  ~TCompressionStream() override;
  TCompressionStream(const TCompressionStream&) = delete;
  TCompressionStream& operator=(const TCompressionStream&) = delete;

  // Write-only: raises ECompressionError.
  std::int64_t Read(void* buffer, std::int64_t count) override;
  // Compresses count bytes; full output blocks go to dest as they fill.
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  // Only the position query Seek(0, soCurrent), the number of bytes written; anything else
  // raises ECompressionError.
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  // Writes the rest of the compressed data and the Adler-32 trailer into dest; later writes
  // raise ECompressionError. Calling it again does nothing.
  void Finish();

private:
  void FlushOutput();

  TStream& dest_;
  std::unique_ptr<z_stream_s> zstream_;
  std::vector<unsigned char> output_;
  bool finished_ = false;
};

class TDecompressionStream : public TStream {
public:
  // Inflates from source, which must outlive this stream; raises EDecompressionError when
  // zlib cannot start. Reads ahead from source in blocks; when the zlib stream's end is
  // reached, source is moved back onto the first byte after the trailer.
  explicit TDecompressionStream(TStream& source);
  // Releases zlib. Before the end was reached, source stands after the last block read.
  ~TDecompressionStream() override;
  TDecompressionStream(const TDecompressionStream&) = delete;
  TDecompressionStream& operator=(const TDecompressionStream&) = delete;

  // Inflates up to count bytes; fewer only at the end of the zlib stream. Corrupt data raises
  // EDecompressionError with zlib's message, as does a source that ends inside the stream.
  std::int64_t Read(void* buffer, std::int64_t count) override;
  // Read-only: raises EDecompressionError.
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  // Only the position query Seek(0, soCurrent), the number of bytes inflated; anything else
  // raises EDecompressionError.
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

private:
  bool FillInput();
  void HandBackUnusedInput();

  TStream& source_;
  std::unique_ptr<z_stream_s> zstream_;
  std::vector<unsigned char> input_;
  bool ended_ = false;
};

} // namespace zlib
