// Palette images for Qt: the lower-left pixel names the see-through colour.
#include "palette_icon.h"

#include <vcl/component_palette.h>

namespace vcl {

QImage PaletteIcon(const TComponentClass& componentClass) {
  std::unique_ptr<TBitmap> bitmap = PaletteBitmap(componentClass);
  if (!bitmap || bitmap->Image().isNull()) return {};
  QImage icon = bitmap->Image().convertToFormat(QImage::Format_ARGB32);
  const QRgb seeThrough = icon.pixel(0, icon.height() - 1);
  for (int y = 0; y < icon.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(icon.scanLine(y));
    for (int x = 0; x < icon.width(); ++x)
      if (row[x] == seeThrough) row[x] = qRgba(0, 0, 0, 0);
  }
  return icon;
}

} // namespace vcl
