// vcl::TMemoryStream: a stream over a growable block of memory it owns.
#pragma once

#include "stream.h"

#include <string>
#include <vector>

namespace vcl {

class TMemoryStream : public TStream {
public:
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(data_.size()); }
  // Grows (zero-filled) or shrinks the block; the position is kept unless it lies beyond.
  void SetSize(std::int64_t size) override;

  // The bytes of the stream, Size() of them.
  const unsigned char* Memory() const { return data_.data(); }
  unsigned char* Memory() { return data_.data(); }
  void Clear();
  // Replaces the content with the whole of stream, from its start; position 0 afterwards.
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::string& fileName);
  // Writes the whole content to stream.
  void SaveToStream(TStream& stream);
  void SaveToFile(const std::string& fileName);

private:
  std::vector<unsigned char> data_;
  std::int64_t position_ = 0;
};

} // namespace vcl
