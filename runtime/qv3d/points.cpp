// Vector arithmetic on TQv3DPoint and float arrays.
#include "points.h"
#include "points_private.h"

#include <cmath>

namespace qv3d {

TQv3DPoint QvSet3DPoint(float X, float Y, float Z) { return {X, Y, Z}; }

double QvArrayLength(const float* P, int H) {
  double sum = 0;
  for (int i = H; i >= 0; --i) sum += double(P[i]) * P[i];
  return std::sqrt(sum);
}

void QvArrayScale(float* P, int H, float factor) {
  for (int i = H; i >= 0; --i) P[i] = float(double(P[i]) * factor);
}

double QvArrayNormalize(float* P, int H) {
  double length = QvArrayLength(P, H);
  if (length == 0) return length;
  // One reciprocal, then multiplications: the rounding of every component depends on it.
  double inverse = 1 / length;
  for (int i = 0; i <= H; ++i) P[i] = float(inverse * P[i]);
  return length;
}

float QvVectorLength(const TQv3DPoint& P) { return float(QvArrayLength(&P.X, 2)); }

TQv3DPoint QvReduceToUnit(const TQv3DPoint& P) {
  TQv3DPoint result = P;
  QvArrayNormalize(&result.X, 2);
  return result;
}

TQv3DPoint QvVectorSub(const TQv3DPoint& A, const TQv3DPoint& B) {
  return {float(double(A.X) - B.X), float(double(A.Y) - B.Y), float(double(A.Z) - B.Z)};
}

TQv3DPoint QvVectorAdd(const TQv3DPoint& A, const TQv3DPoint& B) {
  return {float(double(A.X) + B.X), float(double(A.Y) + B.Y), float(double(A.Z) + B.Z)};
}

double QvDotProduct(const TQv3DPoint& A, const TQv3DPoint& B) {
  return double(A.X) * B.X + double(A.Y) * B.Y + double(A.Z) * B.Z;
}

TQv3DPoint QvCrossProduct(const TQv3DPoint& A, const TQv3DPoint& B) {
  TQv3DPoint result{float(double(A.Y) * B.Z - double(A.Z) * B.Y),
                    float(double(A.Z) * B.X - double(A.X) * B.Z),
                    float(double(A.X) * B.Y - double(A.Y) * B.X)};
  return result;
}

TQv3DPoint QvFaceNormal(const TQv3DPoint& P1, const TQv3DPoint& P2, const TQv3DPoint& P3) {
  return QvCrossProduct(QvVectorSub(P2, P1), QvVectorSub(P3, P1));
}

float QvMinSingle(float A, float B) { return A < B ? A : B; }
float QvMaxSingle(float A, float B) { return A > B ? A : B; }
std::int32_t QvMaxInteger(std::int32_t A, std::int32_t B) { return B > A ? B : A; }
double QvTan(double X) { return std::tan(X); }

int QvLowestBit(std::int32_t V) {
  auto bits = static_cast<std::uint32_t>(V);
  for (int i = 0; i < 32; ++i)
    if (bits & (1u << i)) return i;
  return -1;
}

} // namespace qv3d
