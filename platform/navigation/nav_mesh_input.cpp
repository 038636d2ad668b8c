/*
 * Turns scene objects into plain baking input. GatherNavMeshInput walks the world once: colliders
 * become triangles and a solid footprint, links become pairs of points, and one settings component
 * is applied after the walk. Shapes go through AddSurface, whose triangles all end in AddTriangle,
 * where winding is settled and slivers are dropped; AddShape then reads back the vertices just
 * added. A bad value is reported as a content error and the gathering goes on without it.
 */
#include "platform/navigation/nav_mesh_input.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/content/content_errors.h"
#include "platform/content/content_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/math/format.h"
#include "platform/navigation/off_mesh_link.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace {

// Rings from pole to equator on each cap of a sphere or capsule, and points around each ring.
constexpr int kCapRings = 4;
constexpr int kSegments = 12;
// A surface smaller than this, or a radius shorter, has nothing an agent could stand on.
constexpr float kMinArea = 1e-6f;
constexpr float kMinRadius = 1e-4f;

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  const Vector3 ab = b - a;
  const float lengthSq = ab.sqrMagnitude();
  if (lengthSq <= 0.f) return a;
  const float t = std::clamp(Vector3::Dot(p - a, ab) / lengthSq, 0.f, 1.f);
  return a + ab * t;
}

// Twice the signed area of the triangle in the xz plane, height ignored: o (0, 0), a (1, 0), b (1,
// 1) gives 1, b (1, -1) gives -1, and points in line give 0.
float Turn(const Vector3& o, const Vector3& a, const Vector3& b) {
  return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// The convex hull of the points seen from above (monotone chain).
std::vector<Vector3> Footprint(std::vector<Vector3> points) {
  if (points.size() < 3) return {};
  std::sort(points.begin(), points.end(), [](const Vector3& a, const Vector3& b) {
    return a.x < b.x || (a.x == b.x && a.z < b.z);
  });
  std::vector<Vector3> hull(2 * points.size());
  std::size_t k = 0;
  // Lower half of the hull. Dropping at <= 0 also removes points in line and the doubles that
  // upper and lower corners of a solid make once height is ignored.
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0.f) --k;
    hull[k++] = points[i];
  }
  // The way back starts at the last point but one, since the last is already in. `lower` is fixed
  // before anything is added, so this pass cannot pop the finished half.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0.f) --k;
    hull[k++] = points[i];
  }
  // The way back ends on the first point again, so that copy goes. Points all in one line come out
  // as two, which AddShape turns away.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

std::string SceneFileLabel(const GameObject& go) {
  const Scene* scene = go.scene();
  const std::string name = scene ? scene->name : std::string();
  if (ContentLoader* loader = ContentLoader::Existing()) {
    const auto names = loader->SceneNames();
    if (std::find(names.begin(), names.end(), name) != names.end())
      return ContentDisplayPath(std::filesystem::path("scenes") / (name + ".json"));
  }
  return "scene \"" + name + "\"";
}

std::string ObjectLabel(const GameObject& go) {
  return SceneFileLabel(go) + ": object \"" + go.name + "\", ";
}

int ZeroCount(const Vector3& v) {
  return (std::abs(v.x) <= kMinRadius) + (std::abs(v.y) <= kMinRadius) +
         (std::abs(v.z) <= kMinRadius);
}

// A box is measured by half sides: 0.5 each gives 8 * 0.75 = 6. A plate with one zero side still
// has area and stays. A capsule is measured without its band, which is enough for the threshold.
float SurfaceArea(const PhysicsShape& s) {
  if (s.kind == PhysicsShape::Kind::Box)
    return 8.f * (s.half.x * s.half.y + s.half.y * s.half.z + s.half.z * s.half.x);
  return s.radius <= kMinRadius ? 0.f : 4.f * std::numbers::pi_v<float> * s.radius * s.radius;
}

