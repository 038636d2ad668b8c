/*
 * Keeps a world's baked mesh and its query, answers path and placement questions from them, and
 * steps the agents in the navigation phase. EnsureBaked compares the loaded scenes with those of
 * the last bake and calls Bake when they differ; Locate, CalculatePathFrom and StepAgents pass
 * through it, while MoveAlongSurface and Triangulation use the mesh as it stands. Without a usable
 * mesh the query stays null and lookups fail. Path calls share member buffers, so they must not
 * overlap. The NavMesh functions forward to the current world.
 */
#include "platform/navigation/nav_mesh_world.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/content/content_errors.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/off_mesh_link.h"

namespace {

// Detour's search nodes: enough for a level of a few hundred polygons searched whole.
constexpr int kMaxSearchNodes = 2048;
constexpr int kMaxVisited = 16;

// Detour walks every tile cell a search box touches, so a box must stay near the mesh: points
// farther out than this are off it for every query.
constexpr float kSearchMargin = 1000.f;

// Reach needs this: NaN makes its comparisons false and would slip past the margin.
bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Reads x, y and z as one array, which the size assertion below backs. The pointer lasts only as
// long as the vector, so a temporary may be passed only within the same call.
const float* Raw(const Vector3& v) {
  return &v.x;
}

Vector3 FromRaw(const float* p) {
  return {p[0], p[1], p[2]};
}

dtQueryFilter MakeFilter(int areaMask) {
  dtQueryFilter filter;
  // Detour flags have 16 bits, so only the low half of the mask counts: -1 becomes 0xffff, while a
  // mask without bit 0 matches none of the baked polygons, which are all area 0.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

const dtMeshTile* OnlyTile(const dtNavMesh& mesh) {
  const dtMeshTile* tile = mesh.getTile(0);
  return tile && tile->header ? tile : nullptr;
}

// Detour gives a link one attachment per landed end: edge 0 at its start, edge 1 at its end.
bool EndAttached(const dtMeshTile& tile, const dtPoly& linkPoly, unsigned char edge) {
  for (unsigned int k = linkPoly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next)
    if (tile.links[k].edge == edge) return true;
  return false;
}

}  // namespace

static_assert(sizeof(Vector3) == 3 * sizeof(float), "vectors are passed to Detour as float[3]");
static_assert(std::is_same_v<NavMeshWorld::PolyRef, dtPolyRef>);

NavMeshWorld::NavMeshWorld(World& world) : m_world(world) {
  world.AddPhaseHook(FramePhase::Navigation, [this] { StepAgents(); });
}

NavMeshWorld::~NavMeshWorld() = default;

void NavMeshWorld::ReadSceneKey(std::vector<int>& key) const {
  key.clear();
  // Scene handles are the whole key: moving or adding objects within the same scenes does not
  // trigger a new bake.
  for (const auto& scene : m_world.Scenes()) key.push_back(scene->handle);
}

void NavMeshWorld::EnsureBaked() {
  ReadSceneKey(m_keyScratch);
  if (m_baked && m_keyScratch == m_bakedKey) return;
  Bake();
}

void NavMeshWorld::Bake() {
  // Key and flag are set before anything can fail, so a failed bake is not repeated, nor its
  // errors, on every query until the scenes change.
  ReadSceneKey(m_bakedKey);
  m_baked = true;
  ++m_version;
  // The query points into the mesh, so it goes first.
  m_query.reset();
  m_mesh.reset();
  NavMeshInput input = GatherNavMeshInput(m_world);
  m_settings = input.settings;
  if (input.triangles.empty()) return;

  NavMeshBaker baker(input);
  if (baker.gridTooLarge() && input.settingsSource) {
    ReportContentError(ContentLabel(*input.settingsSource) +
                       "field \"cellSize\": " + baker.error() + "; no navigation mesh is baked");
    return;
  }
  if (!baker.error().empty()) {
    Log::Error("Navigation mesh not baked: " + baker.error());
    return;
  }
  if (!baker.HasPolygons()) {
    Log::Warning("Navigation mesh: no walkable surface in " +
                 std::to_string(input.triangleCount()) + " triangles");
    return;
  }
  // The first mesh holds every link to learn which ends land. AttachedLinks only removes, so a
  // differing count means some failed: of 5 links with 1 off the mesh, 4 remain and the mesh is
  // built again from those.
  DetourMesh mesh = baker.CreateMesh(input.links);
  if (mesh && !input.links.empty()) {
    std::vector<NavMeshLinkInput> attached = AttachedLinks(*mesh, input.links);
    if (attached.size() != input.links.size()) {
      input.links = std::move(attached);
      mesh = baker.CreateMesh(input.links);
    }
  }
  if (!mesh) {
    Log::Error("Navigation mesh not baked: " + baker.error());
    return;
  }
  DetourQuery query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
    Log::Error("Navigation mesh not baked: the query could not be set up");
    return;
  }
  // Handed over only once everything worked. Moving the pointer leaves the mesh at its address, so
  // the query still refers to it.
  m_mesh = std::move(mesh);
  m_query = std::move(query);
  const dtMeshTile* tile = OnlyTile(*m_mesh);
  // Each off-mesh link takes up a polygon of its own: 40 with 3 links are 37 walkable ones.
  const int polygons = tile ? tile->header->polyCount - tile->header->offMeshConCount : 0;
  Log::Info("Navigation mesh baked: " + std::to_string(polygons) + " polygons, " +
            std::to_string(input.links.size()) + " off-mesh links");
}

