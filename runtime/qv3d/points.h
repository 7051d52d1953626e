// TQv3DPoint, the point/vector record of the library, and the exported vector functions.
// Everything computes in double and rounds to single only where a single is stored.
#pragma once

#include <type_traits>

namespace qv3d {

// Position, direction, translation, rotation angles in degrees, or normal; stored byte for
// byte in scene files and handed to OpenGL as three floats.
struct TQv3DPoint {
  float X = 0, Y = 0, Z = 0;
  bool operator==(const TQv3DPoint&) const = default;
};
static_assert(sizeof(TQv3DPoint) == 12 && std::is_standard_layout_v<TQv3DPoint>);

// The point (X, Y, Z).
TQv3DPoint QvSet3DPoint(float X, float Y, float Z);
// Euclidean length of P.
float QvVectorLength(const TQv3DPoint& P);
// P scaled to unit length; the zero vector comes back unchanged.
TQv3DPoint QvReduceToUnit(const TQv3DPoint& P);

} // namespace qv3d
