/*
 * Geometry behind the physics queries and contacts, for two kinds of shape: oriented boxes and
 * capsules, a sphere being a capsule whose ends coincide. Ray tests on a box run in its own frame,
 * where it is axis-aligned around the origin. Sphere casts become ray casts against a grown shape.
 * Contact picks a routine by the two kinds and gives a separation, negative when they overlap, and
 * a normal pointing from the second shape to the first. Ray directions must have unit length.
 */
#include "platform/physics/physics_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Rounding must not decide whether a hit at exactly the maximum distance counts.
constexpr float kDistanceSlack = 1e-5f;

float Dot(const Vector3& a, const Vector3& b) {
  return Vector3::Dot(a, b);
}

struct V3 {
  float v[3];
};
V3 Arr(const Vector3& p) {
  return {{p.x, p.y, p.z}};
}

// The dot products undo the rotation only while the three axes are unit length and at right
// angles, which RotatedAxes provides.
Vector3 ToLocal(const PhysicsShape& box, const Vector3& p) {
  Vector3 d = p - box.center;
  return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}
Vector3 DirToLocal(const PhysicsShape& box, const Vector3& d) {
  return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}
Vector3 FromLocal(const PhysicsShape& box, const Vector3& l) {
  return box.center + box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}

Vector3 ClampToBox(const Vector3& l, const Vector3& h) {
  return {std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
}
float SqDistanceToBox(const Vector3& l, const Vector3& h) {
  float dx = std::max(std::fabs(l.x) - h.x, 0.f);
  float dy = std::max(std::fabs(l.y) - h.y, 0.f);
  float dz = std::max(std::fabs(l.z) - h.z, 0.f);
  return dx * dx + dy * dy + dz * dz;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len2 = Dot(ab, ab);
  if (len2 <= 0.f) return a;
  return a + ab * std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f);
}

// Closest points of two segments (p1-q1 and p2-q2).
void ClosestSegmentPoints(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                          const Vector3& q2, Vector3& c1, Vector3& c2) {
  constexpr float eps = 1e-12f;
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0.f, t = 0.f;
  if (a <= eps && e <= eps) {
  } else if (a <= eps) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    float c = Dot(d1, r);
    if (e <= eps) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      float b = Dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments bring denom to about 0; s then starts at 0 and t is fitted to it.
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      // The best t lies past an end of the second segment, so it is held at that end and s is
      // solved again for that fixed point.
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Ray against a box centred at the origin of its own frame. The entry must lie at t >= 0, so an
// origin inside (or leaving through a face) misses.
bool RayLocalBox(const Vector3& o, const Vector3& d, const Vector3& h, float maxDistance, float& t,
                 int& axis, float& sign) {
  V3 oa = Arr(o), da = Arr(d), ha = Arr(h);
  // Each axis bounds t to the span between its two faces. The box is hit where all three spans
  // overlap, from the latest entry to the earliest exit. With o.x = -3, d.x = 1 and h.x = 1 the X
  // span is 2 to 4.
  float tmin = -kInf, tmax = kInf;
  axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(da.v[i]) < 1e-12f) {
      if (std::fabs(oa.v[i]) > ha.v[i]) return false;
      continue;
    }
    float inv = 1.f / da.v[i];
    float t1 = (-ha.v[i] - oa.v[i]) * inv;
    float t2 = (ha.v[i] - oa.v[i]) * inv;
    // Sign of the face entered: the negative one, unless the ray runs towards negative values and
    // the two swap.
    float s = -1.f;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.f;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
  }
  // axis stays -1 for a zero direction. A negative tmin means the entry lies behind the origin.
  if (axis < 0 || tmin > tmax || tmin < 0.f || tmin > maxDistance + kDistanceSlack) return false;
  t = tmin;
  return true;
}

// Ray against a sphere whose inside does not hold the origin.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  Vector3 m = o - c;
  float b = Dot(m, d);
  float cc = Dot(m, m) - r * r;
  if (cc > 0.f && b > 0.f) return false;
  // With d of unit length the hit solves t^2 + 2bt + cc = 0. Starting 5 before the centre with r =
  // 1 gives b = -5, cc = 24, disc = 1 and the near hit at 5 - 1 = 4.
  float disc = b * b - cc;
  if (disc < 0.f) return false;
  float hit = -b - std::sqrt(disc);
  if (hit < 0.f) return false;
  t = hit;
  return true;
}

bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r,
                float maxDistance, float& t) {
  if (!(r > 0.f)) return false;
  Vector3 q = ClosestOnSegment(o, a, b);
  if ((o - q).sqrMagnitude() < r * r) return false;  // starts inside
  float best = kInf, hit = 0.f;
  if (RaySphere(o, d, a, r, hit)) best = std::min(best, hit);
  if (RaySphere(o, d, b, r, hit)) best = std::min(best, hit);
  Vector3 ab = b - a;
  float len = ab.magnitude();
  if (len > 1e-7f) {
    Vector3 u = ab / len;
    Vector3 od = o - a;
    float dd = Dot(d, u), md = Dot(od, u);
    // Taking away the parts along the axis leaves a ray against a circle. A is 0 for a ray
    // parallel to the axis, which can only meet the ends.
    Vector3 dp = d - u * dd, op = od - u * md;
    float A = Dot(dp, dp), B = Dot(dp, op), C = Dot(op, op) - r * r;
    if (A > 1e-12f) {
      float disc = B * B - A * C;
      if (disc >= 0.f) {
        float t0 = (-B - std::sqrt(disc)) / A;
        // Where along the axis the side was hit. Outside 0 to len the endless cylinder was met
        // past the ends, where the spheres decide instead.
        float s = md + t0 * dd;
        if (t0 >= 0.f && s >= 0.f && s <= len) best = std::min(best, t0);
      }
    }
  }
  if (best == kInf || best > maxDistance + kDistanceSlack) return false;
  t = best;
  return true;
}

Vector3 OutwardNormal(const Vector3& from, const Vector3& to, const Vector3& fallback) {
  Vector3 n = (to - from).normalized();
  return n == Vector3::zero() ? fallback : n;
}

// Segment parameter (0..1) of the point nearest the box. Along the segment the squared distance
// is a quadratic between the parameters where a coordinate crosses a face plane, so the minimum
// is found exactly piece by piece.
float SegmentParamNearestBox(const Vector3& la, const Vector3& lb, const Vector3& h) {
  const V3 o = Arr(la), d = Arr(lb - la), hv = Arr(h);
  // Two ends and at most two face crossings on each of three axes: 2 + 3 * 2 = 8.
  float ts[8] = {0.f, 1.f};
  int n = 2;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d.v[i]) < 1e-12f) continue;
    for (float face : {-hv.v[i], hv.v[i]}) {
      const float t = (face - o.v[i]) / d.v[i];
      if (t > 0.f && t < 1.f) ts[n++] = t;
    }
  }
  for (int i = 1; i < n; ++i)  // at most eight values
    for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
  auto f = [&](float t) { return SqDistanceToBox(Vector3::LerpUnclamped(la, lb, t), h); };
  float best = 1.f, fBest = f(1.f);
  for (int k = 0; k + 1 < n; ++k) {
    const float t0 = ts[k], t1 = ts[k + 1];
    // No face is crossed within a piece, so its midpoint tells for each axis which face, if any,
    // the whole piece lies beyond.
    const float tm = 0.5f * (t0 + t1);
    float A = 0.f, B = 0.f;  // f(t) = A t^2 + B t + C on this piece
    for (int i = 0; i < 3; ++i) {
      const float l = o.v[i] + tm * d.v[i];
      float face = 0.f;
      if (l > hv.v[i])
        face = hv.v[i];
      else if (l < -hv.v[i])
        face = -hv.v[i];
      else
        continue;
      // Adds (o + t d - face)^2 for this axis; its constant part does not move the minimum. From 3
      // to 2 with the face at 1, A = 1 and B = -4, so the minimum at t = 2 is clamped to 1.
      A += d.v[i] * d.v[i];
      B += 2.f * d.v[i] * (o.v[i] - face);
    }
    const float t = A > 0.f ? std::clamp(-B / (2.f * A), t0, t1) : t0;
    const float ft = f(t);
    if (ft < fBest) {
      best = t;
      fBest = ft;
    }
  }
  return best;
}