std::vector<NavMeshLinkInput> NavMeshWorld::AttachedLinks(
    const dtNavMesh& mesh, const std::vector<NavMeshLinkInput>& links) {
  // A link Detour left out of the tile keeps both flags false and is reported by its start.
  // `userId` is read as the index into `links`.
  std::vector<bool> startOk(links.size(), false);
  std::vector<bool> endOk(links.size(), false);
  if (const dtMeshTile* tile = OnlyTile(mesh)) {
    for (int i = 0; i < tile->header->offMeshConCount; ++i) {
      const dtOffMeshConnection& con = tile->offMeshCons[i];
      if (con.userId >= links.size()) continue;
      const dtPoly& poly = tile->polys[con.poly];
      startOk[con.userId] = EndAttached(*tile, poly, 0);
      endOk[con.userId] = EndAttached(*tile, poly, 1);
    }
  }
  std::vector<NavMeshLinkInput> kept;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (startOk[i] && endOk[i]) {
      kept.push_back(links[i]);
      continue;
    }
    const bool startBad = !startOk[i];
    const Vector3& p = startBad ? links[i].start : links[i].end;
    const std::string label =
        links[i].link ? ContentLabel(*links[i].link) : std::string("off-mesh link, ");
    ReportContentError(label + "field \"" + (startBad ? "startTransform" : "endTransform") +
                       "\": the " + (startBad ? "start " : "end ") + PointText(p) +
                       " is not on the navigation mesh; the link is left out");
  }
  return kept;
}

bool NavMeshWorld::Reach(const Vector3& point, Vector3& reach) const {
  const dtMeshTile* tile = m_mesh ? OnlyTile(*m_mesh) : nullptr;
  if (!tile || !Finite(point)) return false;
  const float* lo = tile->header->bmin;
  const float* hi = tile->header->bmax;
  for (int i = 0; i < 3; ++i) {
    if (point[i] < lo[i] - kSearchMargin || point[i] > hi[i] + kSearchMargin) return false;
    // The distance to the farther side plus 1, so a box this large covers the whole mesh on the
    // axis: bounds 0 to 100 and a point at 30 give max(30, 70) + 1 = 71.
    reach[i] = std::max(point[i] - lo[i], hi[i] - point[i]) + 1.f;
  }
  return true;
}

Vector3 NavMeshWorld::PlacementExtents() const {
  return {m_settings.agentRadius, m_settings.agentHeight, m_settings.agentRadius};
}

