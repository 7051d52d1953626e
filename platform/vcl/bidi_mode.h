// vcl::TBiDiMode: a control's reading order, and what it does to the flags of DrawText.
#pragma once

#include "draw_text.h"

#include <cstdint>

namespace vcl {

enum class TBiDiMode : std::uint8_t {
  bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly
};
using enum TBiDiMode;

// The DrawText flags for text of a control in mode: right-to-left alignment mirrors left and
// right placement; every right-to-left mode reads right to left.
constexpr win::UINT DrawTextBiDiModeFlags(TBiDiMode mode, win::UINT flags) {
  if (mode == bdRightToLeft && !(flags & win::DT_CENTER))
    flags = (flags & win::DT_RIGHT) ? flags & ~win::DT_RIGHT : flags | win::DT_RIGHT;
  if (mode != bdLeftToRight) flags |= win::DT_RTLREADING;
  return flags;
}

} // namespace vcl
