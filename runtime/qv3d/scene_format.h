// What the two scene files begin with: the QVV stream's version word and mesh count, and the
// 3DS file's main chunk. The library, qvtool and the fuzz corpus makers take them from here.
#pragma once

#include <rtl/stream.h>

#include <cstdint>
#include <optional>

namespace qv3d {

// The format version a QVV stream starts with; a stream with any other is not read.
inline constexpr std::int32_t QvSceneVersion = 1;
// The id of a 3DS file's first chunk (its first two bytes, 4D 4D).
inline constexpr std::uint16_t Qv3DSMainChunk = 0x4D4D;

// Reads the header of a QVV stream at its position: the mesh count, or nothing (having read
// only the version) when the version is not QvSceneVersion. A count that is negative or larger
// than the bytes left could hold raises EReadError.
std::optional<std::int32_t> QvReadSceneHeader(vcl::TStream& stream);

} // namespace qv3d