bool NavMeshWorld::Locate(const Vector3& point, const Vector3& halfExtents, int areaMask,
                          PolyRef& ref, Vector3& onMesh) {
  EnsureBaked();
  ref = 0;
  Vector3 extents;
  if (!m_query || !Reach(point, extents)) return false;
  // Capping at the reach loses nothing, as that box already covers the mesh, and it keeps a huge
  // request from walking endless tile cells.
  for (int i = 0; i < 3; ++i) extents[i] = std::clamp(halfExtents[i], 0.f, extents[i]);
  const dtQueryFilter filter = MakeFilter(areaMask);
  float nearest[3];
  // Detour reports success with reference 0 when the box holds no polygon, so both are tested.
  if (dtStatusFailed(m_query->findNearestPoly(Raw(point), Raw(extents), &filter, &ref, nearest)) ||
      ref == 0)
    return false;
  onMesh = FromRaw(nearest);
  return true;
}

bool NavMeshWorld::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                                 NavMeshPath& path) {
  PolyRef startRef = 0;
  Vector3 start;
  if (!Locate(source, PlacementExtents(), areaMask, startRef, start)) {
    path.ClearCorners();
    path.m_status = NavMeshPathStatus::PathInvalid;
    return false;
  }
  // Locate has just brought the mesh up to date, so the check inside finds the same scenes and
  // `startRef` still belongs to the mesh.
  return CalculatePathFrom(startRef, start, target, areaMask, path);
}

bool NavMeshWorld::CalculatePathFrom(PolyRef startRef, const Vector3& start, const Vector3& target,
                                     int areaMask, NavMeshPath& path) {
  EnsureBaked();
  path.ClearCorners();
  path.m_status = NavMeshPathStatus::PathInvalid;
  Vector3 reach;
  if (!m_query || startRef == 0 || !Finite(start) || !Reach(target, reach)) return false;
  const dtQueryFilter filter = MakeFilter(areaMask);

  // A target off the mesh is replaced by the mesh point nearest to it, searched over the whole
  // mesh; the path to it can then only be partial.
  PolyRef endRef = 0;
  float end[3];
  bool targetOnMesh = true;
  if (dtStatusFailed(
          m_query->findNearestPoly(Raw(target), Raw(PlacementExtents()), &filter, &endRef, end)) ||
      endRef == 0) {
    targetOnMesh = false;
    if (dtStatusFailed(m_query->findNearestPoly(Raw(target), Raw(reach), &filter, &endRef, end)) ||
        endRef == 0)
      return false;
  }

  int polyCount = 0;
  const dtStatus found = m_query->findPath(startRef, endRef, Raw(start), end, &filter, m_polys,
                                           &polyCount, kMaxPathPolys);
  if (dtStatusFailed(found) || polyCount == 0) return false;
  const bool reached =
      m_polys[polyCount - 1] == endRef && !dtStatusDetail(found, DT_PARTIAL_RESULT);
  // The route stops short, so its end moves to the point of its last polygon nearest the goal.
  if (!reached) m_query->closestPointOnPoly(m_polys[polyCount - 1], end, end, nullptr);

  int cornerCount = 0;
  if (dtStatusFailed(m_query->findStraightPath(Raw(start), end, m_polys, polyCount, m_straight,
                                               m_straightFlags, nullptr, &cornerCount,
                                               kMaxCorners)) ||
      cornerCount == 0)
    return false;
  for (int i = 0; i < cornerCount; ++i) {
    path.m_corners.push_back(FromRaw(&m_straight[i * 3]));
    // One mark per corner keeps the two lists in step; 1 means an off-mesh link starts there.
    path.m_linkStarts.push_back((m_straightFlags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) ? 1 : 0);
  }
  // A target off the mesh counts as partial even when the polygon nearest to it was reached.
  // Partial paths also return true.
  path.m_status =
      reached && targetOnMesh ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

bool NavMeshWorld::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                  int areaMask) {
  hit = NavMeshHit{};
  hit.distance = std::numeric_limits<float>::infinity();
  if (!(maxDistance >= 0.f)) return false;
  PolyRef ref = 0;
  Vector3 nearest;
  if (!Locate(source, {maxDistance, maxDistance, maxDistance}, areaMask, ref, nearest))
    return false;
  const float distance = Vector3::Distance(source, nearest);
  // The search box reaches past the radius at its corners: with a limit of 1, a point off by 0.9
  // in x and z is about 1.27 away and is refused.
  if (distance > maxDistance) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  m_mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  hit.position = nearest;
  hit.distance = distance;
  hit.mask = 1 << poly->getArea();
  hit.hit = true;
  return true;
}

