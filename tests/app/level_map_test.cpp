// The picture --map writes: a small yard is played, drawn, written and read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/level_map.h"
#include "characters/AIController.h"
#include "characters/AIState.h"
#include "characters/LookForPlayerCondition.h"
#include "characters/PathManager.h"
#include "characters/PathTarget.h"
#include "characters/WayPointGenerator.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/image/map_shapes.h"
#include "platform/image/png_file.h"
#include "support/navigation_yard.h"

namespace fs = std::filesystem;

namespace {

// Frame length of a steady 60 frames a second, so Play(60) runs one second of world time.
constexpr double kFrame = 1.0 / 60.0;
// Fully opaque, since the test compares the pixel read back for exact equality and a blended
// colour would differ.
constexpr Rgba kMarker{10, 200, 200, 255};
const Vector3 kMarkerAt{-8, 0, 8};

// A component that adds its own shape, as a guard adds its waypoints and view cone.
class MarkerShape : public Behaviour, public MapShapes {
 public:
  // Half a unit of radius leaves room around the centre, so the probe at kMarkerAt still hits the
  // disc after rounding to a whole pixel.
  void DrawOnMap(MapPen& pen) const override { pen.Disc(kMarkerAt, 0.5f, kMarker); }
};

struct LevelMap : ::testing::Test {
  // The process id keeps test processes that run side by side from writing and deleting one
  // another's picture.
  fs::path file = fs::temp_directory_path() / ("qv-map-" + std::to_string(::getpid()) + ".png");
  // Members are built in declaration order: the world must stand before the yard is loaded into
  // it, and the yard before the agent is placed. On the way out the recorder goes before the
  // world.
  World world;
  Scene& scene = yard::Load(world, true);
  GameObject* player = GameObject::Create("Player");
  NavMeshAgent* agent = yard::PlaceAgent({-5, 0, 5});
  level_map::Recorder recorder;
  // Write fills this through its pointer argument and At uses it to find pixels, so At has a
  // meaning only after WrittenAndReadBack has run.
  level_map::View view;

