// vcl::TStream: the framework's sequential byte stream with a position, and the little-endian
// helpers with which records are read and written field by field.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vcl {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };
using enum TSeekOrigin;

class TStream {
public:
  virtual ~TStream() = default;

  // Reads up to count bytes into buffer; returns how many were read (0 at the end).
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  // Writes up to count bytes from buffer; returns how many were written.
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  // Moves the position relative to origin; returns the new position.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

  std::int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, soBeginning); }
  // Total length in bytes; the position is left where it was.
  virtual std::int64_t Size();
  virtual void SetSize(std::int64_t size);

  // Reads exactly count bytes or raises EReadError "Stream read error".
  void ReadBuffer(void* buffer, std::int64_t count);
  // Writes exactly count bytes or raises EWriteError "Stream write error".
  void WriteBuffer(const void* buffer, std::int64_t count);
  // Copies count bytes from source (all of it from its start when count is 0); returns the count.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

// Reads a little-endian integer or IEEE float of type T; raises EReadError when short.
template <class T>
T ReadLE(TStream& stream) {
  static_assert(std::is_arithmetic_v<T>);
  unsigned char bytes[sizeof(T)];
  stream.ReadBuffer(bytes, sizeof(T));
  if constexpr (std::endian::native == std::endian::big)
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

// Writes value as a little-endian integer or IEEE float; raises EWriteError when short.
template <class T>
void WriteLE(TStream& stream, T value) {
  static_assert(std::is_arithmetic_v<T>);
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big)
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
  stream.WriteBuffer(bytes, sizeof(T));
}

} // namespace vcl
