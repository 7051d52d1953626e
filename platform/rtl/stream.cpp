// TStream's shared behaviour: the exact-count reads and writes, the default Size and the
// bounded stream-to-stream copy.
#include "stream.h"

#include "exceptions.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// Copies go through a buffer of at most this many bytes, whatever count a caller asks for.
constexpr std::int64_t kCopyBufferSize = 64 * 1024;

} // namespace

std::int64_t TStream::Size() {
  const std::int64_t position = Seek(0, soCurrent);
  const std::int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

void TStream::SetSize(std::int64_t) {}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
  if (Read(buffer, count) != count) throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
  if (Write(buffer, count) != count) throw EWriteError(SWriteError);
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  // A negative count usually comes from a corrupt length field; it can never be satisfied.
  if (count < 0) throw EReadError(SReadError);
  std::vector<unsigned char> buffer(static_cast<std::size_t>(std::min(count, kCopyBufferSize)));
  for (std::int64_t remaining = count; remaining > 0;) {
    const std::int64_t chunk = std::min(remaining, kCopyBufferSize);
    source.ReadBuffer(buffer.data(), chunk);
    WriteBuffer(buffer.data(), chunk);
    remaining -= chunk;
  }
  return count;
}

} // namespace vcl
