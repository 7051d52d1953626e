// The implicit bodies the built-in figures are made of: a signed distance estimate, negative
// inside, that blends ellipsoids and tapered capsules smoothly into one closed surface.
#pragma once

#include <string>
#include <vector>

namespace figuregen {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// One ellipsoid (radii along its own axes, turned by roll degrees about Z) or one capsule
// whose radius runs from r0 at a to r1 at b.
struct Part {
  enum Kind { Ellipsoid, Capsule } kind;
  Vec3 a;             // ellipsoid centre, or capsule start
  Vec3 b;             // ellipsoid radii, or capsule end
  double r0 = 0, r1 = 0;
  double roll = 0;    // ellipsoid only
};

// A standing figure, Y up, facing +Z, feet on Y = 0, its parts blended over blend units.
struct Body {
  std::vector<Part> parts;
  double blend = 0.03;
  Vec3 min, max;      // a box that holds the whole surface
};

// The figure named "man" or "woman"; any other name throws std::invalid_argument.
Body MakeBody(const std::string& name);

// The signed distance estimate of body at p.
double Distance(const Body& body, const Vec3& p);

} // namespace figuregen
