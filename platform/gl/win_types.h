// The Win32 scalar types and handles that the 3-D code is written against. Handles are
// pointers to opaque records of this layer; null is "none".
#pragma once

#include <cstdint>

namespace win {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using BOOL = int;
inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

struct DeviceContext;
struct Bitmap;
struct GLContext;
struct Window;
struct Module;

using HDC = DeviceContext*;
using HBITMAP = Bitmap*;
using HGDIOBJ = void*;
using HGLRC = GLContext*;
using HWND = Window*;
// A loaded module (the dynamic loader's handle of a shared object); HINSTANCE is the same.
using HMODULE = Module*;
using HINSTANCE = HMODULE;

} // namespace win
