// TGLRGB, the OpenGL colour record, and the conversions between it, byte triples and the
// platform colour value TColor.
#pragma once

#include <rtl/color.h>

#include <cstdint>
#include <type_traits>

namespace qv3d {

using vcl::TColor;

// Red, green and blue, each nominally 0..1; stored byte for byte in scene files.
struct TGLRGB {
  float R = 0, G = 0, B = 0;
  bool operator==(const TGLRGB&) const = default;
};
static_assert(sizeof(TGLRGB) == 12 && std::is_standard_layout_v<TGLRGB>);

// The colour (system colours resolved) as three fractions of 255.
TGLRGB TColor2GLRGB(TColor Color);
// Each component times 255, truncated toward zero, its low 8 bits kept: no rounding, no
// clamping, so 1.5 gives 126.
TColor GLRGB2TColor(const TGLRGB& C);
// R or G shl 8 or B shl 16.
TColor RGB2TColor(std::uint8_t R, std::uint8_t G, std::uint8_t B);
// R / 255, G / 255, B / 255.
TGLRGB RGB2GLRGB(std::uint8_t R, std::uint8_t G, std::uint8_t B);

} // namespace qv3d
