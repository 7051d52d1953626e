// The unit's own vector and number routines, shared by the mesh, reduction, import and view
// code but not part of the public interface. The three array routines work in place. The
// small ones are inline because the reduction calls them millions of times; every one still
// computes in double and rounds to single exactly where it says.
#pragma once

#include "points.h"

#include <cmath>
#include <cstdint>

namespace qv3d {

// A - B, componentwise.
inline TQv3DPoint QvVectorSub(const TQv3DPoint& A, const TQv3DPoint& B) {
  return {float(double(A.X) - B.X), float(double(A.Y) - B.Y), float(double(A.Z) - B.Z)};
}

// A + B, componentwise.
inline TQv3DPoint QvVectorAdd(const TQv3DPoint& A, const TQv3DPoint& B) {
  return {float(double(A.X) + B.X), float(double(A.Y) + B.Y), float(double(A.Z) + B.Z)};
}

// A.X*B.X + A.Y*B.Y + A.Z*B.Z, summed in that order, unrounded.
inline double QvDotProduct(const TQv3DPoint& A, const TQv3DPoint& B) {
  return double(A.X) * B.X + double(A.Y) * B.Y + double(A.Z) * B.Z;
}

// A x B, right-handed; safe when the result is stored over A or B.
inline TQv3DPoint QvCrossProduct(const TQv3DPoint& A, const TQv3DPoint& B) {
  TQv3DPoint result{float(double(A.Y) * B.Z - double(A.Z) * B.Y),
                    float(double(A.Z) * B.X - double(A.X) * B.Z),
                    float(double(A.X) * B.Y - double(A.Y) * B.X)};
  return result;
}

// (P2 - P1) x (P3 - P1), not normalised: twice the area, facing where P1 P2 P3 runs
// counter-clockwise.
inline TQv3DPoint QvFaceNormal(const TQv3DPoint& P1, const TQv3DPoint& P2,
                               const TQv3DPoint& P3) {
  return QvCrossProduct(QvVectorSub(P2, P1), QvVectorSub(P3, P1));
}

// Square root of the sum of squares of P[0..H], summed from H down to 0.
inline double QvArrayLength(const float* P, int H) {
  double sum = 0;
  for (int i = H; i >= 0; --i) sum += double(P[i]) * P[i];
  return std::sqrt(sum);
}

// Multiplies P[H] down to P[0] by factor, in place.
void QvArrayScale(float* P, int H, float factor);

// Scales P[0..H] to unit length in place (unless the length is 0); returns the old length.
inline double QvArrayNormalize(float* P, int H) {
  double length = QvArrayLength(P, H);
  if (length == 0) return length;
  // One reciprocal, then multiplications: the rounding of every component depends on it.
  double inverse = 1 / length;
  for (int i = 0; i <= H; ++i) P[i] = float(inverse * P[i]);
  return length;
}

// A when A < B, otherwise B.
inline float QvMinSingle(float A, float B) { return A < B ? A : B; }
// A when A > B, otherwise B.
inline float QvMaxSingle(float A, float B) { return A > B ? A : B; }
// B when B > A, otherwise A.
inline std::int32_t QvMaxInteger(std::int32_t A, std::int32_t B) { return B > A ? B : A; }
// Tangent of an angle in radians.
double QvTan(double X);
// Number (0..31) of the lowest set bit of V, -1 when V is 0.
int QvLowestBit(std::int32_t V);

} // namespace qv3d
