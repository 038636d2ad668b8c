/*
 * Implements the rotation arithmetic by widening float components to double, working on the local
 * QuatD and Vec3D types, and narrowing once when the result is returned. The public functions are
 * mostly thin wrappers over local helpers: both look rotations end in FromBasis or FromToD, and
 * both slerps end in SlerpD. The clamped interpolations limit t and pass it to their unclamped
 * forms, while RotateTowards turns an angle into a t for SlerpUnclamped. No state is kept between
 * calls.
 */
#include "platform/math/quaternion.h"

#include <cmath>
#include <numbers>

#include "platform/math/mathf.h"

namespace {
// Working copy in double: rotations are composed and decomposed without float drift.
struct QuatD {
  double x, y, z, w;
};

QuatD ToD(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}

Quaternion ToF(const QuatD& q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
          static_cast<float>(q.w)};
}

// Hamilton product. Order matters: b's rotation acts first, then a's. The result is not
// renormalized, so its length is the product of both lengths.
QuatD Mul(const QuatD& a, const QuatD& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double DotD(const QuatD& a, const QuatD& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

QuatD NormalizeD(const QuatD& q) {
  const double n = std::sqrt(DotD(q, q));
  // A near-zero length holds no orientation and dividing by it would blow up, so identity stands
  // in.
  if (n < 1e-12) return {0.0, 0.0, 0.0, 1.0};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

constexpr double kDeg2Rad = std::numbers::pi / 180.0;
constexpr double kRad2Deg = 180.0 / std::numbers::pi;

struct Vec3D {
  double x, y, z;
};

Vec3D ToD(const Vector3& v) {
  return {v.x, v.y, v.z};
}
double Dot(const Vec3D& a, const Vec3D& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3D Cross(const Vec3D& a, const Vec3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec3D& v) {
  return std::sqrt(Dot(v, v));
}
Vec3D Scaled(const Vec3D& v, double k) {
  return {v.x * k, v.y * k, v.z * k};
}

// Degrees into [0, 360); a value that rounds to 360 as a float is 0.
float WrapDegrees(double degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line. A
  // tiny negative such as -1e-10 becomes just under 360, which rounds to 360 as a float and is
  // then folded to 0.
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  const float f = static_cast<float>(d);
  return (f >= 360.f || f == 0.f) ? 0.f : f;  // also turns -0 into 0
}

// Rotation whose columns are the given orthonormal right, up and forward axes.
QuatD FromBasis(const Vec3D& r, const Vec3D& u, const Vec3D& f) {
  const double m00 = r.x, m01 = u.x, m02 = f.x;
  const double m10 = r.y, m11 = u.y, m12 = f.y;
  const double m20 = r.z, m21 = u.z, m22 = f.z;
  const double trace = m00 + m11 + m22;
  QuatD q;
  // Each branch divides by a component known to be large, which keeps the division stable. Here s
  // is 4w: for identity the trace is 3, s is 4 and w is 1.
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
  } else if (m00 > m11 && m00 > m22) {
    // With a trace of zero or less, the largest diagonal entry picks the component to solve first.
    // Half a turn about y has the diagonal -1, 1, -1, so the next branch runs with s = 4 and y =
    // 1.
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
  }
  return NormalizeD(q);
}

QuatD FromToD(Vec3D from, Vec3D to) {
  const double lf = Length(from);
  const double lt = Length(to);
  if (lf < 1e-12 || lt < 1e-12) return {0.0, 0.0, 0.0, 1.0};
  from = Scaled(from, 1.0 / lf);
  to = Scaled(to, 1.0 / lt);
  const double d = Dot(from, to);
  if (1.0 + d < 1e-12) {
    // Opposite: half a turn about any axis perpendicular to `from`.
    Vec3D axis = Cross(from, {1.0, 0.0, 0.0});
    // A `from` along x has no cross product with x, so y is tried instead; it cannot be parallel
    // to both.
    if (Length(axis) < 1e-6) axis = Cross(from, {0.0, 1.0, 0.0});
    axis = Scaled(axis, 1.0 / Length(axis));
    return {axis.x, axis.y, axis.z, 0.0};
  }
  const Vec3D c = Cross(from, to);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
  // quaternion up to scale. At 90 degrees both are 1, and normalizing gives 0.7071 each, the sine
  // and cosine of 45.
  return NormalizeD({c.x, c.y, c.z, 1.0 + d});
}

QuatD SlerpD(const QuatD& a, QuatD b, double t) {
  double cosTheta = DotD(a, b);
  // b and -b are the same orientation, and a negative dot means the path to b is the long one.
  // Flipping b takes the shorter arc.
  if (cosTheta < 0.0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  double wa = 1.0 - t;
  double wb = t;
  // Near a dot of 1 the sine approaches zero and the division loses precision, so the linear
  // weights stay in use. The cutoff is a rotation of about 3.6 degrees.
  if (cosTheta < 0.9995) {
    const double theta = std::acos(cosTheta);
    const double s = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return NormalizeD(
      {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}
}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // Quaternions carry half the rotation angle, so 90 degrees enters the sine and cosine as 45.
  const double hx = x * kDeg2Rad * 0.5;
  const double hy = y * kDeg2Rad * 0.5;
  const double hz = z * kDeg2Rad * 0.5;
  const QuatD qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
  const QuatD qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
  const QuatD qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
  // Roll first, then pitch, then yaw.
  return ToF(Mul(qy, Mul(qx, qz)));
}

Vector3 Quaternion::eulerAngles() const {
  const QuatD q = NormalizeD(ToD(*this));
  // Entries of the rotation matrix Ry * Rx * Rz that the decomposition needs.
  const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
  const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
  const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
  const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
  const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
  const double m20 = 2.0 * (q.x * q.z - q.w * q.y);
  const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

  // In this matrix m12 is -sin(x), while m10 and m11 are sin(z) and cos(z) scaled by cos(x), and
  // m02 and m22 are the same for y. As cosX is not negative, atan2 cancels the scale without
  // changing the quadrant.
  const double sinX = -m12;
  const double cosX = std::sqrt(m10 * m10 + m11 * m11);  // >= 0: x is kept within +-90
  double ex, ey, ez;
  if (cosX < 1e-6) {
    // Looking straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
    ex = sinX > 0.0 ? 90.0 : -90.0;
    // m02 and m22 vanish at the poles, so yaw is read from the first column. Euler(90, 30, 10)
    // reads back as about (90, 20, 0).
    ey = std::atan2(-m20, m00) * kRad2Deg;
    ez = 0.0;
  } else {
    ex = std::atan2(sinX, cosX) * kRad2Deg;
    ey = std::atan2(m02, m22) * kRad2Deg;
    ez = std::atan2(m10, m11) * kRad2Deg;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::normalized() const {
  return ToF(NormalizeD(ToD(*this)));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const QuatD d = ToD(q);
  const double n = DotD(d, d);
  // Dividing the conjugate by the squared length also inverts quaternions that are not unit
  // length. The cutoff is the square of the one in NormalizeD.
  if (n < 1e-24) return identity();
  return ToF({-d.x / n, -d.y / n, -d.z / n, d.w / n});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value makes q and -q count as equal and keeps the result within 180 degrees. The
  // cap stops rounding from pushing acos out of its domain.
  const double dot = std::fmin(std::fabs(DotD(ToD(a), ToD(b))), 1.0);
  // Differences below about 0.16 degrees count as none; RotateTowards relies on this zero to
  // finish.
  if (dot > 0.999999) return 0.f;
  return static_cast<float>(std::acos(dot) * 2.0 * kRad2Deg);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const Vec3D a = ToD(axis);
  const double len = Length(a);
  if (len < 1e-9) return identity();
  const double half = angle * kDeg2Rad * 0.5;
  // Dividing by len here normalizes the axis in the same step, so callers may pass one of any
  // usable length.
  const double s = std::sin(half) / len;
  return ToF({a.x * s, a.y * s, a.z * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const QuatD q = NormalizeD(ToD(*this));
  const double w = std::fmax(-1.0, std::fmin(1.0, q.w));
  const double s = std::sqrt(1.0 - w * w);
  // A negative w gives more than 180 degrees: -0.5 yields 240.
  angle = static_cast<float>(2.0 * std::acos(w) * kRad2Deg);
  if (s < 1e-9) {
    axis = Vector3::right();
    return;
  }
  axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  Vec3D f = ToD(forward);
  const double lf = Length(f);
  if (lf <= 1e-5) return identity();
  f = Scaled(f, 1.0 / lf);
  Vec3D r = Cross(ToD(upwards), f);
  const double lu = Length(ToD(upwards));
  const double lr = Length(r);
  // lr is lu times the sine of the angle between the two vectors, so scaling the limit by lu tests
  // the angle alone, whatever the length of `upwards`.
  if (lu < 1e-12 || lr < 1e-6 * lu) {
    // No usable up: turn +Z onto forward the shortest way (pitch only for the world up).
    return ToF(FromToD({0.0, 0.0, 1.0}, f));
  }
  r = Scaled(r, 1.0 / lr);
  // f and r are perpendicular unit vectors, so this up is unit length already. It replaces
  // `upwards`, which may lean.
  const Vec3D u = Cross(f, r);
  return ToF(FromBasis(r, u, f));
}

Quaternion Quaternion::LookRotationYaw(const Vector3& from, const Vector3& to,
                                       const Quaternion& fallback) {
  const Vector3 flat(to.x - from.x, 0.f, to.z - from.z);
  // normalized() turns lengths of 1e-5 or less into zero, so a tiny horizontal offset also keeps
  // the fallback.
  if (flat.normalized() == Vector3::zero()) return fallback;
  return LookRotation(flat, Vector3::up());
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  return ToF(FromToD(ToD(from), ToD(to)));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // SlerpD takes the acos of the dot product, which is the angle only for unit inputs.
  return ToF(SlerpD(NormalizeD(ToD(a)), NormalizeD(ToD(b)), t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const QuatD qa = ToD(a);
  QuatD qb = ToD(b);
  // Same sign flip as in SlerpD, to stay on the shorter arc.
  if (DotD(qa, qb) < 0.0) qb = {-qb.x, -qb.y, -qb.z, -qb.w};
  const double wa = 1.0 - t;
  const double wb = t;
  return ToF(NormalizeD({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                         qa.w * wa + qb.w * wb}));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Returning here also avoids a division by zero below. Otherwise the step becomes a fraction: 30
  // degrees out of 90 gives t = 1/3, and the cap at 1 prevents overshoot.
  if (angle == 0.f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.f, maxDegreesDelta / angle));
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return ToF(Mul(ToD(a), ToD(b)));
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v + 2w (u x v) + 2 u x (u x v), with u the vector part.
  const Vec3D u{q.x, q.y, q.z};
  const Vec3D p = ToD(v);
  const Vec3D t = Scaled(Cross(u, p), 2.0);
  const Vec3D c = Cross(u, t);
  return {static_cast<float>(p.x + q.w * t.x + c.x), static_cast<float>(p.y + q.w * t.y + c.y),
          static_cast<float>(p.z + q.w * t.z + c.z)};
}
