// The QVV stream's header: its version word and its checked mesh count.
#include "scene_format.h"

#include <rtl/exceptions.h>

#include <algorithm>
#include <string>

namespace qv3d {

// Every record takes at least its version byte, so a count beyond the bytes left is a lie
// that would otherwise only show after that many empty meshes were made.
std::optional<std::int32_t> QvReadSceneHeader(vcl::TStream& stream) {
  if (vcl::ReadLE<std::int32_t>(stream) != QvSceneVersion) return std::nullopt;
  const auto count = vcl::ReadLE<std::int32_t>(stream);
  const std::int64_t remaining = std::max<std::int64_t>(stream.Size() - stream.Position(), 0);
  if (count < 0)
    throw vcl::EReadError("Mesh count " + std::to_string(count) + " is negative");
  if (count > remaining)
    throw vcl::EReadError("Mesh count " + std::to_string(count) + " is more than the " +
                          std::to_string(remaining) + " bytes that follow");
  return count;
}

} // namespace qv3d
