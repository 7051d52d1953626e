// The demo's wallpaper: a tile the demo draws itself, laid behind every control of the form.
#pragma once

#include <qvwallp/qvwallp.h>
#include <vcl/vcl.h>

#include <memory>

// A 40 x 40 tile: a slate ground with a woven diagonal lattice and a small diamond.
std::unique_ptr<vcl::TBitmap> MakeWallpaperTile();

// Puts wallpaper on form, filling it behind the form's other controls, tiled with tile.
void PlaceWallPaper(qvwallp::TQvWallPaper& wallpaper, vcl::TWinControl& host,
                    vcl::TGraphic* tile);