// How far the box reaches from its centre along the unit vector n. Half sizes of 1 along (0.707,
// 0.707, 0), for unrotated axes, give 1.41.
float BoxExtentAlong(const PhysicsShape& box, const Vector3& n) {
  return box.half.x * std::fabs(Dot(box.axis[0], n)) + box.half.y * std::fabs(Dot(box.axis[1], n)) +
         box.half.z * std::fabs(Dot(box.axis[2], n));
}

// One separating-axis candidate: keeps the axis of least overlap (or of largest gap).
struct AxisSearch {
  float bestSep = -kInf;  // the largest separation found over the axes
  Vector3 normal = Vector3::up();
  float ra = 0.f, rb = 0.f;

  // Face axes win near-ties, so resting contacts do not flip to an edge axis.
  void Try(const Vector3& n, const Vector3& delta, float extentA, float extentB, bool edge) {
    // The gap between the shapes along n, negative when they overlap. Keeping the largest picks
    // the shortest way out: -0.1 wins over -0.5.
    float dist = Dot(delta, n);
    float sep = std::fabs(dist) - extentA - extentB;
    // An edge overlap of -0.1 competes as -0.1051, so a face overlapping by 0.105 still beats it.
    if (edge && sep < 0.f) sep = sep * 1.05f - 1e-4f;
    if (sep > bestSep) {
      bestSep = sep;
      normal = dist >= 0.f ? n : -n;
      ra = extentA;
      rb = extentB;
    }
  }
};

ShapeContact CapsuleCapsule(const PhysicsShape& A, const PhysicsShape& B) {
  Vector3 ca, cb;
  ClosestSegmentPoints(A.a, A.b, B.a, B.b, ca, cb);
  float d = (ca - cb).magnitude();
  // Crossing core segments give no direction, so the centres do, and up when those coincide too.
  Vector3 n = d > 1e-6f ? (ca - cb) / d : OutwardNormal(B.center, A.center, Vector3::up());
  ShapeContact c;
  c.separation = d - A.radius - B.radius;
  c.normal = n;
  c.point = ((ca - n * A.radius) + (cb + n * B.radius)) * 0.5f;
  return c;
}

// Works from the distance between the capsule's core segment and the box while the two are apart,
// and from separating axes once the segment is inside, where that distance is 0 and has no
// direction.
ShapeContact CapsuleBox(const PhysicsShape& cap, const PhysicsShape& box) {
  Vector3 la = ToLocal(box, cap.a), lb = ToLocal(box, cap.b);
  float t = SegmentParamNearestBox(la, lb, box.half);
  Vector3 ls = Vector3::LerpUnclamped(la, lb, t);
  Vector3 lq = ClampToBox(ls, box.half);
  float d = (ls - lq).magnitude();
  ShapeContact c;
  if (d > 1e-6f) {
    Vector3 s = FromLocal(box, ls), q = FromLocal(box, lq);
    c.normal = (s - q) / d;
    c.separation = d - cap.radius;
    c.point = ((s - c.normal * cap.radius) + q) * 0.5f;
    return c;
  }
  // The segment reaches into the box: least overlap over the box's faces and the edge axes.
  Vector3 halfSeg = (cap.b - cap.a) * 0.5f;
  Vector3 delta = cap.center - box.center;
  AxisSearch search;
  for (const Vector3& n : box.axis)
    search.Try(n, delta, std::fabs(Dot(halfSeg, n)) + cap.radius, BoxExtentAlong(box, n), false);
  Vector3 segDir = halfSeg.normalized();
  // A sphere has no segment direction, so the face axes alone decide.
  if (segDir != Vector3::zero())
    for (const Vector3& axis : box.axis) {
      Vector3 n = Vector3::Cross(segDir, axis);
      float len = n.magnitude();
      if (len < 1e-3f) continue;
      n = n / len;
      search.Try(n, delta, std::fabs(Dot(halfSeg, n)) + cap.radius, BoxExtentAlong(box, n), true);
    }
  c.separation = search.bestSep;
  c.normal = search.normal;
  c.point = FromLocal(box, ls);
  return c;
}

