// The buffered output stream and the words for the system's reasons.
#include "output_stream.h"

#include <rtl/exceptions.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <algorithm>
#include <unistd.h>

namespace qvtool {

namespace {
// Writes are gathered in a 64 KiB buffer; a write that would overflow it flushes first, and one of
// at least this size then goes straight to the descriptor.
constexpr std::size_t kBufferBytes = 1 << 16;
}

// Only the listed codes get qvtool's own wording; any other code falls back to the text of
// std::strerror.
std::string SystemReason(int code) {
  switch (code) {
  case ENOSPC: return "the disk is full";
  case EDQUOT: return "the disk quota is used up";
  case EFBIG: return "the file would grow beyond the size allowed";
  case EACCES:
  case EPERM: return "permission denied";
  case ENOENT: return "no such file or folder";
  case EISDIR: return "it is a folder";
  case EROFS: return "the file system is read-only";
  case EPIPE: return "the reader has gone";
  default: return std::strerror(code);
  }
}

OutputStream::OutputStream(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  buffer_.reserve(kBufferBytes);
}

// Only closes the descriptor: bytes still in the buffer are not written out here.
OutputStream::~OutputStream() { ::close(fd_); }

std::int64_t OutputStream::Read(void*, std::int64_t) { return 0; }

// For example, with 60000 bytes buffered, a 10000-byte write exceeds 65536, so the 60000 are
// flushed and the 10000 buffered; a 70000-byte write is flushed past and written directly.
std::int64_t OutputStream::Write(const void* buffer, std::int64_t count) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  if (buffer_.size() + static_cast<std::size_t>(count) > kBufferBytes) {
    Flush();
    if (static_cast<std::size_t>(count) >= kBufferBytes) {
      WriteOut(bytes, count);
      written_ += count;
      return count;
    }
  }
  buffer_.insert(buffer_.end(), bytes, bytes + count);
  written_ += count;
  return count;
}

// Any origin but soBeginning counts from written_, which is both the position and the end, so only
// a seek that stays where the stream is succeeds.
std::int64_t OutputStream::Seek(std::int64_t offset, vcl::TSeekOrigin origin) {
  const std::int64_t target = origin == vcl::soBeginning ? offset : written_ + offset;
  if (target == written_) return written_;
  throw vcl::EWriteError("cannot write " + name_ + ": qvtool writes it from start to end");
}

void OutputStream::Flush() {
  WriteOut(buffer_.data(), static_cast<std::int64_t>(buffer_.size()));
  buffer_.clear();
}

void OutputStream::WriteOut(const unsigned char* bytes, std::int64_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd_, bytes, static_cast<std::size_t>(std::min<std::int64_t>(count, SSIZE_MAX)));
    if (n < 0 && errno == EINTR) continue;
    // A write that takes no bytes is reported as ENOSPC; interrupted writes are retried, and
    // partial writes advance until all count bytes are out.
    if (n <= 0) throw vcl::EWriteError("cannot write " + name_ + ": " + SystemReason(n < 0 ? errno : ENOSPC));
    bytes += n;
    count -= n;
  }
}

} // namespace qvtool
