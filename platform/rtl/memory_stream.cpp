// TMemoryStream: reads, writes and seeks over an owned, growable byte block. The position may
// lie outside the block: reads there deliver nothing and a write past the end zero-fills the gap.
#include "memory_stream.h"

#include "exceptions.h"
#include "file_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vcl {

namespace {

// Offsets from files can be anything; adding them must not overflow into undefined behaviour.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  using Limits = std::numeric_limits<std::int64_t>;
  return b > 0 ? Limits::max() : Limits::min();
}

} // namespace

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
  const std::int64_t available = Size() - position_;
  if (count <= 0 || position_ < 0 || available <= 0) return 0;
  const std::int64_t n = std::min(count, available);
  std::memcpy(buffer, data_.data() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0 || position_ < 0 || count > std::numeric_limits<std::int64_t>::max() - position_)
    return 0;
  const std::int64_t end = position_ + count;
  if (end > Size()) SetSize(end);
  std::memcpy(data_.data() + position_, buffer, static_cast<std::size_t>(count));
  position_ = end;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  switch (origin) {
  case soBeginning: position_ = offset; break;
  case soCurrent: position_ = SaturatingAdd(position_, offset); break;
  case soEnd: position_ = SaturatingAdd(Size(), offset); break;
  }
  return position_;
}

void TMemoryStream::SetSize(std::int64_t size) {
  if (size < 0) throw EStreamError("Invalid stream size (" + std::to_string(size) + ")");
  const auto newSize = static_cast<std::size_t>(size);
  // Many small writes at the end must not reallocate each time.
  if (newSize > data_.capacity()) data_.reserve(std::max(newSize, 2 * data_.capacity()));
  data_.resize(newSize);
  position_ = std::min(position_, size);
}

void TMemoryStream::Clear() {
  data_ = {};
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  TMemoryStream loaded;
  loaded.SetSize(stream.Size());
  stream.ReadBuffer(loaded.Memory(), loaded.Size());
  data_.swap(loaded.data_);
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead);
  LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& stream) {
  stream.WriteBuffer(data_.data(), Size());
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

} // namespace vcl
