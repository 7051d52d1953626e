// Vector routines: the worked values, and results stored over an argument.
#include <qv3d/points.h>
#include <points_private.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace qv3d;

namespace {

// EXPECT_FLOAT_EQ allows a difference of a few units in the last place.
void ExpectPoint(const TQv3DPoint& actual, float x, float y, float z) {
  EXPECT_FLOAT_EQ(actual.X, x);
  EXPECT_FLOAT_EQ(actual.Y, y);
  EXPECT_FLOAT_EQ(actual.Z, z);
}

TEST(Points, SetLengthAndUnit) {
  ExpectPoint(QvSet3DPoint(1, 2, 3), 1, 2, 3);
  EXPECT_EQ(QvVectorLength({3, 4, 0}), 5.0f);
  // (3,4,0) has length 5, so each component is divided by 5.
  ExpectPoint(QvReduceToUnit({3, 4, 0}), 0.6f, 0.8f, 0);
  // The zero vector comes back as zero rather than being divided by zero.
  EXPECT_EQ(QvReduceToUnit({0, 0, 0}), (TQv3DPoint{0, 0, 0}));
}

TEST(Points, ArrayRoutinesWorkInPlace) {
  float values[4] = {1, 2, 2, 4};
  // The second argument is the last index, so entries 0..2 give sqrt(1 + 4 + 4) = 3.
  EXPECT_DOUBLE_EQ(QvArrayLength(values, 2), 3.0);
  // Scales entries 0..3 by -2, which gives {-2, -4, -4, -8}.
  QvArrayScale(values, 3, -2);
  EXPECT_EQ(values[0], -2);
  EXPECT_EQ(values[3], -8);
  // Entries 0..2 now have length sqrt(4 + 16 + 16) = 6; that length is returned and the entries
  // are divided by it.
  EXPECT_DOUBLE_EQ(QvArrayNormalize(values, 2), 6.0);
  EXPECT_FLOAT_EQ(values[0], -1.0f / 3);
  EXPECT_EQ(values[3], -8);  // outside 0..H
  float zero[3] = {0, 0, 0};
  // An array of length zero returns 0 and keeps its entries.
  EXPECT_EQ(QvArrayNormalize(zero, 2), 0.0);
  EXPECT_EQ(zero[0], 0);
}

TEST(Points, FaceNormal) {
  struct Case {
    const char* name;
    TQv3DPoint p1, p2, p3, normal;
  } cases[] = {
      {"counter-clockwise", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"clockwise", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {"two equal points", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
      {"twice the area", {1, 1, 1}, {3, 1, 1}, {1, 3, 1}, {0, 0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The normal is the unreduced cross product of p2-p1 and p3-p1, so the edges (2,0,0) and
    // (0,2,0) give (0,0,4), twice the triangle's area.
    EXPECT_EQ(QvFaceNormal(c.p1, c.p2, c.p3), c.normal);
  }
}

TEST(Points, CrossProductStoredOverAnInput) {
  TQv3DPoint a{1, 2, 3};
  EXPECT_EQ(QvCrossProduct(a, a), (TQv3DPoint{0, 0, 0}));
  TQv3DPoint x{1, 0, 0}, y{0, 1, 0};
  // The result can be stored over an input: it is (0,0,1).
  x = QvCrossProduct(x, y);
  EXPECT_EQ(x, (TQv3DPoint{0, 0, 1}));
  // Now (0,0,1) x (0,1,0) = (0*0 - 1*1, 1*0 - 0*0, 0*1 - 0*0) = (-1,0,0).
  y = QvCrossProduct(x, y);  // z cross y
  EXPECT_EQ(y, (TQv3DPoint{-1, 0, 0}));
}

TEST(Points, SumsDifferencesAndDot) {
  EXPECT_EQ(QvVectorSub({5, 7, 9}, {1, 2, 3}), (TQv3DPoint{4, 5, 6}));
  EXPECT_EQ(QvVectorAdd({1, 2, 3}, {1, 2, 3}), (TQv3DPoint{2, 4, 6}));
  // 4 - 10 + 18 = 12.
  EXPECT_EQ(QvDotProduct({1, 2, 3}, {4, -5, 6}), 12.0);
  // Kept unrounded: 0.1f squared three times does not round to a float.
  float t = 0.1f;
  EXPECT_EQ(QvDotProduct({t, t, t}, {t, t, t}), 3.0 * double(t) * double(t));
}

TEST(Points, LowestBit) {
  struct Case {
    std::int32_t value;
    int bit;
  } cases[] = {{0, -1}, {1, 0}, {12, 2}, {6, 1}, {INT32_MIN, 31}, {-1, 0}};
  // The result is the index of the lowest set bit: 12 is binary 1100 and gives 2, 0 has no set bit
  // and gives -1, and INT32_MIN has only bit 31 set.
  for (const Case& c : cases) EXPECT_EQ(QvLowestBit(c.value), c.bit) << c.value;
}

TEST(Points, MinMaxPickTheSecondWhenEqual) {
  EXPECT_EQ(QvMinSingle(1, 2), 1);
  EXPECT_EQ(QvMaxSingle(1, 2), 2);
  // 0 and -0 compare equal, which tells which argument came back.
  EXPECT_TRUE(std::signbit(QvMinSingle(0.0f, -0.0f)));
  EXPECT_TRUE(std::signbit(QvMaxSingle(0.0f, -0.0f)));
  EXPECT_EQ(QvMaxInteger(5, 5), 5);
  EXPECT_EQ(QvMaxInteger(-1, 0), 0);
  EXPECT_EQ(QvMaxInteger(7, 3), 7);
  // The argument is pi/4.
  EXPECT_DOUBLE_EQ(QvTan(0.7853981633974483), 1.0);
}

} // namespace
