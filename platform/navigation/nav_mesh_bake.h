#pragma once
// Baking: Recast turns the gathered triangles into walkable polygons, Detour packs them with the
// links into a mesh that answers queries. The same input always gives the same mesh.
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/nav_mesh_input.h"

class dtNavMesh;
class dtNavMeshQuery;
struct rcPolyMesh;
struct rcPolyMeshDetail;

// Each library object is freed by the library's own function.
struct DetourMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
struct DetourQueryDeleter {
  void operator()(dtNavMeshQuery* query) const;
};
struct RecastPolyMeshDeleter {
  void operator()(rcPolyMesh* mesh) const;
};
struct RecastDetailMeshDeleter {
  void operator()(rcPolyMeshDetail* mesh) const;
};
using DetourMesh = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;
using DetourQuery = std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter>;

// Poly flags are one bit per area; every baked polygon and link is area 0, walkable.
constexpr unsigned short kWalkableFlag = 1;

class NavMeshBaker {
 public:
  // A voxel grid wider than this on either side is refused: its memory grows with the square.
  static constexpr int kMaxGridSide = 4096;

  // Runs the Recast stages; `error()` says why when no polygons came out of it.
  explicit NavMeshBaker(const NavMeshInput& input);
  ~NavMeshBaker();
  NavMeshBaker(const NavMeshBaker&) = delete;
  NavMeshBaker& operator=(const NavMeshBaker&) = delete;

  bool HasPolygons() const;
  // The failure, empty when it worked or when there was simply nothing walkable.
  const std::string& error() const { return m_error; }
  // The grid was too fine for the geometry (`error()` says how large it was).
  bool gridTooLarge() const { return m_gridTooLarge; }

  // The Detour mesh of the polygons with `links`; null (with `error()` set) when Detour refuses.
  DetourMesh CreateMesh(const std::vector<NavMeshLinkInput>& links);

 private:
  void Run(const NavMeshInput& input);

  NavMeshBuildSettings m_settings;
  std::unique_ptr<rcPolyMesh, RecastPolyMeshDeleter> m_polyMesh;
  std::unique_ptr<rcPolyMeshDetail, RecastDetailMeshDeleter> m_detailMesh;
  std::string m_error;
  bool m_gridTooLarge = false;
};
