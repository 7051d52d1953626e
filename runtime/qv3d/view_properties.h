// The scene view's published properties, registered while unit qv3d is loaded.
#pragma once

#include <vcl/published_properties.h>

namespace qv3d {

// The table of TQv3DView: camera, World, mouse mode, events, drawing options, then what
// TQv3DBase publishes.
const vcl::TPublishedClass& ViewPublishedClass();
// Unit qv3d's start-up and shut-down register and forget the table.
void RegisterViewProperties();
void UnregisterViewProperties();

} // namespace qv3d
