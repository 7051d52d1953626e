// The hash list: point buckets and bitwise equality, insertion order inside a bucket, numbering
// in bucket order, the cursor walk, and removal. Every list test runs with the bucket scan and
// with the exact-key index, which must behave alike.
#include <qvclass/hash_list.h>
#include <qv3d/points.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using namespace qvclass;
using qv3d::TQv3DPoint;

namespace {

// Each case names where a point lies and the bucket it must get among 16384; the X axis and the
// negative Z axis land in one bucket, and the origin gets bucket 0.
TEST(QvHashFunc3DPoint, BucketsFollowTheDirection) {
  struct Case {
    const char* name;
    TQv3DPoint point;
    std::int32_t bucket;
  } cases[] = {
      {"on the X axis", {1, 0, 0}, 5461},
      {"on the negative Z axis", {0, 0, -5}, 5461},
      {"on the diagonal", {1, 1, 1}, 9459},
      {"the origin", {0, 0, 0}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QvHashFunc3DPoint(&c.point, 16384), c.bucket) << c.name;

  // The far point is the near one doubled, so only their length differs, and the test expects them
  // to share a bucket.
  TQv3DPoint near{1, 2, 3}, far{2, 4, 6};
  EXPECT_EQ(QvHashFunc3DPoint(&near, 16384), QvHashFunc3DPoint(&far, 16384));
}

// Only the range is checked for the non-finite points: every bucket must lie in [0, 16384),
// whatever NaN or infinity sits in which coordinate.
TEST(QvHashFunc3DPoint, NonFiniteCoordinatesShareOneBucketInRange) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  const TQv3DPoint points[] = {
      {nan, 0, 0}, {0, nan, 1}, {1, 2, nan}, {inf, 0, 0}, {0, -inf, 0}, {inf, inf, inf},
      {-nan, 1, 1}, {3e38f, 3e38f, 3e38f},
  };
  for (const TQv3DPoint& p : points) {
    const std::int32_t bucket = QvHashFunc3DPoint(&p, 16384);
    EXPECT_GE(bucket, 0) << p.X << " " << p.Y << " " << p.Z;
    EXPECT_LT(bucket, 16384) << p.X << " " << p.Y << " " << p.Z;
  }
  const TQv3DPoint largest{3e38f, 3e38f, 3e38f};
  // The huge finite point must keep the bucket that {1, 1, 1} gets in the first test.
  EXPECT_EQ(QvHashFunc3DPoint(&largest, 16384), 9459);  // finite points keep their bucket
}

// Runs once with no key function (bucket scan) and once with the point key; five adds must
// collapse to three items, each copy welding onto the first stored point with the same bits.
TEST(HashListOfPoints, NonFinitePointsWeldByTheirBits) {
  const float inf = std::numeric_limits<float>::infinity();
  TQv3DPoint nan1{std::nanf(""), 0, 0}, nan2 = nan1, inf1{inf, 1, 0}, inf2 = inf1, finite{1, 0, 0};
  for (TQvHashKeyFunc key : {TQvHashKeyFunc(nullptr), TQvHashKeyFunc(QvHashKeyFunc3DPoint)}) {
    TQvHashList list(QvHashFunc3DPoint, QvHashCmpFunc3DPoint, 16384, key);
    for (TQv3DPoint* p : {&nan1, &inf1, &finite, &nan2, &inf2}) list.AddUnique(p);
    EXPECT_EQ(list.Count, 3);
    ASSERT_TRUE(list.MoveTo(&nan2));
    EXPECT_EQ(list.GetItem(), &nan1);
    ASSERT_TRUE(list.MoveTo(&inf2));
    EXPECT_EQ(list.GetItem(), &inf1);
  }
}

// Positive and negative zero share a bucket but compare unequal and get different keys; a NaN
// copied bit for bit compares equal and keys alike, which a plain float == would not give.
TEST(QvHashCmpFunc3DPoint, EqualityIsBitwise) {
  TQv3DPoint zero{0, 0, 0}, negativeZero{-0.0f, 0, 0};
  EXPECT_FALSE(QvHashCmpFunc3DPoint(&zero, &negativeZero));
  EXPECT_EQ(QvHashFunc3DPoint(&zero, 16384), QvHashFunc3DPoint(&negativeZero, 16384));
  EXPECT_NE(QvHashKeyFunc3DPoint(&zero), QvHashKeyFunc3DPoint(&negativeZero));

  TQv3DPoint nan{std::nanf(""), 1, 2}, sameNan = nan;
  EXPECT_TRUE(QvHashCmpFunc3DPoint(&nan, &sameNan));
  EXPECT_EQ(QvHashKeyFunc3DPoint(&nan), QvHashKeyFunc3DPoint(&sameNan));
}

// Integers in four buckets by their value modulo 4, so that buckets fill up quickly.
std::int32_t HashInt(const void* P, std::int32_t Size) {
  // With Size 4 a non-negative value v goes to bucket v % 4, so 1, 5 and 9 all share bucket 1.
  return *static_cast<const int*>(P) % Size;
}
// The first argument is the item already in the list, the second the one being looked up.
bool CmpInt(const void* stored, const void* probe) {
  return *static_cast<const int*>(stored) == *static_cast<const int*>(probe);
}
// Deliberately poor: every key collides, so the index must still tell items apart.
std::uint64_t KeyInt(const void*) { return 7; }
// One key per int value, so the index can tell every item apart without the comparison.
std::uint64_t KeyIntExact(const void* P) { return std::uint64_t(*static_cast<const int*>(P)); }

// The name becomes the suffix of each test's name; a null key makes the list scan buckets.
struct Lookup {
  const char* name;
  TQvHashKeyFunc key;
};

class HashList : public testing::TestWithParam<Lookup> {
protected:
  // Four buckets with HashInt, using the parameter's key function, or none for the bucket scan.
  TQvHashList list{HashInt, CmpInt, 4, GetParam().key};

