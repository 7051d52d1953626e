// Glyph outlines as OpenGL display lists: the font a device context has selected, turned into
// one list per character code that draws the glyph as flat or extruded polygons (or its
// outline) in em units and then moves on by the glyph's advance, with the glyph's metrics.
#pragma once

#include <gl/win_types.h>

namespace vcl {
class TFont;
}

namespace win {

using FLOAT = float;

// A point of two floats.
struct POINTFLOAT {
  FLOAT x;
  FLOAT y;
};

// A glyph's metrics in em units (the em square is 1.0), Y upwards: the black box (the smallest
// rectangle around the glyph's ink), the upper-left corner of that box relative to the glyph's
// origin on the baseline, and the advance to the next glyph's origin.
struct GLYPHMETRICSFLOAT {
  FLOAT gmfBlackBoxX;
  FLOAT gmfBlackBoxY;
  POINTFLOAT gmfptGlyphOrigin;
  FLOAT gmfCellIncX;
  FLOAT gmfCellIncY;
};
static_assert(sizeof(GLYPHMETRICSFLOAT) == 24);
using LPGLYPHMETRICSFLOAT = GLYPHMETRICSFLOAT*;

// The forms of wglUseFontOutlines's lists: outline loops, or filled and extruded glyphs.
inline constexpr int WGL_FONT_LINES = 0;
inline constexpr int WGL_FONT_POLYGONS = 1;

// A font handle: the font whose face and style glyph calls use. The font must outlive its
// selection into a device context.
using HFONT = const vcl::TFont*;

// Selects font into dc for the glyph calls and returns the font selected before (null for the
// default font, which the glyph calls then use again). Main thread only.
HFONT SelectObject(HDC dc, HFONT font);

// Compiles, in the current rendering context, list listBase + i for each code first + i
// (i < count), from the face and style of the font selected into dc (its size plays no part).
// Codes below 256 are Windows-1252 characters, others Unicode code points. Each list draws its
// glyph in em units with its baseline origin at the current origin and then translates by the
// glyph's advance. WGL_FONT_POLYGONS: the glyph filled by the non-zero winding rule in z = 0
// with normal +z, the same face at z = -extrusion with normal -z, and side walls between them
// with outward normals. WGL_FONT_LINES: the glyph's contours as line loops in z = 0. Curves
// are flattened to at most deviation em from the outline; 0 (or less) means one design unit of
// the font. Control characters (and the code page's unassigned codes) draw nothing and advance
// as the font's character map says. metrics (null: not wanted) receives count records.
// FALSE, with no list compiled, when there is no device context, no current rendering context,
// no font to be had (no Qt application) or format is unknown.
BOOL wglUseFontOutlines(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                        FLOAT extrusion, int format, LPGLYPHMETRICSFLOAT metrics);

} // namespace win
