#pragma once
// The World's navigation mesh: baked again whenever the set of loaded scenes has changed (a
// single load rebakes, an additive one adds its geometry), at the navigation step of the frame a
// scene activates or at an earlier query; one Detour query object for every path and sampling
// request; and the agents it moves at the navigation step of each frame. Navigation content
// (marked colliders, settings, links, agents) makes it exist.
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_bake.h"

class NavMeshAgent;

class NavMeshWorld : public WorldServiceOf<NavMeshWorld> {
 public:
  using PolyRef = std::uint32_t;  // Detour's 32-bit polygon reference; 0 is none

  explicit NavMeshWorld(World& world);
  ~NavMeshWorld() override;

  // Bakes when the loaded scenes are not the ones the mesh was baked from.
  void EnsureBaked();
  // Bakes the loaded scenes now.
  void Bake();
  bool HasMesh() const { return m_query != nullptr; }
  // Counts bakes, so holders of polygon references know when theirs went stale.
  int Version() const { return m_version; }
  const NavMeshBuildSettings& Settings() const { return m_settings; }
  // How far from the mesh a point may lie and still count as on it: the agent's radius across,
  // its height up and down.
  Vector3 PlacementExtents() const;

  // The polygon nearest `point` within `halfExtents`, and the point of it nearest `point`.
  bool Locate(const Vector3& point, const Vector3& halfExtents, int areaMask, PolyRef& ref,
              Vector3& onMesh);
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
  bool CalculatePathFrom(PolyRef startRef, const Vector3& start, const Vector3& target,
                         int areaMask, NavMeshPath& path);
  bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  // As far toward `to` as the surface allows from `from` on polygon `ref` (updated), at the
  // surface's height.
  Vector3 MoveAlongSurface(PolyRef& ref, const Vector3& from, const Vector3& to, int areaMask);
  NavMeshTriangulation Triangulation() const;

  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);

 private:
  static constexpr int kMaxPathPolys = 256;
  static constexpr int kMaxCorners = 128;

  // The navigation step: a bake when the scenes changed, then every enabled agent moves.
  void StepAgents();
  // The half extents of a search box around `point` that takes in the whole mesh; false when
  // the point is not finite or too far from the mesh to search from.
  bool Reach(const Vector3& point, Vector3& reach) const;
  void ReadSceneKey(std::vector<int>& key) const;
  // Links whose ends Detour could not attach to polygons are reported and dropped.
  static std::vector<NavMeshLinkInput> AttachedLinks(const dtNavMesh& mesh,
                                                     const std::vector<NavMeshLinkInput>& links);

  World& m_world;
  NavMeshBuildSettings m_settings;
  DetourMesh m_mesh;
  DetourQuery m_query;
  int m_version = 0;
  bool m_baked = false;
  std::vector<int> m_bakedKey;
  std::vector<int> m_keyScratch;
  std::vector<Ref<NavMeshAgent>> m_agents;
  PolyRef m_polys[kMaxPathPolys] = {};
  float m_straight[kMaxCorners * 3] = {};
  unsigned char m_straightFlags[kMaxCorners] = {};
};