// Tries the 3 + 3 face axes and 9 edge pairs. Boxes are apart as soon as one axis shows a gap, so
// the largest separation settles it.
ShapeContact BoxBox(const PhysicsShape& A, const PhysicsShape& B) {
  Vector3 delta = A.center - B.center;
  AxisSearch search;
  for (const Vector3& n : A.axis)
    search.Try(n, delta, BoxExtentAlong(A, n), BoxExtentAlong(B, n), false);
  for (const Vector3& n : B.axis)
    search.Try(n, delta, BoxExtentAlong(A, n), BoxExtentAlong(B, n), false);
  for (const Vector3& u : A.axis)
    for (const Vector3& v : B.axis) {
      Vector3 n = Vector3::Cross(u, v);
      float len = n.magnitude();
      // Nearly parallel edges give no usable axis, and the face axes have already been tried.
      if (len < 1e-3f) continue;
      n = n / len;
      search.Try(n, delta, BoxExtentAlong(A, n), BoxExtentAlong(B, n), true);
    }
  ShapeContact c;
  c.separation = search.bestSep;
  c.normal = search.normal;
  c.point = ((A.center - c.normal * search.ra) + (B.center + c.normal * search.rb)) * 0.5f;
  return c;
}

}  // namespace

PhysicsShape PhysicsShape::Box(const Vector3& center, const Quaternion& rotation,
                               const Vector3& half) {
  PhysicsShape s;
  s.kind = Kind::Box;
  s.center = center;
  RotatedAxes(rotation, s.axis);
  // A mirrored scale can give negative half sizes, which ClampToBox and the ray test cannot take.
  s.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  return s;
}

void PhysicsShape::RotatedAxes(const Quaternion& q, Vector3 (&out)[3]) {
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // Dividing by the squared length accepts a quaternion that is not normalised. A zero one gives s
  // = 0 and so the unrotated axes.
  const float s = n > 0.f ? 2.f / n : 0.f;
  const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
  const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
  const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
  out[0] = {1.f - yy - zz, xy + wz, xz - wy};
  out[1] = {xy - wz, 1.f - xx - zz, yz + wx};
  out[2] = {xz + wy, yz - wx, 1.f - xx - yy};
}

PhysicsShape PhysicsShape::Sphere(const Vector3& center, float radius) {
  return Capsule(center, center, radius);
}

PhysicsShape PhysicsShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
  PhysicsShape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.radius = std::fabs(radius);
  return s;
}

Aabb PhysicsShape::Bounds() const {
  if (kind == Kind::Box) {
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
      float h = i == 0 ? half.x : (i == 1 ? half.y : half.z);
      // Half sizes of 1 turned 45 degrees about Y reach 0.707 + 0.707 = 1.41 in X.
      e += Vector3(std::fabs(axis[i].x), std::fabs(axis[i].y), std::fabs(axis[i].z)) * h;
    }
    return {center - e, center + e};
  }
  Vector3 r(radius, radius, radius);
  return {Vector3::Min(a, b) - r, Vector3::Max(a, b) + r};
}

// Moves the points of both kinds. A capsule's centre must follow its ends, as contacts read it.
void PhysicsShape::Translate(const Vector3& d) {
  center += d;
  a += d;
  b += d;
}

// Strict comparisons leave the surface outside, so a box with a zero half size contains nothing.
bool PhysicsShape::Contains(const Vector3& p) const {
  if (kind == Kind::Box) {
    Vector3 l = ToLocal(*this, p);
    return std::fabs(l.x) < half.x && std::fabs(l.y) < half.y && std::fabs(l.z) < half.z;
  }
  return (p - ClosestOnSegment(p, a, b)).sqrMagnitude() < radius * radius;
}

Vector3 PhysicsShape::ClosestPoint(const Vector3& p) const {
  if (kind == Kind::Box) return FromLocal(*this, ClampToBox(ToLocal(*this, p), half));
  Vector3 q = ClosestOnSegment(p, a, b);
  float d = (p - q).magnitude();
  // A point inside is its own closest point. Past this line d is above 0, so the division holds.
  if (d <= radius) return p;
  return q + (p - q) * (radius / d);
}