// The key whose value made the collider flat as a line or a point: its own size, or the scale.
std::string ZeroAreaKey(const Collider& collider) {
  // Two flat sides in the authored size already leave a line or a point; with fewer, the scale is
  // blamed.
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider))
    return ZeroCount(box->size) >= 2 ? ContentLabel(collider) + "field \"size\""
                                     : ObjectLabel(collider.gameObject()) + "key \"scale\"";
  float radius = 1.f;
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) radius = sphere->radius;
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
    radius = capsule->radius;
  return radius <= kMinRadius ? ContentLabel(collider) + "field \"radius\""
                              : ObjectLabel(collider.gameObject()) + "key \"scale\"";
}

void AddCollider(NavMeshInput& input, const Collider& collider) {
  const PhysicsShape shape = collider.WorldShape();
  // Written as a negated test so that a NaN area is refused as well.
  if (!(SurfaceArea(shape) > kMinArea)) {
    ReportContentError(ZeroAreaKey(collider) +
                       ": zero-area geometry is left out of the navigation mesh");
    return;
  }
  input.AddShape(shape);
}

void AddLink(NavMeshInput& input, OffMeshLink& link) {
  const Transform* start = link.startTransform.get();
  const Transform* end = link.endTransform.get();
  if (!start || !end) {
    ReportContentError(ContentLabel(link) + "field \"" +
                       (start ? "endTransform" : "startTransform") +
                       "\": not set; the link is left out of the navigation mesh");
    return;
  }
  input.links.push_back({start->position(), end->position(), link.biDirectional, Ref(&link)});
}

// One bad value discards the whole set, since `input.settings` is only replaced when nothing was
// reported. The source is recorded either way, so a later grid error can still name the component.
void UseSettings(NavMeshInput& input, NavMeshSettings& component) {
  const NavMeshBuildSettings values = component.Values();
  const auto problems = values.Validate();
  for (const auto& problem : problems)
    ReportContentError(ContentLabel(component) + "field \"" + problem.field + "\": " + problem.why +
                       "; the navigation mesh is baked with the default settings");
  if (problems.empty()) input.settings = values;
  input.settingsSource = Ref(&component);
}

}  // namespace

std::string PointText(const Vector3& p) {
  return "(" + FormatFloat(p.x) + ", " + FormatFloat(p.y) + ", " + FormatFloat(p.z) + ")";
}

std::string ContentLabel(const Component& component) {
  return ObjectLabel(component.gameObject()) + "component " + TypeNameOf(component) + ", ";
}

void NavMeshInput::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                               const Vector3& outward) {
  const Vector3 normal = Vector3::Cross(b - a, c - a);
  if (normal.sqrMagnitude() <= 1e-12f) return;  // a sliver has no surface to walk on
  // With a (0, 0, 0), b (1, 0, 0), c (0, 0, 1) the normal is (0, -1, 0); if outward is up, b and c
  // change places and the triangle faces up.
  const bool flip = Vector3::Dot(normal, outward) < 0.f;
  const int first = static_cast<int>(vertices.size() / 3);
  for (const Vector3* v : {&a, flip ? &c : &b, flip ? &b : &c}) {
    vertices.push_back(v->x);
    vertices.push_back(v->y);
    vertices.push_back(v->z);
  }
  triangles.push_back(first);
  triangles.push_back(first + 1);
  triangles.push_back(first + 2);
}

void NavMeshInput::AddShape(const PhysicsShape& s) {
  // Marks where this shape's vertices begin, so the footprint does not take in earlier shapes.
  const std::size_t firstFloat = vertices.size();
  AddSurface(s);
  std::vector<Vector3> points;
  NavMeshSolid solid;
  solid.bottom = std::numeric_limits<float>::infinity();
  solid.top = -solid.bottom;
  for (std::size_t i = firstFloat; i < vertices.size(); i += 3) {
    points.push_back({vertices[i], vertices[i + 1], vertices[i + 2]});
    solid.bottom = std::min(solid.bottom, vertices[i + 1]);
    solid.top = std::max(solid.top, vertices[i + 1]);
  }
  const std::vector<Vector3> hull = Footprint(std::move(points));
  // An upright plate seen from above is a line: its triangles stay, but it encloses no floor and
  // adds no solid.
  if (hull.size() < 3) return;
  for (const Vector3& p : hull) {
    solid.outline.push_back(p.x);
    solid.outline.push_back(0.f);
    solid.outline.push_back(p.z);
  }
  solids.push_back(std::move(solid));
}

