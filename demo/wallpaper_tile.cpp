// The demo's wallpaper tile, drawn pixel by pixel so that it repeats without a seam.
#include "wallpaper_tile.h"

#include <cstdlib>

namespace {

constexpr int TileSize = 40;
constexpr vcl::TColor Ground = vcl::RGBColor(52, 64, 86);
constexpr vcl::TColor Thread = vcl::RGBColor(66, 81, 108);
constexpr vcl::TColor Diamond = vcl::RGBColor(92, 114, 148);

// The colour at (x, y): two diagonal threads crossing every 20 pixels, a diamond where the
// tile's centre lies.
vcl::TColor TileColour(int x, int y) {
  const int centre = TileSize / 2;
  if (std::abs(x - centre) + std::abs(y - centre) <= 3) return Diamond;
  if ((x + y) % 20 < 2 || (x - y + TileSize) % 20 < 2) return Thread;
  return Ground;
}

} // namespace

std::unique_ptr<vcl::TBitmap> MakeWallpaperTile() {
  auto tile = std::make_unique<vcl::TBitmap>();
  tile->SetSize(TileSize, TileSize);
  for (int y = 0; y < TileSize; ++y)
    for (int x = 0; x < TileSize; ++x) tile->Canvas()->SetPixel(x, y, TileColour(x, y));
  return tile;
}

void PlaceWallPaper(qvwallp::TQvWallPaper& wallpaper, vcl::TWinControl& host,
                    vcl::TGraphic* tile) {
  wallpaper.SetParent(&host);
  wallpaper.SetAlign(vcl::alClient);
  wallpaper.Picture()->Assign(tile);
}
