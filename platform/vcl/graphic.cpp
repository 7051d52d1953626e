// The graphic's transparency, palette mark, change notification and files.
#include "graphic.h"

#include <rtl/file_stream.h>
#include <rtl/memory_stream.h>

#include <cstdio>

namespace vcl {

void TGraphic::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead);
  LoadFromStream(stream);
}

// The picture is written into memory first, so that a graphic that cannot be written leaves
// the file untouched; a file that cannot take all of it is removed.
void TGraphic::SaveToFile(const std::string& fileName) {
  TMemoryStream bytes;
  SaveToStream(bytes);
  TFileStream stream(fileName, fmCreate);
  try {
    bytes.SaveToStream(stream);
  } catch (...) {
    std::remove(fileName.c_str());
    throw;
  }
}

void TGraphic::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Changed();
}

void TGraphic::SetPalette(win::HPALETTE palette) { win::DeleteObject(palette); }

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

} // namespace vcl
