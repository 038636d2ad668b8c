/*
 * Samples where the player and the navigation agents go during a run, and draws those tracks over
 * a top-down picture of the level. Sample stores only positions; colliders, navigation mesh, links
 * and current paths are read from the live scene when Draw is called. Draw first measures the
 * ground that has to fit, then fixes the scale and paints layer upon layer through a WorldPen. The
 * same View converts each layer to pixels, so they line up, and it can be handed to the caller.
 */
#include "app/level_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "characters/PathManager.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/image/map_shapes.h"
#include "platform/image/png_file.h"
#include "platform/image/raster.h"
#include "platform/navigation/nav_mesh_input.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace level_map {

namespace {

// Closer samples add nothing to the picture; a longer step in one frame is a jump.
constexpr float kSampleStep = 0.05f;
constexpr float kJump = 3.f;

// The result's y holds the world's z, which the code below relies on whenever it reads a flat
// point.
Vector2 Flat(const Vector3& p) {
  return {p.x, p.z};
}

// The manager's player wins over the tag, and the result is null when neither is there.
Transform* PlayerTransform() {
  if (_Vantle::GameManager* gm = _Vantle::GameManager::Instance())
    if (gm->Player) return &gm->Player->transform();
  GameObject* tagged = GameObject::FindWithTag("Player");
  return tagged ? &tagged->transform() : nullptr;
}

bool IsStaticSolid(const Collider& c) {
  return c.isActiveAndEnabled() && !c.isTrigger && !c.attachedRigidbody();
}

// A static collider as seen from above: its convex outline on the ground and its top.
struct Footprint {
  std::vector<Vector2> outline;
  float top = 0.f;
  Aabb bounds;
};

// The navigation bake's footprint of the same shape, so the picture shows what it bakes.
std::optional<Footprint> FootprintOf(const Collider& c) {
  const PhysicsShape shape = c.WorldShape();
  NavMeshInput input;
  input.AddShape(shape);
  // A shape the bake makes no solid of is left out of the picture.
  if (input.solids.empty()) return std::nullopt;
  const NavMeshSolid& solid = input.solids.front();
  Footprint f{{}, solid.top, shape.Bounds()};
  // The outline is a flat run of x, y, z triples; x and z are kept, and the height comes from the
  // solid's top instead.
  for (std::size_t i = 0; i + 2 < solid.outline.size(); i += 3)
    f.outline.push_back({solid.outline[i], solid.outline[i + 2]});
  return f;
}

// The ground plane's window onto the picture.
struct Extent {
  // The limits start inside out, so the first point added sets all four, and empty() can tell that
  // nothing was added by minX still being above maxX.
  float minX = std::numeric_limits<float>::infinity();
  float minZ = std::numeric_limits<float>::infinity();
  float maxX = -std::numeric_limits<float>::infinity();
  float maxZ = -std::numeric_limits<float>::infinity();
  void Add(Vector2 p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.y);
    maxZ = std::max(maxZ, p.y);
  }
  void Add(const Vector3& p) { Add(Flat(p)); }
  bool empty() const { return !(minX <= maxX); }
};

// World metres on the ground to pixels: x to the right, z up.
class WorldPen final : public MapPen {
 public:
  WorldPen(RgbaImage& image, const View& view) : m_image(image), m_view(view) {}

  Vector2 ToPixel(Vector2 ground) const { return m_view.ToPixel({ground.x, 0.f, ground.y}); }
  Vector2 ToPixel(const Vector3& p) const { return m_view.ToPixel(p); }
  RgbaImage& image() { return m_image; }

