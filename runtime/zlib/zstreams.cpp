// The zlib stream classes: deflate into, and inflate from, another stream through buffers of
// one block each.
#include "zstreams.h"

#include <rtl/exceptions.h>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <string>

namespace zlib {

using vcl::ECompressionError;
using vcl::EDecompressionError;
using vcl::soCurrent;

namespace {

// Size of the output buffer of the compressor and of the read-ahead of the decompressor.
constexpr std::size_t kBlockSize = 64 * 1024;
// zlib counts in 32-bit unsigned integers; longer transfers go in pieces of at most this.
constexpr std::int64_t kMaxPiece = std::int64_t(1) << 30;

// zlib's own message when it gave one, else its description of the return code.
std::string ZlibMessage(const z_stream& z, int code) {
  // z.msg may be null; then zError supplies the generic text for the return code.
  return z.msg ? z.msg : zError(code);
}

int ZlibLevel(TCompressionLevel level) {
  switch (level) {
  case clNone: return Z_NO_COMPRESSION;
  case clFastest: return Z_BEST_SPEED;
  case clDefault: return Z_DEFAULT_COMPRESSION;
  case clMax: return Z_BEST_COMPRESSION;
  }
  // Reached only for a value outside the four enumerators.
  return Z_DEFAULT_COMPRESSION;
}

uInt Piece(std::int64_t remaining) {
  // Clamps the 64-bit remainder to 2^30 so it fits uInt. A 3 GiB remainder goes as three 1 GiB
  // pieces.
  return static_cast<uInt>(std::min(remaining, kMaxPiece));
}

} // namespace

TCompressionStream::TCompressionStream(TCompressionLevel level, TStream& dest)
    : dest_(dest), zstream_(std::make_unique<z_stream>()), output_(kBlockSize) {
  const int code = deflateInit(zstream_.get(), ZlibLevel(level));
  if (code != Z_OK) throw ECompressionError(ZlibMessage(*zstream_, code));
  zstream_->next_out = output_.data();
  zstream_->avail_out = static_cast<uInt>(output_.size());
}

TCompressionStream::~TCompressionStream() {
  deflateEnd(zstream_.get());
}

std::int64_t TCompressionStream::Read(void*, std::int64_t) {
  throw ECompressionError("Invalid stream operation");
}

std::int64_t TCompressionStream::Write(const void* buffer, std::int64_t count) {
  if (finished_) throw ECompressionError("Compression stream already finished");
  z_stream& z = *zstream_;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  // The outer loop feeds at most kMaxPiece bytes at a time. The inner loop runs deflate until zlib
  // has taken the whole piece, writing the 64 KiB block to dest each time it fills.
  for (std::int64_t done = 0; done < count;) {
    const uInt piece = Piece(count - done);
    z.next_in = bytes + done;
    z.avail_in = piece;
    while (z.avail_in > 0) {
      const int code = deflate(&z, Z_NO_FLUSH);
      if (code != Z_OK) throw ECompressionError(ZlibMessage(z, code));
      if (z.avail_out == 0) FlushOutput();
    }
    done += piece;
  }
  // A negative count writes nothing and reports 0.
  return std::max<std::int64_t>(count, 0);
}

std::int64_t TCompressionStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  if (offset != 0 || origin != soCurrent) throw ECompressionError("Invalid stream operation");
  return static_cast<std::int64_t>(zstream_->total_in);
}

void TCompressionStream::Finish() {
  if (finished_) return;
  // Set before deflating, so after a failure here later Finish calls return at once and Write
  // raises.
  finished_ = true;
  z_stream& z = *zstream_;
  for (;;) {
    // Z_OK means output remains; Z_STREAM_END means the trailer is in the buffer. Each pass
    // empties the block into dest, including the last partial one.
    const int code = deflate(&z, Z_FINISH);
    if (code != Z_OK && code != Z_STREAM_END) throw ECompressionError(ZlibMessage(z, code));
    FlushOutput();
    if (code == Z_STREAM_END) return;
  }
}

void TCompressionStream::FlushOutput() {
  z_stream& z = *zstream_;
  const auto filled = static_cast<std::int64_t>(output_.size() - z.avail_out);
  if (filled > 0) dest_.WriteBuffer(output_.data(), filled);
  z.next_out = output_.data();
  z.avail_out = static_cast<uInt>(output_.size());
}

TDecompressionStream::TDecompressionStream(TStream& source)
    : source_(source), zstream_(std::make_unique<z_stream>()), input_(kBlockSize) {
  const int code = inflateInit(zstream_.get());
  if (code != Z_OK) throw EDecompressionError(ZlibMessage(*zstream_, code));
}

TDecompressionStream::~TDecompressionStream() {
  inflateEnd(zstream_.get());
}

std::int64_t TDecompressionStream::Read(void* buffer, std::int64_t count) {
  z_stream& z = *zstream_;
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::int64_t done = 0;
  // Once the end is reached, Read returns 0 without touching zlib or source.
  while (done < count && !ended_) {
    const uInt piece = Piece(count - done);
    z.next_out = bytes + done;
    z.avail_out = piece;
    while (z.avail_out > 0 && !ended_) {
      // zlib gives no message for input that stops inside the stream; this is Python's.
      if (z.avail_in == 0 && !FillInput())
        throw EDecompressionError("incomplete or truncated stream");
      const int code = inflate(&z, Z_NO_FLUSH);
      if (code == Z_STREAM_END) {
        ended_ = true;
        HandBackUnusedInput();
      } else if (code != Z_OK) {
        throw EDecompressionError(ZlibMessage(z, code));
      }
    }
    // piece - avail_out is what inflate produced. Asking for 100 bytes when 40 remain gives done =
    // 40 and sets ended_.
    done += piece - z.avail_out;
  }
  return done;
}

std::int64_t TDecompressionStream::Write(const void*, std::int64_t) {
  throw EDecompressionError("Invalid stream operation");
}

std::int64_t TDecompressionStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  if (offset != 0 || origin != soCurrent) throw EDecompressionError("Invalid stream operation");
  return static_cast<std::int64_t>(zstream_->total_out);
}

bool TDecompressionStream::FillInput() {
  const std::int64_t n = source_.Read(input_.data(), static_cast<std::int64_t>(input_.size()));
  // A source returning 0 or less has no more data; Read then raises the truncation error.
  if (n <= 0) return false;
  zstream_->next_in = input_.data();
  zstream_->avail_in = static_cast<uInt>(n);
  return true;
}

// The next record of the outer stream starts right after the trailer.
void TDecompressionStream::HandBackUnusedInput() {
  // Bytes read ahead past the trailer are given back by seeking source back, which requires
  // relative seeks on source. A 65536-byte block with 1000 bytes unused seeks -1000.
  if (zstream_->avail_in > 0) source_.Seek(-std::int64_t(zstream_->avail_in), soCurrent);
  zstream_->avail_in = 0;
}

} // namespace zlib
