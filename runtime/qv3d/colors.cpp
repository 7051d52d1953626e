// Conversions between TGLRGB, byte triples and TColor.
#include "colors.h"

#include <cmath>

namespace qv3d {
namespace {

constexpr float kFull = 255.0f;

float ByteFraction(std::uint32_t byte) { return float(double(byte) / kFull); }

// trunc(component * 255) and $FF; a product too large for an integer (or NaN) has no low
// bits worth keeping and gives 0, as the truncation of an out-of-range value does.
std::uint32_t TruncatedByte(float component) {
  double product = double(component) * kFull;
  if (!(std::fabs(product) < 9.2e18)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(product)) & 0xFFu;
}

} // namespace

TGLRGB TColor2GLRGB(TColor Color) {
  auto c = static_cast<std::uint32_t>(vcl::ColorToRGB(Color));
  return {ByteFraction(c & 0xFF), ByteFraction((c >> 8) & 0xFF), ByteFraction((c >> 16) & 0xFF)};
}

TColor GLRGB2TColor(const TGLRGB& C) {
  return static_cast<TColor>(TruncatedByte(C.R) | (TruncatedByte(C.G) << 8) |
                             (TruncatedByte(C.B) << 16));
}

TColor RGB2TColor(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  return static_cast<TColor>(R | (G << 8) | (B << 16));
}

TGLRGB RGB2GLRGB(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  return {ByteFraction(R), ByteFraction(G), ByteFraction(B)};
}

} // namespace qv3d
