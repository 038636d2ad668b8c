#pragma once
// Path queries and nearest-point sampling on the live World's navigation mesh. The mesh is baked
// from the loaded scenes at the first query or navigation step after a scene activates.
#include <vector>

#include "platform/math/vector3.h"

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A computed path: its corners from the start to the end, and whether it reaches the target.
class NavMeshPath {
 public:
  NavMeshPathStatus status() const { return m_status; }
  const std::vector<Vector3>& corners() const { return m_corners; }
  void ClearCorners();

 private:
  friend class NavMesh;
  friend class NavMeshWorld;
  friend class NavMeshAgent;
  // The corner at which an off-mesh link starts; the next corner is where it lands.
  bool StartsLink(std::size_t corner) const { return m_linkStarts[corner] != 0; }

  NavMeshPathStatus m_status = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> m_corners;
  std::vector<unsigned char> m_linkStarts;
};

struct NavMeshHit {
  Vector3 position = Vector3::positiveInfinity();
  float distance = 0.f;
  int mask = 0;  // the area bit of the polygon hit
  bool hit = false;
};

// The baked polygons as triangles (a fan per polygon), for drawing and for comparing bakes.
struct NavMeshTriangulation {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  std::vector<int> areas;  // one per triangle
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // True when a complete or partial path was found. A start off the mesh gives an invalid
  // path; a target off the mesh or out of reach gives a partial one that ends as near as it can.
  static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                            int areaMask, NavMeshPath& path);
  static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                            NavMeshPath& path) {
    return CalculatePath(sourcePosition, targetPosition, AllAreas, path);
  }
  // The point of the mesh nearest `sourcePosition`, if one lies within `maxDistance`.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask = AllAreas);
  // Empty when no mesh is baked.
  static NavMeshTriangulation CalculateTriangulation();
};
