// Vector arithmetic on TQv3DPoint and float arrays; the small routines are inline in
// points_private.h.
#include "points.h"
#include "points_private.h"

#include <cmath>

namespace qv3d {

TQv3DPoint QvSet3DPoint(float X, float Y, float Z) { return {X, Y, Z}; }

void QvArrayScale(float* P, int H, float factor) {
  for (int i = H; i >= 0; --i) P[i] = float(double(P[i]) * factor);
}

float QvVectorLength(const TQv3DPoint& P) { return float(QvArrayLength(&P.X, 2)); }

TQv3DPoint QvReduceToUnit(const TQv3DPoint& P) {
  TQv3DPoint result = P;
  QvArrayNormalize(&result.X, 2);
  return result;
}

double QvTan(double X) { return std::tan(X); }

int QvLowestBit(std::int32_t V) {
  auto bits = static_cast<std::uint32_t>(V);
  for (int i = 0; i < 32; ++i)
    if (bits & (1u << i)) return i;
  return -1;
}

} // namespace qv3d
