// vcl::TPoint and vcl::TRect: the framework's point and rectangle (right and bottom edges
// excluded), which are also the Win32 POINT and RECT.
#pragma once

namespace vcl {

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  // True when (x, y) lies inside, right and bottom edges excluded.
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool operator==(const TRect&) const = default;
};

inline TPoint Point(int x, int y) { return {x, y}; }
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
// The rectangle of the given origin and size.
inline TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

} // namespace vcl

namespace win {

using POINT = vcl::TPoint;
using RECT = vcl::TRect;

} // namespace win
