#pragma once
// What a navigation mesh is baked from: triangles of the static colliders marked for navigation,
// the hand-placed links and the settings, gathered from every loaded scene.
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/navigation/nav_mesh_settings.h"
#include "platform/physics/physics_shape.h"

class Component;
class OffMeshLink;
class World;

struct NavMeshLinkInput {
  Vector3 start;
  Vector3 end;
  bool biDirectional = true;
  Ref<OffMeshLink> link;
};

// The footprint of a collider and its height range: the floor inside a solid is not walkable,
// though Recast sees only surfaces.
struct NavMeshSolid {
  std::vector<float> outline;  // x, y, z per point of the convex footprint
  float bottom = 0.f;
  float top = 0.f;
};

struct NavMeshInput {
  NavMeshBuildSettings settings;
  Ref<NavMeshSettings> settingsSource;  // the component they came from, if any
  std::vector<float> vertices;          // x, y, z per vertex
  std::vector<int> triangles;           // three vertex indices each, wound so the outside faces up
  std::vector<NavMeshLinkInput> links;
  std::vector<NavMeshSolid> solids;

  // Boxes as their twelve triangles; spheres and capsules as a tessellated hull.
  void AddShape(const PhysicsShape& shape);
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward);
  // The triangles alone, without the solid footprint.
  void AddSurface(const PhysicsShape& shape);
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// Every active, enabled, solid collider with `navigationStatic` set, the first enabled settings
// component and every enabled link of the loaded scenes, in load order. Bad values are content
// errors; what they spoil is left out (settings fall back to the defaults).
NavMeshInput GatherNavMeshInput(World& world);

// How error lines name a component: "content/scenes/Yard.json: object "Wall", component
// BoxCollider, " for a scene file, "scene "Yard": ..." for a scene built in code.
std::string ContentLabel(const Component& component);

// "(1, 0, 2.5)" for log lines.
std::string PointText(const Vector3& p);
