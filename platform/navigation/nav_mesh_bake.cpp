/*
 * Turns collision triangles into a Detour navigation mesh in two stages. Construction runs the
 * Recast pipeline: voxelise, filter, cut out solids, shrink by the agent's radius, split into
 * regions, trace outlines, then build polygons and their height detail. CreateMesh packs the kept
 * polygons together with a list of off-mesh links, so other links need no new voxelising. A failed
 * Recast stage leaves an error text and no polygons, and CreateMesh then returns null.
 */
#include "platform/navigation/nav_mesh_bake.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

// NavMeshAgent holds its polygon in a std::uint32_t; Detour built with 64-bit references would not
// fit.
static_assert(sizeof(dtPolyRef) == 4, "the mesh is built for 32-bit polygon references");

// Recast and Detour allocate through their own hooks, so their objects must go back to the
// matching free function, not to delete.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}
void DetourQueryDeleter::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}
void RecastPolyMeshDeleter::operator()(rcPolyMesh* mesh) const {
  rcFreePolyMesh(mesh);
}
void RecastDetailMeshDeleter::operator()(rcPolyMeshDetail* mesh) const {
  rcFreePolyMeshDetail(mesh);
}

namespace {

// These own the intermediate results, so that each early return from a failed stage frees them.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
struct CompactHeightfieldDeleter {
  void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
};
struct ContourSetDeleter {
  void operator()(rcContourSet* c) const { rcFreeContourSet(c); }
};
struct DetourDataDeleter {
  void operator()(unsigned char* data) const { dtFree(data); }
};

// Keeps the first error Recast reports; timers stay off.
class BakeContext : public rcContext {
 public:
  // The base's true switches on logging as well as timers, and without logging doLog would not be
  // reached.
  BakeContext() : rcContext(true) { enableTimer(false); }
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, len);
  }
};

// Region sizes in cells: smaller islands are dropped, small regions merged into neighbours.
constexpr int kMinRegionSide = 8;
constexpr int kMergeRegionSide = 20;
// In world units; MakeConfig converts it to cells.
constexpr float kMaxEdgeLength = 12.f;
// In cells: how far a simplified outline may stray from the traced one.
constexpr float kMaxSimplificationError = 1.3f;
// Six is also the most that Detour accepts per polygon.
constexpr int kVertsPerPoly = 6;
constexpr float kDetailSampleCells = 6.f;

rcConfig MakeConfig(const NavMeshBuildSettings& s, const std::vector<float>& vertices) {
  rcConfig config;
  std::memset(&config, 0, sizeof(config));
  config.cs = s.cellSize;
  config.ch = s.cellHeight();
  config.walkableSlopeAngle = s.agentSlope;
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(s.agentClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / config.cs);
  config.maxSimplificationError = kMaxSimplificationError;
  // Recast wants areas, hence the squares: 64 cells to keep an island, 400 as the merge limit.
  config.minRegionArea = kMinRegionSide * kMinRegionSide;
  config.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
  config.maxVertsPerPoly = kVertsPerPoly;
  config.detailSampleDist = config.cs * kDetailSampleCells;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  return config;
}

}  // namespace

NavMeshBaker::~NavMeshBaker() = default;

// Empty input is not an error: nothing runs, and HasPolygons() is false.
NavMeshBaker::NavMeshBaker(const NavMeshInput& input) : m_settings(input.settings) {
  if (!input.triangles.empty()) Run(input);
}