bool PhysicsShape::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance,
                           float& distance, Vector3& normal) const {
  if (kind == Kind::Box) {
    int ax = -1;
    float sign = 1.f;
    if (!RayLocalBox(ToLocal(*this, origin), DirToLocal(*this, dir), half, maxDistance, distance,
                     ax, sign))
      return false;
    normal = axis[ax] * sign;
    return true;
  }
  if (!RayCapsule(origin, dir, a, b, radius, maxDistance, distance)) return false;
  Vector3 hit = origin + dir * distance;
  normal = OutwardNormal(ClosestOnSegment(hit, a, b), hit, -dir);
  return true;
}

bool PhysicsShape::SphereCast(const Vector3& origin, float r, const Vector3& dir, float maxDistance,
                              float& distance, Vector3& point, Vector3& normal) const {
  if (!(r > 0.f)) {
    if (!Raycast(origin, dir, maxDistance, distance, normal)) return false;
    point = origin + dir * distance;
    return true;
  }
  if (kind == Kind::Capsule) {
    // Growing the capsule by r lets a ray stand for the sphere's centre: radius 0.5 and r = 0.25
    // test a ray against 0.75.
    if (!RayCapsule(origin, dir, a, b, radius + r, maxDistance, distance)) return false;
    Vector3 c = origin + dir * distance;
    Vector3 q = ClosestOnSegment(c, a, b);
    normal = OutwardNormal(q, c, -dir);
    // Measured with the original radius, so the point lies on this shape and not on the grown one.
    point = q + normal * radius;
    return true;
  }
  // A box swept by a sphere: the box grown by r with rounded edges, which is the union of three
  // face-grown boxes and twelve edge capsules.
  Vector3 lo = ToLocal(*this, origin), ld = DirToLocal(*this, dir);
  if (SqDistanceToBox(lo, half) < r * r) return false;  // starts overlapping
  float best = kInf, t = 0.f;
  int ax = 0;
  float sign = 1.f;
  // Growing one side at a time keeps the corners open. Growing all three at once would report hits
  // near a corner that the sphere passes by.
  for (int i = 0; i < 3; ++i) {
    Vector3 grown = half;
    (i == 0 ? grown.x : (i == 1 ? grown.y : grown.z)) += r;
    if (RayLocalBox(lo, ld, grown, maxDistance, t, ax, sign)) best = std::min(best, t);
  }
  V3 h = Arr(half);
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    // Four edges along each axis; the capsules' round ends also cover the eight corners.
    for (int sj = -1; sj <= 1; sj += 2)
      for (int sk = -1; sk <= 1; sk += 2) {
        V3 e0{}, e1{};
        e0.v[i] = -h.v[i];
        e1.v[i] = h.v[i];
        e0.v[j] = e1.v[j] = static_cast<float>(sj) * h.v[j];
        e0.v[k] = e1.v[k] = static_cast<float>(sk) * h.v[k];
        Vector3 p0(e0.v[0], e0.v[1], e0.v[2]), p1(e1.v[0], e1.v[1], e1.v[2]);
        if (RayCapsule(lo, ld, p0, p1, r, maxDistance, t)) best = std::min(best, t);
      }
  }
  if (best == kInf || best > maxDistance + kDistanceSlack) return false;
  distance = best;
  Vector3 c = origin + dir * best;
  point = ClosestPoint(c);
  normal = OutwardNormal(point, c, -dir);
  return true;
}

// CapsuleBox wants the capsule first, so box against capsule is swapped and the normal turned back
// to point at the first shape.
ShapeContact Contact(const PhysicsShape& first, const PhysicsShape& second) {
  using Kind = PhysicsShape::Kind;
  if (first.kind == Kind::Capsule && second.kind == Kind::Capsule)
    return CapsuleCapsule(first, second);
  if (first.kind == Kind::Capsule) return CapsuleBox(first, second);
  if (second.kind == Kind::Capsule) {
    ShapeContact c = CapsuleBox(second, first);
    c.normal = -c.normal;
    return c;
  }
  return BoxBox(first, second);
}
