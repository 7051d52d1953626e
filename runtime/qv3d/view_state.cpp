// The view-state record: a marker byte 0, the mouse mode, then colour, distance, translation
// and rotation as little-endian 32-bit values; 30 bytes.
#include "scene_view.h"

#include <rtl/exceptions.h>

#include <array>
#include <cstdint>
#include <string>

namespace qv3d {

namespace {

constexpr std::size_t kBodySize = 29;  // the record after its marker byte

using Body = std::array<std::uint8_t, kBodySize>;

// The little-endian 32-bit value at offset of body.
std::int32_t Int32At(const Body& body, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{body[offset + i]} << (8 * i);
  return static_cast<std::int32_t>(value);
}

// The mouse mode of the record; a value outside the enumeration is bad input.
TQv3DViewMouseInteract MouseInteractOf(const Body& body) {
  if (body[0] > static_cast<std::uint8_t>(qviTranslateObjectXY))
    throw vcl::EReadError("Invalid mouse mode " + std::to_string(body[0]) +
                          " in view-state record");
  return static_cast<TQv3DViewMouseInteract>(body[0]);
}

} // namespace

void TQvCustom3DView::SaveViewStateToStream(vcl::TStream& stream) const {
  vcl::WriteLE<std::uint8_t>(stream, 0);
  vcl::WriteLE<std::uint8_t>(stream, static_cast<std::uint8_t>(FMouseInteract));
  for (std::int32_t value : {static_cast<std::int32_t>(Color()), FDistance, FTranslateX,
                             FTranslateY, FRotateX, FRotateY, FRotateZ})
    vcl::WriteLE<std::int32_t>(stream, value);
}

// The whole record is read before any field changes, so a short one leaves the view as it was.
void TQvCustom3DView::LoadViewStateFromStream(vcl::TStream& stream) {
  if (vcl::ReadLE<std::uint8_t>(stream) != 0) return;
  Body body;
  stream.ReadBuffer(body.data(), kBodySize);
  FMouseInteract = MouseInteractOf(body);
  FColor = static_cast<vcl::TColor>(Int32At(body, 1));
  FDistance = Int32At(body, 5);
  FTranslateX = Int32At(body, 9);
  FTranslateY = Int32At(body, 13);
  FRotateX = Int32At(body, 17);
  FRotateY = Int32At(body, 21);
  FRotateZ = Int32At(body, 25);
  Invalidate();
}

} // namespace qv3d
