// The unit's own vector and number routines, shared by the mesh, reduction, import and view
// code but not part of the public interface. The three array routines work in place.
#pragma once

#include "points.h"

#include <cstdint>

namespace qv3d {

// A - B, componentwise.
TQv3DPoint QvVectorSub(const TQv3DPoint& A, const TQv3DPoint& B);
// A + B, componentwise.
TQv3DPoint QvVectorAdd(const TQv3DPoint& A, const TQv3DPoint& B);
// A.X*B.X + A.Y*B.Y + A.Z*B.Z, summed in that order, unrounded.
double QvDotProduct(const TQv3DPoint& A, const TQv3DPoint& B);
// A x B, right-handed; safe when the result is stored over A or B.
TQv3DPoint QvCrossProduct(const TQv3DPoint& A, const TQv3DPoint& B);
// (P2 - P1) x (P3 - P1), not normalised: twice the area, facing where P1 P2 P3 runs
// counter-clockwise.
TQv3DPoint QvFaceNormal(const TQv3DPoint& P1, const TQv3DPoint& P2, const TQv3DPoint& P3);
// Square root of the sum of squares of P[0..H], summed from H down to 0.
double QvArrayLength(const float* P, int H);
// Multiplies P[H] down to P[0] by factor, in place.
void QvArrayScale(float* P, int H, float factor);
// Scales P[0..H] to unit length in place (unless the length is 0); returns the old length.
double QvArrayNormalize(float* P, int H);
// A when A < B, otherwise B.
float QvMinSingle(float A, float B);
// A when A > B, otherwise B.
float QvMaxSingle(float A, float B);
// B when B > A, otherwise A.
std::int32_t QvMaxInteger(std::int32_t A, std::int32_t B);
// Tangent of an angle in radians.
double QvTan(double X);
// Number (0..31) of the lowest set bit of V, -1 when V is 0.
int QvLowestBit(std::int32_t V);

} // namespace qv3d
