// The animation effects of the 3-D text and their one-byte set.
#pragma once

#include <rtl/set.h>

#include <cstdint>

namespace qv3dtext {

// What each animation step does; item n is bit n of TQv3DEffect.
enum class TQv3DEffectItem : std::uint8_t {
  qvNone,
  qvRotateY,
  qvRotateX,
  qvRotateZ,
  qvZoomIn,
  qvZoomOut,
  qvSWars,
};
using enum TQv3DEffectItem;

// The effects applied at each step, stored in one byte.
using TQv3DEffect = vcl::Set<TQv3DEffectItem>;
static_assert(sizeof(TQv3DEffect) == 1);

} // namespace qv3dtext
