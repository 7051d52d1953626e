// The 3-D text control's published properties, registered while unit qv3dtext is loaded.
#pragma once

#include <vcl/published_properties.h>

namespace qv3dtext {

// The table of TQv3DText: the camera, font, lines, animation and glyph settings, then what
// TQv3DBase publishes.
const vcl::TPublishedClass& TextPublishedClass();
// Unit qv3dtext's start-up and shut-down register and forget the table.
void RegisterTextProperties();
void UnregisterTextProperties();

} // namespace qv3dtext
