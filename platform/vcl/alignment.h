// vcl::TAlignment: where a control places its text horizontally.
#pragma once

#include <cstdint>

namespace vcl {

enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

} // namespace vcl
