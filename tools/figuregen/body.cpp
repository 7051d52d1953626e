// The man and the woman as blended parts: proportions in metres, one table of measures per
// figure, limbs mirrored from the figure's left side.
#include "body.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace figuregen {

namespace {

// What tells the two figures apart; everything else is shared.
struct Measures {
  // y is height above the floor at 0, x is across the body and z is forward; each three radii are
  // the x, y and z half-widths.
  double headY, head[3];            // head centre height and radii
  double neckRadius;
  double chestY, chest[3];          // rib cage
  double waistY, waist[3];
  double pelvisY, pelvis[3];
  double bustRadius;                // 0: none
  double shoulderX, shoulderY;      // shoulder joint
  double armDrop;                   // degrees below the horizontal
  double upperArm, foreArm, hand;   // lengths
  double armRadius[3];              // shoulder, elbow, wrist
  double hipX, hipY;                // hip joint
  double kneeY, ankleY;
  double legRadius[3];              // hip, knee, ankle
  double footLength, footRadius;
  double buttock;                   // radius
};

// Values follow the field order of Measures; the man's bustRadius is 0, so no bust parts are made
// for him.
constexpr Measures kMan = {
    1.635, {0.078, 0.112, 0.098}, 0.055,
    1.31,  {0.18, 0.19, 0.125},
    1.10,  {0.145, 0.13, 0.10},
    0.95,  {0.165, 0.11, 0.11},
    0.0,
    0.19, 1.445, 30,
    0.30, 0.265, 0.18, {0.055, 0.042, 0.03},
    0.092, 0.93, 0.50, 0.085, {0.088, 0.055, 0.036},
    0.27, 0.045, 0.085};

// The woman's bust radius of 0.06 is what adds bust parts; the other fields change only sizes and
// places.
constexpr Measures kWoman = {
    1.545, {0.072, 0.104, 0.092}, 0.046,
    1.24,  {0.15, 0.17, 0.10},
    1.045, {0.115, 0.11, 0.085},
    0.90,  {0.178, 0.12, 0.11},
    0.06,
    0.16, 1.37, 24,
    0.28, 0.245, 0.165, {0.045, 0.035, 0.026},
    0.095, 0.88, 0.47, 0.078, {0.09, 0.05, 0.032},
    0.235, 0.04, 0.06};

constexpr double kDegree = std::numbers::pi / 180;

Vec3 Add(const Vec3& p, const Vec3& q) { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
Vec3 Sub(const Vec3& p, const Vec3& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
Vec3 Scale(const Vec3& p, double s) { return {p.x * s, p.y * s, p.z * s}; }
double Dot(const Vec3& p, const Vec3& q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
double Length(const Vec3& p) { return std::sqrt(Dot(p, p)); }

// The radii go into b and the capsule radii stay 0; roll is in degrees about the z axis.
Part Ellipsoid(Vec3 centre, const double radii[3], double roll = 0) {
  return {Part::Ellipsoid, centre, {radii[0], radii[1], radii[2]}, 0, 0, roll};
}

// Roll is 0, since a capsule is round about its axis.
Part Capsule(Vec3 a, Vec3 b, double r0, double r1) { return {Part::Capsule, a, b, r0, r1, 0}; }

// The same part on the figure's other side.
Part Mirrored(Part part) {
  // Mirroring in x flips the roll sign too; only a capsule's b is a point to flip, while an
  // ellipsoid's b holds radii that stay.
  part.a.x = -part.a.x;
  if (part.kind == Part::Capsule) part.b.x = -part.b.x;
  part.roll = -part.roll;
  return part;
}

void AddTrunk(Body& body, const Measures& m) {
  // Centred on x = 0, as every trunk part is or spans it evenly, so the trunk needs no mirror.
  body.parts.push_back(Ellipsoid({0, m.headY, 0.005}, m.head));
  const double jaw[3] = {m.head[0] * 0.8, m.head[1] * 0.55, m.head[2] * 0.8};
  body.parts.push_back(Ellipsoid({0, m.headY - m.head[1] * 0.45, 0.02}, jaw));
  // The neck runs from just below the shoulder line up to under the head centre, narrowing to 85%
  // of its radius.
  body.parts.push_back(Capsule({0, m.shoulderY - 0.04, -0.01}, {0, m.headY - m.head[1] * 0.6, 0},
                               m.neckRadius, m.neckRadius * 0.85));
  body.parts.push_back(Ellipsoid({0, m.chestY, 0}, m.chest));
  body.parts.push_back(Ellipsoid({0, m.waistY, 0}, m.waist));
  body.parts.push_back(Ellipsoid({0, m.pelvisY, -0.005}, m.pelvis));
  // Shoulder girdle: the trunk widens to the shoulder joints.
  body.parts.push_back(Capsule({-m.shoulderX * 0.55, m.shoulderY - 0.02, -0.01},
                               {m.shoulderX * 0.55, m.shoulderY - 0.02, -0.01},
                               m.armRadius[0] * 1.1, m.armRadius[0] * 1.1));
}

void AddLeftSide(Body& body, const Measures& m) {
  // The man's 30 degrees gives along = (0.866, -0.5, 0), so his elbow lies at x 0.19 + 0.26 = 0.45
  // and y 1.445 - 0.15 = 1.295.
  const double drop = m.armDrop * kDegree;
  const Vec3 along{std::cos(drop), -std::sin(drop), 0};
  const Vec3 shoulder{m.shoulderX, m.shoulderY, -0.01};
  const Vec3 elbow = Add(shoulder, Scale(along, m.upperArm));
  const Vec3 wrist = Add(elbow, Scale(along, m.foreArm));
  const Vec3 palm = Add(wrist, Scale(along, m.hand * 0.5));
  const double deltoid[3] = {m.armRadius[0] * 1.35, m.armRadius[0] * 1.2, m.armRadius[0] * 1.2};
  const double hand[3] = {m.hand * 0.5, m.armRadius[2] * 1.5, m.armRadius[2] * 0.7};
  // Rolled by minus the drop, which turns the arm's direction onto the ellipsoid's x axis, so its
  // long radius follows the arm.
  body.parts.push_back(Ellipsoid(Add(shoulder, Scale(along, 0.02)), deltoid, -m.armDrop));
  body.parts.push_back(Capsule(shoulder, elbow, m.armRadius[0], m.armRadius[1]));
  body.parts.push_back(Capsule(elbow, wrist, m.armRadius[1], m.armRadius[2]));
  body.parts.push_back(Ellipsoid(palm, hand, -m.armDrop));

  const Vec3 hip{m.hipX, m.hipY, 0};
  // The knee is set slightly forward and the ankle slightly back, so the leg is not a straight
  // column.
  const Vec3 knee{m.hipX + 0.008, m.kneeY, 0.012};
  const Vec3 ankle{m.hipX + 0.012, m.ankleY, -0.012};
  const double calf[3] = {m.legRadius[1] * 0.95, (m.kneeY - m.ankleY) * 0.28,
                          m.legRadius[1] * 0.95};
  const double foot[3] = {m.footRadius * 1.05, m.footRadius * 0.8, m.footLength * 0.5};
  body.parts.push_back(Capsule(hip, knee, m.legRadius[0], m.legRadius[1]));
  body.parts.push_back(Capsule(knee, ankle, m.legRadius[1], m.legRadius[2]));
  body.parts.push_back(Ellipsoid({knee.x, m.kneeY - (m.kneeY - m.ankleY) * 0.3, -0.012}, calf));
  // The centre height equals the y radius, footRadius * 0.8, so the sole touches y = 0; the foot's
  // back end is at z = -0.06.
  body.parts.push_back(Ellipsoid({ankle.x, m.footRadius * 0.8, m.footLength * 0.5 - 0.06}, foot));

  const double buttock[3] = {m.buttock, m.buttock * 1.1, m.buttock};
  // Behind the pelvis: the man's centre z is -0.11 + 0.085 * 0.75, about -0.046.
  body.parts.push_back(Ellipsoid({m.hipX * 0.8, m.pelvisY - 0.04, -m.pelvis[2] + m.buttock * 0.75},
                                 buttock));

  if (m.bustRadius > 0) {
    const double bust[3] = {m.bustRadius, m.bustRadius * 0.9, m.bustRadius};
    body.parts.push_back(Ellipsoid({m.chest[0] * 0.45, m.chestY - m.chest[1] * 0.2,
                                    m.chest[2] * 0.55}, bust));
  }
}

Body Build(const Measures& m) {
  Body body;
  AddTrunk(body, m);
  // Parts from this index on are the left side; only these get mirrored.
  const std::size_t trunk = body.parts.size();
  AddLeftSide(body, m);
  // n is fixed before the loop, so the copies it appends are not mirrored again.
  for (std::size_t i = trunk, n = body.parts.size(); i < n; ++i)
    body.parts.push_back(Mirrored(body.parts[i]));
  // Width and depth are fixed; only the top follows the head height.
  body.min = {-1.0, -0.1, -0.4};
  body.max = {1.0, m.headY + 0.2, 0.4};
  return body;
}

double EllipsoidDistance(const Part& part, const Vec3& p) {
  Vec3 q = Sub(p, part.a);
  // Rotates the offset into the part's own frame; skipped when roll is 0.
  if (part.roll != 0) {
    const double c = std::cos(part.roll * kDegree), s = std::sin(part.roll * kDegree);
    q = {c * q.x + s * q.y, -s * q.x + c * q.y, q.z};
  }
  const Vec3 r = part.b;
  // An approximate distance from the scaled lengths: k0 is 1 on the surface, so the result is 0
  // there, negative inside and positive outside.
  const double k0 = Length({q.x / r.x, q.y / r.y, q.z / r.z});
  const double k1 = Length({q.x / (r.x * r.x), q.y / (r.y * r.y), q.z / (r.z * r.z)});
  // At the centre k1 is 0 and the formula would divide by zero, so the smallest radius is returned
  // as the depth instead.
  return k1 == 0 ? -std::min({r.x, r.y, r.z}) : k0 * (k0 - 1) / k1;
}

double CapsuleDistance(const Part& part, const Vec3& p) {
  const Vec3 ab = Sub(part.b, part.a);
  // t is the nearest point's fraction from a to b, clamped to the ends; the radius is blended by
  // t, so t = 0.5 gives the mean of r0 and r1.
  const double t = std::clamp(Dot(Sub(p, part.a), ab) / Dot(ab, ab), 0.0, 1.0);
  return Length(Sub(p, Add(part.a, Scale(ab, t)))) - (part.r0 + (part.r1 - part.r0) * t);
}

// Polynomial smooth minimum: a fillet of about k between the two surfaces.
double SmoothMin(double a, double b, double k) {
  // h is 0 when the distances differ by k or more, giving the plain minimum; when they are equal h
  // is 1 and the result is k/4 below both.
  const double h = std::max(k - std::abs(a - b), 0.0) / k;
  return std::min(a, b) - h * h * k * 0.25;
}

} // namespace

Body MakeBody(const std::string& name) {
  // Only "man" and "woman" are accepted; any other name throws invalid_argument.
  if (name == "man") return Build(kMan);
  if (name == "woman") return Build(kWoman);
  throw std::invalid_argument("no figure named \"" + name + "\" (man or woman)");
}

double Distance(const Body& body, const Vec3& p) {
  // The start is far enough away that, while blend is smaller than the gap, SmoothMin returns the
  // first part's distance unchanged.
  double d = 1e9;
  for (const Part& part : body.parts) {
    const double e = part.kind == Part::Ellipsoid ? EllipsoidDistance(part, p)
                                                  : CapsuleDistance(part, p);
    // Parts are blended one at a time, so where fillets overlap the result depends on the order of
    // the parts.
    d = SmoothMin(d, e, body.blend);
  }
  return d;
}

} // namespace figuregen
