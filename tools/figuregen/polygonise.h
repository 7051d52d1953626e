// Turns an implicit body into a closed triangle mesh: marching tetrahedra over a regular grid,
// equal positions welded into shared vertices with the hash list.
#pragma once

#include "body.h"

#include <qv3d/qv3d.h>

namespace figuregen {

// Fills mesh (vertices and corner indices, no normals) with the surface of body sampled every
// cell units; the triangles face outwards, counter-clockwise seen from outside.
void Polygonise(const Body& body, double cell, qv3d::TQv3DObject& mesh);

} // namespace figuregen
