// Window messages: the numbers of the Win32 and framework messages the controls handle, and
// the message record that carries them to a control's handlers.
#pragma once

#include <cstdint>

namespace win {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr unsigned WM_CREATE = 0x0001;
inline constexpr unsigned WM_DESTROY = 0x0002;
inline constexpr unsigned WM_SIZE = 0x0005;
inline constexpr unsigned WM_SETFOCUS = 0x0007;
inline constexpr unsigned WM_KILLFOCUS = 0x0008;
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_ERASEBKGND = 0x0014;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_QUERYNEWPALETTE = 0x030F;
inline constexpr unsigned WM_PALETTECHANGED = 0x0311;

// The framework's own messages.
inline constexpr unsigned CM_BASE = 0xB000;
inline constexpr unsigned CM_MOUSEENTER = CM_BASE + 19;
inline constexpr unsigned CM_MOUSELEAVE = CM_BASE + 20;

// WM_SIZE's kind of change.
inline constexpr WPARAM SIZE_RESTORED = 0;

// Mouse messages carry the client position in LParam: X in the low word, Y in the high word.
constexpr LPARAM MakeLParam(int low, int high) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                             ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16));
}
constexpr int LoWordSigned(LPARAM value) { return static_cast<std::int16_t>(value & 0xFFFF); }
constexpr int HiWordSigned(LPARAM value) { return static_cast<std::int16_t>((value >> 16) & 0xFFFF); }

} // namespace win

namespace vcl {

// A message as a control's handlers see it; a handler may set Result.
struct TMessage {
  unsigned Msg = 0;
  win::WPARAM WParam = 0;
  win::LPARAM LParam = 0;
  win::LRESULT Result = 0;
};

} // namespace vcl