  void SetUp() override {
    player->tag = "Player";
    player->transform().position({-5, 0, -3});
  }
  void TearDown() override {
    // With an error code remove reports trouble instead of throwing, which matters for a test that
    // wrote no picture.
    std::error_code ec;
    fs::remove(file, ec);
  }
  // Steps the world, walking the player east, sampling after each frame.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Tick(kFrame);
      // The step comes after the tick and before the sample, so the sample holds the new position.
      // Sixty frames carry the player 60 x 0.05 = 3 units, from x = -5 to x = -2.
      player->transform().position(player->transform().position() + Vector3(0.05f, 0, 0));
      recorder.Sample();
    }
  }
  // Uses EXPECT because ASSERT cannot return from a function that gives back a value. After a
  // failed read the caller gets an empty image, so a width check stops a test early.
  RgbaImage WrittenAndReadBack() {
    std::string error;
    EXPECT_TRUE(recorder.Write(file, error, &view)) << error;
    auto image = ReadPng(file, PngLimits{}, error);
    EXPECT_TRUE(image) << error;
    return image ? *image : RgbaImage();
  }
  Rgba At(const RgbaImage& image, const Vector3& world) const {
    // The parameter hides the fixture's world here. The cast cuts the fraction, so a point at 12.9
    // lies in pixel 12.
    const Vector2 p = view.ToPixel(world);
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(LevelMap, ShowsWallsTheMeshLinksTracksAndTheScaleBar) {
  GameObject::Create("Marker")->AddComponent<MarkerShape>();
  ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
  Play(60);
  ASSERT_TRUE(agent->SetDestination({-5, 0, 8}));  // turning back leaves its track uncovered
  Play(2);
  // The first sample follows the first step, so the track begins at x = -4.95 and not at -5; the
  // recorder is asked for the exact point.
  const Vector3 start = recorder.player().strokes.front().front();
  const RgbaImage image = WrittenAndReadBack();
  ASSERT_GT(image.width(), 0);

  // The longer side is the one held to the limit, whichever way the yard lies.
  EXPECT_EQ(std::max(image.width(), image.height()), level_map::kMaxSize);
  EXPECT_EQ(At(image, {0, 1, 3}), level_map::kWall) << "the wall";
  // A tint is checked rather than an exact colour: with red at 100, blue must be at least 141.
  const Rgba mesh = At(image, {-7.3f, 0, -7.7f});
  EXPECT_GT(mesh.b, mesh.r + 40) << "the mesh over the floor";
  EXPECT_EQ(At(image, {30, 0, 2.9f}), level_map::kGround) << "the island's rim, off the mesh";
  EXPECT_EQ(At(image, {18.5f, 0, 0}), level_map::kLink) << "the link over the gap";
  EXPECT_EQ(At(image, start), level_map::kPlayerStart);
  // Half a unit back along the walk, a place the player has already passed.
  EXPECT_EQ(At(image, player->transform().position() - Vector3(0.5f, 0, 0)),
            level_map::kPlayerTrack);
  EXPECT_EQ(At(image, {-5, 0, 5}), level_map::kAgentTrack) << "where the agent set off";
  // Guards the next line, since back() on an empty list of corners is undefined.
  ASSERT_TRUE(agent->hasPath());
  EXPECT_EQ(At(image, agent->path().corners().back()), level_map::kAgentPath);
  EXPECT_EQ(At(image, kMarkerAt), kMarker) << "a component's own shapes";
  // The bar is placed in pixels, not in world units: just right of the left margin and halfway
  // down the bottom one.
  EXPECT_EQ(image.At(level_map::kMargin + 1, image.height() - level_map::kMargin / 2),
            level_map::kScaleBar);
}

TEST_F(LevelMap, DrawsTheGuideLineWhileItIsShown) {
  auto* gm = GameObject::Create("GM")->AddComponent<_Vantle::GameManager>();
  gm->Player = Ref<Animator>(player->AddComponent<Animator>());
  auto* paths = GameObject::Create("Paths")->AddComponent<_Vantle::PathManager>();
  PathTarget* goal = GameObject::Create("Goal")->AddComponent<PathTarget>();
  goal->transform().position({5, 0, -8});
  Play(2);
  const std::vector<Vector3> line = paths->m_PathLine->GetPositions();
  // The probe below reads the last two points, so a shorter line must stop the test here.
  ASSERT_GE(line.size(), 2u);
  // Nine tenths along the last stretch, which is near the goal and away from the player's own
  // track.
  const Vector3 nearGoal = Vector3::Lerp(line[line.size() - 2], line.back(), 0.9f);
  // The image argument is written before At's body runs, so the view At reads belongs to this
  // picture.
  EXPECT_EQ(At(WrittenAndReadBack(), nearGoal), level_map::kGuideLine);

  goal->enabled(false);
  // One more frame lets the path manager notice the disabled goal before the same world point is
  // probed again.
  Play(1);
  EXPECT_NE(At(WrittenAndReadBack(), nearGoal), level_map::kGuideLine) << "hidden, not drawn";
}

// A guard's patrol loop is drawn, and its view cone where it stands at the end, facing +z.
TEST_F(LevelMap, DrawsAGuardsLoopAndItsViewCone) {
  auto* loop = GameObject::Create("Loop")->AddComponent<WayPointGenerator>();
  for (const Vector3& at : {Vector3(-8, 0, -8), Vector3(8, 0, -8), Vector3(8, 0, -5)}) {
    GameObject* point = GameObject::Create("Waypoint");
    point->transform().position(at);
    loop->waypoints.emplace_back(&point->transform());
  }
  loop->waypoints.emplace_back(nullptr);  // an empty slot is skipped, not drawn to the origin
  // The controller and the transition hold pointers to these two locals, so they have to outlive
  // the frame and the drawing.
  _Vantle::AIState patrol;
  _Vantle::LookForPlayerCondition look;
  look.viewRadius = 4.f;
  look.viewAngle = 60.f;
  patrol.Transitions.push_back({Ref<_Vantle::AICondition>(&look), {}, {}});
  GameObject* guard = GameObject::Create("Guard");
  guard->transform().position({-5, 0, 0});
  auto* ai = guard->AddComponent<_Vantle::AIController>();
  ai->Waypoints = loop;
  ai->CurrentState = &patrol;
  Play(1);
  const RgbaImage image = WrittenAndReadBack();

  EXPECT_EQ(At(image, {0, 0, -8}), kMapWaypointLoop) << "between the first two points";
  // The closing edge runs from (8, -5) back to (-8, -8), and its midpoint is (0, -6.5).
  EXPECT_EQ(At(image, {0, 0, -6.5f}), kMapWaypointLoop) << "the loop closes";
  const Rgba inCone = At(image, {-5, 0, 3});
  EXPECT_GT(inCone.r, inCone.b + 60) << "ahead of the guard, inside the cone";
  EXPECT_GT(inCone.g, inCone.b + 60);
  // The offset from the guard is (3.5, 0.5): about 3.54 units, within the radius of 4, but about
  // 82 degrees off +z where the cone reaches 30 to either side. The angle alone keeps this point
  // out.
  const Rgba beside = At(image, {-1.5f, 0, 0.5f});
  EXPECT_LT(beside.g, beside.b + 60) << "beside the guard, outside a 60 degree cone";
}

TEST(LevelMapTrack, AJumpStartsANewStrokeAndStandingStillAddsNothing) {
  // A step of 0.01 is dropped, one of 0.99 extends the stroke and one of 49 opens the next, which
  // leaves strokes of two points and one.
  level_map::Track track;
  track.Add({0, 0, 0});
  track.Add({0.01f, 0, 0});
  track.Add({1, 0, 0});
  track.Add({50, 0, 0});
  ASSERT_EQ(track.strokes.size(), 2u);
  EXPECT_EQ(track.strokes[0].size(), 2u);
  EXPECT_EQ(track.strokes[1].size(), 1u);
}

TEST_F(LevelMap, AnUnwritablePathIsReported) {
  std::string error;
  // The parent folder does not exist and Write does not create it. The view may be left out when
  // no pixel is looked up afterwards.
  EXPECT_FALSE(recorder.Write(fs::temp_directory_path() / "no-such-folder-qv" / "m.png", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
