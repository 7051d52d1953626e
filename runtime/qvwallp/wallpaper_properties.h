// The wallpaper's published properties, registered while unit qvwallp is loaded.
#pragma once

#include <vcl/published_properties.h>

namespace qvwallp {

// The table of TQvWallPaper: Picture, then the framework control's it publishes.
const vcl::TPublishedClass& WallPaperPublishedClass();
// Unit qvwallp's start-up and shut-down register and forget the table.
void RegisterWallPaperProperties();
void UnregisterWallPaperProperties();

} // namespace qvwallp
