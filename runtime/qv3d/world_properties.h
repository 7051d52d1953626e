// The scene container's published properties, registered while unit qv3d is loaded.
#pragma once

#include <vcl/published_properties.h>

namespace qv3d {

// The table of TQv3DWorld: MaxVertices and RunVertices.
const vcl::TPublishedClass& WorldPublishedClass();
// Unit qv3d's start-up and shut-down register and forget the table.
void RegisterWorldProperties();
void UnregisterWorldProperties();

} // namespace qv3d