  // Widths are in metres here and scale with the picture, but never fall below one pixel, so thin
  // lines survive on a large level.
  void Line(const Vector3& a, const Vector3& b, float width, Rgba color) override {
    raster::Line(m_image, ToPixel(a), ToPixel(b), std::max(width * m_view.scale, 1.f), color);
  }
  void Polyline(const std::vector<Vector3>& points, float width, Rgba color) override {
    for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], width, color);
  }
  void Polygon(const std::vector<Vector3>& points, Rgba color) override {
    std::vector<Vector2> pixels;
    for (const Vector3& p : points) pixels.push_back(ToPixel(p));
    raster::FillPolygon(m_image, pixels, color);
  }
  void Disc(const Vector3& center, float radius, Rgba color) override {
    raster::FillDisc(m_image, ToPixel(center), std::max(radius * m_view.scale, 1.f), color);
  }
  // Widths in pixels, for lines that must stay visible at any scale.
  void PixelPolyline(const std::vector<Vector3>& points, float pixels, Rgba color) {
    for (std::size_t i = 1; i < points.size(); ++i)
      raster::Line(m_image, ToPixel(points[i - 1]), ToPixel(points[i]), pixels, color);
  }
  void PixelDisc(const Vector3& center, float pixels, Rgba color) {
    raster::FillDisc(m_image, ToPixel(center), pixels, color);
  }

 private:
  RgbaImage& m_image;
  View m_view;
};

// Blends from kGround at 0 to kWall at 1, with t clamped to that range. At 0.5 the red channel is
// 205 + (70 - 205) * 0.5 = 137.5, rounded to 138.
Rgba Shade(float t) {
  auto mix = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.f, 1.f)));
  };
  return {mix(kGround.r, kWall.r), mix(kGround.g, kWall.g), mix(kGround.b, kWall.b), 255};
}

void DrawColliders(WorldPen& pen, std::vector<Footprint> footprints) {
  if (footprints.empty()) return;
  // Lower tops first, so walls stand on the floors they cross.
  std::sort(footprints.begin(), footprints.end(),
            [](const Footprint& a, const Footprint& b) { return a.top < b.top; });
  // Valid only after the sort: the first footprint has the lowest top and the last the highest.
  // Tops of 0, 1 and 4 give a span of 4 and shades of 0, 0.25 and 1.
  const float low = footprints.front().top;
  const float span = footprints.back().top - low;
  for (const Footprint& f : footprints) {
    std::vector<Vector2> pixels;
    for (Vector2 p : f.outline) pixels.push_back(pen.ToPixel(p));
    // When all tops are level the span is 0, and the ground shade is used instead of dividing by
    // it.
    raster::FillPolygon(pen.image(), pixels, Shade(span > 0.f ? (f.top - low) / span : 0.f));
  }
}

void DrawMesh(WorldPen& pen, const NavMeshTriangulation& mesh) {
  const std::size_t triangles = mesh.indices.size() / 3;
  for (std::size_t t = 0; t < triangles; ++t) {
    std::vector<Vector2> corners;
    for (std::size_t k = 0; k < 3; ++k)
      corners.push_back(pen.ToPixel(mesh.vertices[mesh.indices[t * 3 + k]]));
    raster::FillPolygon(pen.image(), corners, kMesh);
  }
  // Edges get a pass of their own after all the fills, or a neighbour's fill would paint over
  // them. The modulo joins the third corner back to the first.
  for (std::size_t t = 0; t < triangles; ++t)
    for (std::size_t k = 0; k < 3; ++k) {
      const Vector3& a = mesh.vertices[mesh.indices[t * 3 + k]];
      const Vector3& b = mesh.vertices[mesh.indices[t * 3 + (k + 1) % 3]];
      raster::Line(pen.image(), pen.ToPixel(a), pen.ToPixel(b), 1.f, kMeshEdge);
    }
}

void DrawTrack(WorldPen& pen, const Track& track, float pixels, Rgba color) {
  for (const auto& stroke : track.strokes) {
    pen.PixelPolyline(stroke, pixels, color);
    // A single point has no segment to draw, so something that never moved shows as a dot as wide
    // as the line.
    if (stroke.size() == 1) pen.PixelDisc(stroke.front(), pixels * 0.5f, color);
  }
}

// 1, 2 or 5 times a power of ten, at most `limit`.
float RoundLength(float limit) {
  // The limit must be above zero for the logarithm. A limit of 37 gives a power of 10; 50 is too
  // long, so the result is 20.
  const float power = std::pow(10.f, std::floor(std::log10(limit)));
  for (float step : {5.f, 2.f, 1.f})
    if (step * power <= limit) return step * power;
  // Reached when rounding in the logarithm or the power leaves even one times the power above the
  // limit.
  return power;
}