void NavMeshInput::AddSurface(const PhysicsShape& s) {
  if (s.kind == PhysicsShape::Kind::Box) {
    // Axis i faces outwards while j and k span the face: i = 2 gives j = 0, k = 1. One corner
    // order serves both sides because AddTriangle turns the winding.
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3;
      const int k = (i + 2) % 3;
      const Vector3 du = s.axis[j] * s.half[j];
      const Vector3 dv = s.axis[k] * s.half[k];
      for (float side : {1.f, -1.f}) {
        const Vector3 normal = s.axis[i] * side;
        const Vector3 c = s.center + normal * s.half[i];
        AddTriangle(c - du - dv, c + du - dv, c + du + dv, normal);
        AddTriangle(c - du - dv, c + du + dv, c - du + dv, normal);
      }
    }
    return;
  }
  // A capsule: a cap around `b`, a band, a cap around `a`; a sphere has a band of no height.
  const Vector3 along = s.b - s.a;
  const Vector3 d = along.sqrMagnitude() > 0.f ? along.normalized() : Vector3::up();
  // The helper must not be near parallel to d, or the cross product would vanish and leave u
  // without a direction.
  const Vector3 helper = std::abs(d.y) < 0.9f ? Vector3::up() : Vector3::right();
  const Vector3 u = Vector3::Cross(d, helper).normalized();
  const Vector3 v = Vector3::Cross(d, u);
  constexpr int kRings = 2 * (kCapRings + 1);
  Vector3 ring[kRings][kSegments];
  for (int r = 0; r < kRings; ++r) {
    const bool top = r <= kCapRings;
    // Rows 4 and 5 both get step 4, a 90 degree angle, one around b and one around a; row 9 gets
    // step 8, the far pole at 180.
    const int step = top ? r : r - 1;  // both caps reach the equator
    const float theta = std::numbers::pi_v<float> * 0.5f * static_cast<float>(step) / kCapRings;
    const Vector3 center = top ? s.b : s.a;
    for (int k = 0; k < kSegments; ++k) {
      const float phi = 2.f * std::numbers::pi_v<float> * static_cast<float>(k) / kSegments;
      const Vector3 around = (u * std::cos(phi) + v * std::sin(phi)) * std::sin(theta);
      ring[r][k] = center + (d * std::cos(theta) + around) * s.radius;
    }
  }
  // Neighbouring rows are joined by quads split in two. At the poles one side of the quad shrinks
  // to a point, and a sphere's two equator rows coincide; AddTriangle drops the resulting slivers.
  for (int r = 0; r + 1 < kRings; ++r) {
    for (int k = 0; k < kSegments; ++k) {
      const int next = (k + 1) % kSegments;
      const Vector3& p0 = ring[r][k];
      const Vector3& p1 = ring[r][next];
      const Vector3& p2 = ring[r + 1][next];
      const Vector3& p3 = ring[r + 1][k];
      const Vector3 mid = (p0 + p1 + p2 + p3) * 0.25f;
      // Measured from the nearest point of the axis, so the band faces sideways and the caps face
      // away from their own centres.
      const Vector3 outward = mid - ClosestOnSegment(s.a, s.b, mid);
      AddTriangle(p0, p1, p2, outward);
      AddTriangle(p0, p2, p3, outward);
    }
  }
}

NavMeshInput GatherNavMeshInput(World& world) {
  NavMeshInput input;
  NavMeshSettings* settings = nullptr;
  world.ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (const auto& owned : go.components()) {
      Component* c = owned.get();
      if (!c || !c->IsAlive()) continue;
      if (auto* collider = dynamic_cast<Collider*>(c)) {
        if (collider->navigationStatic && collider->enabled() && !collider->isTrigger)
          AddCollider(input, *collider);
      } else if (auto* link = dynamic_cast<OffMeshLink*>(c)) {
        if (link->enabled()) AddLink(input, *link);
      } else if (auto* found = dynamic_cast<NavMeshSettings*>(c)) {
        // Visiting order decides which component wins. Values are only checked after the walk, so
        // settings that lose are not reported.
        if (!settings && found->enabled()) settings = found;
      }
    }
  });
  if (settings) UseSettings(input, *settings);
  return input;
}
