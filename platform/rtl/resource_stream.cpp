// TResourceStream: the module's bytes are read in place, never copied.
#include "resource_stream.h"

#include <gl/resources.h>

#include <algorithm>
#include <cstring>

namespace vcl {

// data_ points into the loaded module rather than into a copy, so reads depend on instance staying
// loaded.
TResourceStream::TResourceStream(win::HINSTANCE instance, const std::string& name, const char* type) {
  win::HRSRC resource = win::FindResource(instance, name.c_str(), type);
  if (!resource) throw EResNotFound("Resource " + name + " not found");
  data_ = static_cast<const unsigned char*>(win::LockResource(win::LoadResource(instance, resource)));
  size_ = win::SizeofResource(instance, resource);
}

std::int64_t TResourceStream::Read(void* buffer, std::int64_t count) {
  const std::int64_t available = size_ - position_;
  // A negative position, or one at or past the end, reads nothing; otherwise count is cut to what
  // remains.
  if (count <= 0 || position_ < 0 || available <= 0) return 0;
  const std::int64_t n = std::min(count, available);
  std::memcpy(buffer, data_ + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

std::int64_t TResourceStream::Write(const void*, std::int64_t) {
  throw EStreamError("Can't write to a read-only resource stream");
}

std::int64_t TResourceStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  // Positions outside the resource are allowed (reads there deliver nothing), as in memory.
  const std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : size_;
  // On overflow the position goes to -1 or size_, both places where Read returns 0. For example,
  // position 10, size 100, soCurrent with INT64_MAX gives 100.
  if (__builtin_add_overflow(base, offset, &position_)) position_ = offset < 0 ? -1 : size_;
  return position_;
}

} // namespace vcl