void NavMeshBaker::Run(const NavMeshInput& input) {
  const rcConfig config = MakeConfig(m_settings, input.vertices);
  // Checked before anything is allocated, since the grid's memory grows with width times height.
  if (config.width > kMaxGridSide || config.height > kMaxGridSide) {
    m_gridTooLarge = true;
    m_error = "the geometry spans " + std::to_string(config.width) + " x " +
              std::to_string(config.height) + " cells (at most " + std::to_string(kMaxGridSide) +
              " a side)";
    return;
  }
  BakeContext ctx;
  const int vertexCount = static_cast<int>(input.vertices.size() / 3);
  const int triangleCount = input.triangleCount();
  // Drops half-built meshes as well, so that HasPolygons() is false after any failed stage.
  auto fail = [&](const char* stage) {
    m_error = std::string(stage) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError);
    m_polyMesh.reset();
    m_detailMesh.reset();
  };

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, config.width, config.height, config.bmin,
                                     config.bmax, config.cs, config.ch))
    return fail("the voxel grid could not be made");
  // Starts as all unwalkable; the marking below raises only triangles within the slope limit.
  // Steeper ones are still voxelised, as obstacles.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&ctx, config.walkableSlopeAngle, input.vertices.data(), vertexCount,
                          input.triangles.data(), triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, input.vertices.data(), vertexCount, input.triangles.data(),
                            areas.data(), triangleCount, *solid, config.walkableClimb))
    return fail("the triangles could not be voxelised");
  // This filter makes low obstacles such as kerbs walkable and must run before the ledge filter,
  // whose effect it would otherwise override.
  rcFilterLowHangingWalkableObstacles(&ctx, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, config.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> compact(
      rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, config.walkableHeight, config.walkableClimb,
                                             *solid, *compact))
    return fail("the walkable voxels could not be compacted");
  // The compact form replaces it, so its memory is freed before the later stages.
  solid.reset();
  // Below a collider's top, inside its footprint, is inside the collider. A voxel short of the
  // top, so standing on it stays possible.
  for (const NavMeshSolid& inside : input.solids) {
    const float top = inside.top - config.ch;
    // A solid no thicker than one voxel has nothing left to cut: bottom 0 and top 0.1 with ch =
    // 0.15 give a top of -0.05.
    if (top <= inside.bottom) continue;
    rcMarkConvexPolyArea(&ctx, inside.outline.data(), static_cast<int>(inside.outline.size() / 3),
                         inside.bottom, top, RC_NULL_AREA, *compact);
  }
  // After the solids are cut out, so the agent's radius is kept clear of them too.
  if (!rcErodeWalkableArea(&ctx, config.walkableRadius, *compact))
    return fail("the walkable area could not be shrunk by the agent radius");
  // The regions are grown from the distance field, so it must come first. The 0 is the border
  // size: the mesh is a single tile without neighbours.
  if (!rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, config.minRegionArea, config.mergeRegionArea))
    return fail("the walkable area could not be split into regions");

  std::unique_ptr<rcContourSet, ContourSetDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
    return fail("the region outlines could not be traced");
  m_polyMesh.reset(rcAllocPolyMesh());
  if (!m_polyMesh || !rcBuildPolyMesh(&ctx, *contours, config.maxVertsPerPoly, *m_polyMesh))
    return fail("the outlines could not be made into polygons");
  m_detailMesh.reset(rcAllocPolyMeshDetail());
  if (!m_detailMesh || !rcBuildPolyMeshDetail(&ctx, *m_polyMesh, *compact, config.detailSampleDist,
                                              config.detailSampleMaxError, *m_detailMesh))
    return fail("the polygon heights could not be sampled");
  // Recast leaves the flags at 0, which Detour's standard query filter rejects. The area and flag
  // match those CreateMesh gives to links.
  for (int i = 0; i < m_polyMesh->npolys; ++i) {
    m_polyMesh->areas[i] = 0;
    m_polyMesh->flags[i] = kWalkableFlag;
  }
}

// False with no input, after a failed stage, or when nothing in the geometry is walkable.
bool NavMeshBaker::HasPolygons() const {
  return m_polyMesh && m_polyMesh->npolys > 0;
}

DetourMesh NavMeshBaker::CreateMesh(const std::vector<NavMeshLinkInput>& links) {
  if (!HasPolygons()) return nullptr;
  // Parallel arrays with one entry per link, except linkVerts with six floats: start, then end.
  // Detour reads them through raw pointers, so they must outlive dtCreateNavMeshData.
  std::vector<float> linkVerts;
  std::vector<float> linkRadii;
  std::vector<unsigned short> linkFlags;
  std::vector<unsigned char> linkAreas;
  std::vector<unsigned char> linkDirs;
  std::vector<unsigned int> linkIds;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const NavMeshLinkInput& link = links[i];
    for (const Vector3* p : {&link.start, &link.end}) {
      linkVerts.push_back(p->x);
      linkVerts.push_back(p->y);
      linkVerts.push_back(p->z);
    }
    linkRadii.push_back(m_settings.agentRadius);
    linkFlags.push_back(kWalkableFlag);
    linkAreas.push_back(0);
    // 0 allows crossing from start to end only.
    linkDirs.push_back(link.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
    // The index into `links`, which leads from a connection back to its link.
    linkIds.push_back(static_cast<unsigned int>(i));
  }

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  const rcPolyMesh& pm = *m_polyMesh;
  const rcPolyMeshDetail& dm = *m_detailMesh;
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = dm.meshes;
  params.detailVerts = dm.verts;
  params.detailVertsCount = dm.nverts;
  params.detailTris = dm.tris;
  params.detailTriCount = dm.ntris;
  params.offMeshConVerts = linkVerts.data();
  params.offMeshConRad = linkRadii.data();
  params.offMeshConFlags = linkFlags.data();
  params.offMeshConAreas = linkAreas.data();
  params.offMeshConDir = linkDirs.data();
  params.offMeshConUserID = linkIds.data();
  params.offMeshConCount = static_cast<int>(links.size());
  // In world units, unlike the voxel counts in rcConfig.
  params.walkableHeight = m_settings.agentHeight;
  params.walkableRadius = m_settings.agentRadius;
  params.walkableClimb = m_settings.agentClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = pm.cs;
  params.ch = pm.ch;
  params.buildBvTree = true;

  unsigned char* raw = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &raw, &size)) {
    m_error = "Detour refused the polygons (too many vertices for one mesh?)";
    return nullptr;
  }
  std::unique_ptr<unsigned char, DetourDataDeleter> data(raw);
  DetourMesh mesh(dtAllocNavMesh());
  // DT_TILE_FREE_DATA makes the mesh the owner of the block, but only once init succeeds; until
  // then `data` frees it on failure.
  if (!mesh || dtStatusFailed(mesh->init(data.get(), size, DT_TILE_FREE_DATA))) {
    m_error = "Detour could not load the baked polygons";
    return nullptr;
  }
  data.release();  // the mesh frees it now
  return mesh;
}
