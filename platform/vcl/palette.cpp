// Logical palettes: their entries behind a checked handle.
#include "palette.h"

#include <gl/handle_table.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace win {

struct Palette {
  std::vector<PALETTEENTRY> entries;
};

HPALETTE CreatePalette(const LOGPALETTE* logPalette) {
  if (!logPalette || logPalette->palNumEntries == 0) return nullptr;
  auto palette = std::make_unique<Palette>();
  const PALETTEENTRY* first = logPalette->palPalEntry;
  palette->entries.assign(first, first + logPalette->palNumEntries);
  return liveHandles<Palette>().add(std::move(palette));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  Palette* found = liveHandles<Palette>().find(palette);
  if (!found) return 0;
  auto size = static_cast<UINT>(found->entries.size());
  if (!entries) return size;
  if (start >= size) return 0;
  UINT copied = std::min(count, size - start);
  std::copy_n(found->entries.begin() + start, copied, entries);
  return copied;
}

BOOL DeleteObject(HPALETTE palette) {
  return liveHandles<Palette>().remove(palette) ? TRUE : FALSE;
}

} // namespace win
