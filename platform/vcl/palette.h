// win::HPALETTE: a logical palette, the colour table an 8-bit picture carries. On a
// true-colour display a palette changes no pixel on the screen; it is kept so that a picture
// can hand its colours on.
#pragma once

#include <gl/win_types.h>

namespace win {

struct PALETTEENTRY {
  BYTE peRed, peGreen, peBlue, peFlags;
};

// The header of a palette and its first entry; palNumEntries entries follow in one block.
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

inline constexpr WORD PALVERSION = 0x300;

struct Palette;
using HPALETTE = Palette*;

// A palette with a copy of the entries of logPalette; null for a missing or empty one.
HPALETTE CreatePalette(const LOGPALETTE* logPalette);
// Copies up to count entries from start into entries (all null: answers the entry count);
// returns how many were copied, 0 for a handle that is not a live palette.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// Frees a palette; FALSE for a handle that is not a live palette.
BOOL DeleteObject(HPALETTE palette);

} // namespace win
