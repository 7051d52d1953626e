// The human figure view's published properties, registered while unit qvman3d is loaded.
#pragma once

#include <vcl/published_properties.h>

namespace qvman3d {

// The table of TQv3DManView: figure, its colours and the world's budgets, the camera, mouse
// mode, events and drawing options, then what TQv3DBase publishes.
const vcl::TPublishedClass& ManViewPublishedClass();
// Unit qvman3d's start-up and shut-down register and forget the table.
void RegisterManViewProperties();
void UnregisterManViewProperties();

} // namespace qvman3d
