#pragma once
// World-space geometry of a collider: an oriented box, or a capsule (a sphere is a capsule whose
// segment has no length). Every query and the step work on these.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

struct Aabb {
  Vector3 lo;
  Vector3 hi;

  bool Overlaps(const Aabb& o) const {
    return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y && lo.z <= o.hi.z &&
           hi.z >= o.lo.z;
  }
  Aabb Expanded(float margin) const {
    Vector3 m(margin, margin, margin);
    return {lo - m, hi + m};
  }
};

// How two shapes meet. `separation` is the gap between them (negative: the depth of overlap);
// `normal` points from the second shape toward the first, so moving the first by
// normal * -separation parts them; `point` lies between the two surfaces.
struct ShapeContact {
  float separation = 0.f;
  Vector3 normal = Vector3::up();
  Vector3 point;
};

struct PhysicsShape {
  enum class Kind { Box, Capsule };

  Kind kind = Kind::Capsule;
  Vector3 center;
  Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // box, unit
  Vector3 half;                                                             // box half extents
  Vector3 a, b;                                                             // capsule segment
  float radius = 0.f;

  static PhysicsShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& half);
  static PhysicsShape Sphere(const Vector3& center, float radius);
  static PhysicsShape Capsule(const Vector3& a, const Vector3& b, float radius);
  // The rotated right, up and forward directions (a cheaper form of q * axis).
  static void RotatedAxes(const Quaternion& q, Vector3 (&out)[3]);

  Aabb Bounds() const;
  void Translate(const Vector3& d);

  // Strictly inside: a point on the surface is outside.
  bool Contains(const Vector3& p) const;
  // `p` itself when inside.
  Vector3 ClosestPoint(const Vector3& p) const;
  // `dir` is unit length. A hit needs the entry point at a distance in [0, maxDistance]; a ray
  // that starts inside the shape does not hit it.
  bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
               Vector3& normal) const;
  // A sphere swept along `dir`; a shape it already overlaps at the start is not hit. `point` is
  // where the sphere touches the shape.
  bool SphereCast(const Vector3& origin, float sphereRadius, const Vector3& dir, float maxDistance,
                  float& distance, Vector3& point, Vector3& normal) const;
};

ShapeContact Contact(const PhysicsShape& first, const PhysicsShape& second);
