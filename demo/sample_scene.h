// The scene the demo shows when no file is given: three spheres of different detail with
// reduction tables, and a small sphere as the template of inserted markers.
#pragma once

#include <qv3d/qv3d.h>

// Fills world with the sample spheres and sets its insert template.
void AddSampleScene(qv3d::TQv3DWorld& world);