std::string LengthText(float metres) {
  // to_string writes six decimals. The point stops the trimming before it reaches whole digits:
  // "20.000000" becomes "20." and then "20", while "0.500000" becomes "0.5".
  std::string text = std::to_string(metres);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text + " m";
}

void DrawScaleBar(RgbaImage& image, float scale) {
  // The bar may take up to a quarter of the drawn width. In a picture 1024 pixels wide at 10
  // pixels a metre that is 236 pixels or 23.6 m, rounded down to 20 m, so the bar is 200 pixels
  // long.
  const float metres = RoundLength((image.width() - 2 * kMargin) / 4.f / scale);
  const int length = std::max(1, static_cast<int>(std::lround(metres * scale)));
  const int y = image.height() - kMargin / 2;
  raster::FillRect(image, kMargin, y - 2, length, 4, kScaleBar);
  raster::FillRect(image, kMargin, y - 6, 2, 12, kScaleBar);
  raster::FillRect(image, kMargin + length - 2, y - 6, 2, 12, kScaleBar);
  raster::Text(image, kMargin + length + 8, y - 5, LengthText(metres), 2, kScaleBar);
}

const std::vector<Vector3>* GuideLine() {
  auto* manager = FindObjectOfType<_Vantle::PathManager>();
  if (!manager || !manager->m_PathLine) return nullptr;
  const LineRenderer& line = *manager->m_PathLine;
  if (!line.gameObject().activeInHierarchy() || line.positionCount() < 2) return nullptr;
  // This points at positions the function does not own, so use it before the line can change; Draw
  // needs it only within one call.
  return &line.GetPositions();
}

std::vector<const MapShapes*> ShapeSources() {
  std::vector<const MapShapes*> out;
  World::Current().ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (Component* c : go.GetComponents<Component>()) {
      auto* behaviour = dynamic_cast<Behaviour*>(c);
      // Only a Behaviour has the enabled flag tested here; other components count whenever their
      // object is active.
      if (behaviour && !behaviour->enabled()) continue;
      if (auto* shapes = dynamic_cast<const MapShapes*>(c)) out.push_back(shapes);
    }
  });
  return out;
}

}  // namespace

void Track::Add(const Vector3& position) {
  // Each stroke is created with one point and never shrinks, so back().back() is valid once there
  // is a stroke.
  if (strokes.empty() || Vector3::Distance(strokes.back().back(), position) > kJump) {
    strokes.push_back({position});
    return;
  }
  // The distance is taken from the last stored point, not the last sample, so slow movement still
  // adds up: in steps of 0.02, the third one, at 0.06, is stored.
  if (Vector3::Distance(strokes.back().back(), position) >= kSampleStep)
    strokes.back().push_back(position);
}

void Recorder::Sample() {
  if (!World::CurrentOrNull()) return;
  if (Transform* player = PlayerTransform()) m_player.Add(player->position());
  for (NavMeshAgent* agent : FindObjectsOfType<NavMeshAgent>()) {
    if (!agent->enabled()) continue;
    // Each agent has one track, found by the object itself. Entries are not removed here, so an
    // agent that is disabled or gone keeps the track it made.
    auto it = std::find_if(m_agents.begin(), m_agents.end(),
                           [agent](const AgentTrack& t) { return t.agent.get() == agent; });
    // The insertion may move the vector's storage, so the iterator is replaced by the one
    // returned.
    if (it == m_agents.end()) it = m_agents.insert(m_agents.end(), {Ref<NavMeshAgent>(agent), {}});
    it->track.Add(agent->transform().position());
  }
}