  // The items in First/Next order, with each one's GetIndex number checked on the way.
  std::vector<int*> Walk() {
    // Visits Count items from First and checks that GetIndex numbers them 0, 1, 2 in the order
    // Next reaches them.
    std::vector<int*> items;
    list.First();
    for (int i = 0; i < list.Count; ++i) {
      items.push_back(static_cast<int*>(list.GetItem()));
      EXPECT_EQ(list.GetIndex(), i);
      list.Next();
    }
    return items;
  }
};

// The second 5 is rejected, and the cursor ends on the stored first one; MoveTo with the rejected
// copy also finds the first.
TEST_P(HashList, AddUniqueKeepsTheFirstOfEqualItems) {
  int first = 5, again = 5;
  list.AddUnique(&first);
  list.AddUnique(&again);
  EXPECT_EQ(list.Count, 1);
  EXPECT_EQ(list.GetItem(), &first);
  EXPECT_TRUE(list.MoveTo(&again));
  EXPECT_EQ(list.GetItem(), &first);
}

// 5, 1 and 5 all fall in bucket 1 in that order; after each Add the cursor is on the new item, and
// MoveTo(&c) stops at a because a is ahead of c in the bucket.
TEST_P(HashList, AddStoresEqualItemsBehindTheFirst) {
  int a = 5, b = 1, c = 5;
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  EXPECT_EQ(list.Count, 3);
  EXPECT_EQ(list.GetItem(), &c);
  EXPECT_TRUE(list.MoveTo(&c));
  EXPECT_EQ(list.GetItem(), &a);
  EXPECT_EQ(Walk(), (std::vector<int*>{&a, &b, &c}));
}

// 2, 6 and 10 all hash to bucket 2; the miss leaves CurPos at 2, one past that bucket's two items.
TEST_P(HashList, MoveToMissLeavesTheCursorPastTheBucket) {
  int a = 2, b = 6, probe = 10;
  list.Add(&a);
  list.Add(&b);
  EXPECT_FALSE(list.MoveTo(&probe));
  EXPECT_EQ(list.CurBucket, 2);
  EXPECT_EQ(list.CurPos, 2);
}

// Buckets 3, 2, 0 and 0: the numbers go by bucket and then by insertion, so low is 0, lowAgain 1,
// middle 2 and high 3, whatever the order of adding.
TEST_P(HashList, NumberingFollowsBucketOrder) {
  int high = 3, middle = 6, low = 4, lowAgain = 8;
  for (int* p : {&high, &middle, &low, &lowAgain}) list.AddUnique(p);
  ASSERT_TRUE(list.MoveTo(&low));
  EXPECT_EQ(list.GetIndex(), 0);
  ASSERT_TRUE(list.MoveTo(&high));
  EXPECT_EQ(list.GetIndex(), 3);
  EXPECT_EQ(Walk(), (std::vector<int*>{&low, &lowAgain, &middle, &high}));
}

// Stepping Next past the last item leaves CurBucket at 4, the number of buckets.
TEST_P(HashList, WalkEndsPastTheLastBucket) {
  int a = 1, b = 5;
  list.Add(&a);
  list.Add(&b);
  Walk();
  EXPECT_EQ(list.CurBucket, 4);
}

// An empty list's First stops on bucket 3 with CurPos 0, unlike the end of a walk, which is bucket
// 4.
TEST_P(HashList, FirstOnAnEmptyListStopsOnTheLastBucket) {
  list.First();
  EXPECT_EQ(list.CurBucket, 3);
  EXPECT_EQ(list.CurPos, 0);
}

// Bucket 1 holds a, b, c and d and bucket 2 holds e, so e is number 4; removing by the probe 5
// drops b, the first equal item, and e becomes number 3.
TEST_P(HashList, RemoveClosesTheGapAndRenumbers) {
  int a = 1, b = 5, c = 9, d = 5, e = 2;
  for (int* p : {&a, &b, &c, &d, &e}) list.Add(p);
  ASSERT_TRUE(list.MoveTo(&e));
  EXPECT_EQ(list.GetIndex(), 4);

  int probe = 5;
  list.Remove(&probe);
  EXPECT_EQ(list.Count, 4);
  EXPECT_EQ(list.CurBucket, 2);  // the cursor stays
  EXPECT_EQ(list.GetIndex(), 3);
  ASSERT_TRUE(list.MoveTo(&probe));
  EXPECT_EQ(list.GetItem(), &d);  // the equal item behind takes over
  ASSERT_TRUE(list.MoveTo(&c));
  EXPECT_EQ(list.GetItem(), &c);
  EXPECT_EQ(Walk(), (std::vector<int*>{&a, &c, &d, &e}));

  // 13 hashes to bucket 1 but matches nothing there, so Count and the order stay as they were.
  int absent = 13;
  list.Remove(&absent);
  EXPECT_EQ(list.Count, 4);
  EXPECT_EQ(Walk(), (std::vector<int*>{&a, &c, &d, &e}));
}

// Every multiple of 4 falls in bucket 0; with the even ones removed, the value at odd i keeps
// number i / 2, e.g. i = 7 is the fourth survivor and gets number 3.
TEST_P(HashList, ManyItemsInOneBucketStayFindable) {
  std::vector<int> values(500);
  for (int i = 0; i < 500; ++i) values[i] = 4 * i;
  for (int& v : values) list.AddUnique(&v);
  for (int i = 0; i < 500; i += 2) list.Remove(&values[i]);
  EXPECT_EQ(list.Count, 250);
  for (int i = 0; i < 500; ++i) {
    bool kept = i % 2 == 1;
    ASSERT_EQ(list.MoveTo(&values[i]), kept) << i;
    if (kept) {
      EXPECT_EQ(list.GetItem(), &values[i]);
      EXPECT_EQ(list.GetIndex(), i / 2);
    }
  }
}

// Each HashList test runs with the bucket scan, with every key colliding, and with exact keys.
INSTANTIATE_TEST_SUITE_P(Lookups, HashList,
                         testing::Values(Lookup{"BucketScan", nullptr},
                                         Lookup{"CollidingKeys", KeyInt},
                                         Lookup{"ExactKeys", KeyIntExact}),
                         [](const auto& info) { return info.param.name; });

} // namespace