Vector3 NavMeshWorld::MoveAlongSurface(PolyRef& ref, const Vector3& from, const Vector3& to,
                                       int areaMask) {
  // Does not bake, since `ref` must belong to the mesh in place; a move that cannot be made
  // returns `from`.
  if (!m_query || ref == 0 || !Finite(from) || !Finite(to)) return from;
  const dtQueryFilter filter = MakeFilter(areaMask);
  float result[3];
  PolyRef visited[kMaxVisited];
  int visitedCount = 0;
  if (dtStatusFailed(m_query->moveAlongSurface(ref, Raw(from), Raw(to), &filter, result, visited,
                                               &visitedCount, kMaxVisited)))
    return from;
  // The last polygon visited goes back to the caller through `ref`, ready for the next move.
  if (visitedCount > 0) ref = visited[visitedCount - 1];
  float height = 0.f;
  // Detour does not put the slid point on the surface, so its height is looked up afterwards; if
  // that fails, the slid height stays.
  if (dtStatusSucceed(m_query->getPolyHeight(ref, result, &height))) result[1] = height;
  return FromRaw(result);
}

NavMeshTriangulation NavMeshWorld::Triangulation() const {
  NavMeshTriangulation out;
  if (!m_mesh) return out;
  const dtMeshTile* tile = OnlyTile(*m_mesh);
  if (!tile) return out;
  // Copied whole, link ends included, so that the polygons' indices stay valid unchanged.
  for (int i = 0; i < tile->header->vertCount; ++i)
    out.vertices.push_back(FromRaw(&tile->verts[i * 3]));
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
    // A fan around corner 0: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4), with one area
    // entry each.
    for (int k = 2; k < poly.vertCount; ++k) {
      out.indices.push_back(poly.verts[0]);
      out.indices.push_back(poly.verts[k - 1]);
      out.indices.push_back(poly.verts[k]);
      out.areas.push_back(poly.getArea());
    }
  }
  return out;
}

void NavMeshWorld::Add(NavMeshAgent& agent) {
  m_agents.emplace_back(&agent);
}

void NavMeshWorld::Remove(NavMeshAgent& agent) {
  std::erase_if(m_agents, [&](const Ref<NavMeshAgent>& r) { return r.Identity() == &agent; });
}

void NavMeshWorld::StepAgents() {
  EnsureBaked();
  const float dt = static_cast<float>(Time::deltaTime());
  // An index survives the list growing if a step adds an agent, which an iterator would not.
  for (std::size_t i = 0; i < m_agents.size(); ++i)
    if (NavMeshAgent* agent = m_agents[i].get()) agent->Step(*this, dt);
}

// ---------------------------------------------------------------- NavMesh

void NavMeshPath::ClearCorners() {
  m_corners.clear();
  m_linkStarts.clear();
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                            int areaMask, NavMeshPath& path) {
  NavMeshWorld* nav = NavMeshWorld::Current();
  if (!nav) {
    path.ClearCorners();
    path.m_status = NavMeshPathStatus::PathInvalid;
    return false;
  }
  return nav->CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
  NavMeshWorld* nav = NavMeshWorld::Current();
  if (!nav) {
    hit = NavMeshHit{};
    return false;
  }
  return nav->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
  NavMeshWorld* nav = NavMeshWorld::Current();
  if (!nav) return {};
  // Triangulation itself does not bake, so a call before the first navigation phase needs this.
  nav->EnsureBaked();
  return nav->Triangulation();
}