RgbaImage Recorder::Draw(View* view) const {
  // Without a world the result is a blank picture of just the margins, and `view` is left as it
  // was.
  if (!World::CurrentOrNull()) return RgbaImage(2 * kMargin, 2 * kMargin, kBackground);
  std::vector<Footprint> footprints;
  for (Collider* c : FindObjectsOfType<Collider>())
    if (IsStaticSolid(*c))
      if (auto f = FootprintOf(*c)) footprints.push_back(std::move(*f));
  const NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();
  const std::vector<OffMeshLink*> links = FindObjectsOfType<OffMeshLink>();
  const std::vector<NavMeshAgent*> agents = FindObjectsOfType<NavMeshAgent>();
  const std::vector<Vector3>* guide = GuideLine();

  // Footprints, mesh, tracks and guide line decide the window. Links, agent paths and MapShapes
  // drawings do not widen it.
  Extent extent;
  for (const Footprint& f : footprints) {
    extent.Add(f.bounds.lo);
    extent.Add(f.bounds.hi);
  }
  for (const Vector3& v : mesh.vertices) extent.Add(v);
  auto addTrack = [&](const Track& t) {
    for (const auto& stroke : t.strokes)
      for (const Vector3& p : stroke) extent.Add(p);
  };
  addTrack(m_player);
  for (const AgentTrack& a : m_agents) addTrack(a.track);
  if (guide)
    for (const Vector3& p : *guide) extent.Add(p);
  if (extent.empty()) extent.Add(Vector3::zero());
  // A little ground around everything, and never a window of no width.
  extent.Add(Vector2{extent.minX - 1.f, extent.minZ - 1.f});
  // With the line above this makes each side at least 2 m long, which keeps the division for the
  // scale valid even for a single point.
  extent.Add(Vector2{extent.maxX + 1.f, extent.maxZ + 1.f});

  const float width = extent.maxX - extent.minX;
  const float depth = extent.maxZ - extent.minZ;
  // The longer side fills the picture between the margins. A level of 118 by 59 m gets 944 / 118 =
  // 8 pixels a metre, and a picture of 1024 by 552.
  const float scale = (kMaxSize - 2 * kMargin) / std::max(width, depth);
  RgbaImage image(std::min(kMaxSize, static_cast<int>(std::ceil(width * scale)) + 2 * kMargin),
                  std::min(kMaxSize, static_cast<int>(std::ceil(depth * scale)) + 2 * kMargin),
                  kBackground);
  // The origin is the smallest x but the largest z, because pixel rows run downwards while z
  // points up.
  const View drawn{extent.minX, extent.maxZ, scale};
  if (view) *view = drawn;
  WorldPen pen(image, drawn);

  // From here the order of calls is the order of layers, with later ones on top. The footprints
  // are moved away, so anything that needs them must come before.
  DrawColliders(pen, std::move(footprints));
  DrawMesh(pen, mesh);
  for (const OffMeshLink* link : links) {
    if (!link->isActiveAndEnabled() || !link->startTransform || !link->endTransform) continue;
    const Vector3 a = link->startTransform->position();
    const Vector3 b = link->endTransform->position();
    pen.PixelPolyline({a, b}, 3.f, kLink);
    pen.PixelDisc(a, 4.f, kLink);
    pen.PixelDisc(b, 4.f, kLink);
  }
  for (const AgentTrack& a : m_agents) DrawTrack(pen, a.track, 2.f, kAgentTrack);
  for (const NavMeshAgent* agent : agents) {
    if (!agent->hasPath()) continue;
    const std::vector<Vector3>& corners = agent->path().corners();
    pen.PixelPolyline(corners, 2.f, kAgentPath);
    for (const Vector3& c : corners) pen.PixelDisc(c, 3.f, kAgentPath);
  }
  for (const MapShapes* shapes : ShapeSources()) shapes->DrawOnMap(pen);
  if (guide) pen.PixelPolyline(*guide, 3.f, kGuideLine);
  DrawTrack(pen, m_player, 2.f, kPlayerTrack);
  // Drawn after the track so that the start is not hidden beneath it.
  if (!m_player.strokes.empty()) pen.PixelDisc(m_player.strokes.front().front(), 6.f, kPlayerStart);
  DrawScaleBar(image, scale);
  return image;
}

bool Recorder::Write(const std::filesystem::path& file, std::string& error, View* view) const {
  return WritePng(file, Draw(view), error);
}

}  // namespace level_map
