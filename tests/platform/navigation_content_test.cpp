/*
 * Writes scene files to a temporary folder, loads them through the content system, and checks that
 * navigation settings, links, obstacles and agents take effect, or that mistakes are reported by
 * file, object and field. The fixture's Load wraps extra objects in a common floor and wall,
 * builds a fresh world and starts the scene. The first test examines a valid scene through paths
 * and component fields. The second runs a table of broken scenes and looks for the message each
 * must log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/content/content.h"
#include "support/navigation_yard.h"

namespace {

// A floor and a wall in every scene; each test adds what it is about.
const char* kYard = R"(
  {"id": "floor", "name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [20, 1, 20], "navigationStatic": true}}]},
  {"id": "wall", "name": "Wall", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [1, 2, 12], "navigationStatic": true}}]})";

// Owns the folder and the world reading from it. There is no world until Load is called, and each
// call replaces the previous one.
class NavigationContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    folder = std::filesystem::temp_directory_path() /
             ("navigation_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "build.json") << R"({"scenes": ["Yard"]})";
  }
  void TearDown() override {
    // The world goes first, so nothing that reads from the folder is still alive when it is
    // deleted.
    world.reset();
    std::filesystem::remove_all(folder);
  }

  // Writes the yard with `extra` objects and loads it.
  void Load(const std::string& extra) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the world reads it. The comma is added only when there are extra objects, since JSON
    // allows no trailing one.
    std::ofstream(folder / "scenes" / "Yard.json")
        << "{\"objects\": [" << kYard << (extra.empty() ? "" : ",") << extra << "]}";
    // The old world is destroyed before the new one is built; assigning straight over it would
    // leave both alive during construction.
    world.reset();
    WorldOptions options;
    options.contentFolder = folder;
    world = std::make_unique<World>(options);
    // Has to come before the load below, which asks for a scene by name that no code registers.
    InstallContent(*world);
    world->SetLoadFrames(0);
    SceneManager::LoadSceneAsync("Yard");
  }

  std::filesystem::path folder;
  std::unique_ptr<World> world;
};

TEST_F(NavigationContent, SettingsLinksAndAgentsComeFromTheScene) {
  Load(R"(
    {"id": "settings", "name": "NavMesh", "components": [
      {"type": "NavMeshSettings", "fields": {"agentRadius": 1, "agentHeight": 1.8,
                                             "agentClimb": 0.3, "agentSlope": 40,
                                             "cellSize": 0.25}}]},
    {"id": "island", "name": "Island", "position": [30, -0.5, 0], "components": [
      {"type": "BoxCollider", "fields": {"size": [6, 1, 6], "navigationStatic": true}}]},
    {"id": "rock", "name": "Rock", "position": [-6, 0, 6], "components": [
      {"type": "SphereCollider", "fields": {"radius": 1, "navigationStatic": true}}]},
    {"id": "from", "name": "From", "position": [8, 0, 0]},
    {"id": "to", "name": "To", "position": [29, 0, 0]},
    {"id": "jump", "name": "Jump", "components": [
      {"type": "OffMeshLink", "fields": {"startTransform": "#from", "endTransform": "#to",
                                         "biDirectional": false}}]},
    {"id": "guard", "name": "Guard", "position": [-5, 0, -8], "components": [
      {"type": "NavMeshAgent", "fields": {"speed": 2, "acceleration": 4, "angularSpeed": 90,
                                          "stoppingDistance": 1, "updateRotation": false,
                                          "updateUpAxis": false, "isStopped": true}}]})");
  // Checked first, because an unexpected content error would make the failures below misleading.
  EXPECT_EQ(ContentErrorCount(), 0);

  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
  // Just the inner corners are checked; the first and last are the path's ends. Writing i + 1 <
  // size avoids the unsigned wrap of size - 1 on an empty path.
  for (std::size_t i = 1; i + 1 < path.corners().size(); ++i) {
    const Vector3& c = path.corners()[i];
    // Distance from the corner to the wall's outline, which reaches 0.5 in x and 6 in z from the
    // origin. A corner at (1, 7) gives 0.5 and 1, about 1.12 away. The limit of 0.75 is the radius
    // of 1 less one 0.25 cell.
    const float dx = std::max(std::abs(c.x) - 0.5f, 0.f);
    const float dz = std::max(std::abs(c.z) - 6.f, 0.f);
    EXPECT_GE(std::hypot(dx, dz), 0.75f) << "corner " << i << " keeps the radius from the wall";
  }
  NavMeshHit hit;
  // The rock has radius 1, so a search of 0.5 from its centre can't get out of it.
  EXPECT_FALSE(NavMesh::SamplePosition({-6, 0, 6}, hit, 0.5f)) << "the rock is in the way";
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {31, 0, 1}, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete) << "over the link";
  // The call still returns true when the goal can't be reached; the status is what tells a partial
  // path from a complete one, so callers must read both.
  ASSERT_TRUE(NavMesh::CalculatePath({31, 0, 1}, {-5, 0, 0}, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial) << "the link runs one way";

  auto* agent = GameObject::Find("Guard")->GetComponent<NavMeshAgent>();
  EXPECT_EQ(agent->speed, 2.f);
  EXPECT_EQ(agent->acceleration, 4.f);
  EXPECT_EQ(agent->angularSpeed, 90.f);
  EXPECT_EQ(agent->stoppingDistance, 1.f);
  EXPECT_FALSE(agent->updateRotation);
  EXPECT_FALSE(agent->updateUpAxis);
  EXPECT_TRUE(agent->isStopped);
}

TEST_F(NavigationContent, BadNavigationContentIsAnErrorNamingTheFileAndKey) {
  // The extra objects for one broken scene, the text its log must contain, and whether the yard's
  // mesh should exist all the same.
  struct Case {
    const char* what;
    std::string objects;
    std::string error;
    bool meshBaked;
  };
  const std::string file = "content/scenes/Yard.json: ";
  const std::string settings = file + "object \"NavMesh\", component NavMeshSettings, ";
  // Wraps a fields object in a settings component. The object's name matches the one in the
  // expected message prefix.
  auto settingsWith = [](const std::string& fields) {
    return R"({"name": "NavMesh", "components": [{"type": "NavMeshSettings", "fields": )" + fields +
           "}]}";
  };
  // Ends with a comma because the link object is appended to it. The floor reaches 10 from the
  // origin, so (5, 5) is on it and (50, 50) is far off.
  const std::string linkEnds = R"(
      {"id": "from", "name": "From", "position": [5, 0, 5]},
      {"id": "to", "name": "To", "position": [50, 0, 50]},)";
  // Bounds show their open ends: the climb must be below the agent's height, so 2 fails against
  // [0, 2). The cell count is the 60 wide field over 0.01 = 6000 a side, and that case alone
  // leaves no mesh. The rod has two zero sides and so no surface.
  const Case cases[] = {
      {"negative radius", settingsWith(R"({"agentRadius": -1})"),
       settings + "field \"agentRadius\": expected a value in (0, 10], got -1", true},
      {"climb as high as the agent", settingsWith(R"({"agentHeight": 2, "agentClimb": 2})"),
       settings + "field \"agentClimb\": expected a value in [0, 2), got 2", true},
      {"vertical slope", settingsWith(R"({"agentSlope": 90})"),
       settings + "field \"agentSlope\": expected a value in [0, 90), got 90", true},
      {"cells too small for the floor", settingsWith(R"({"cellSize": 0.01})") + R"(,
         {"name": "Field", "position": [0, -0.5, 0], "components": [
           {"type": "BoxCollider", "fields": {"size": [60, 1, 60], "navigationStatic": true}}]})",
       settings + "field \"cellSize\": the geometry spans 6000 x 6000 cells", false},
      {"a box flat as a line",
       R"({"name": "Rod", "components": [{"type": "BoxCollider",
           "fields": {"size": [0, 0, 5], "navigationStatic": true}}]})",
       file + "object \"Rod\", component BoxCollider, field \"size\": zero-area geometry", true},
      {"a sphere of no radius",
       R"({"name": "Dot", "components": [{"type": "SphereCollider",
           "fields": {"radius": 0, "navigationStatic": true}}]})",
       file + "object \"Dot\", component SphereCollider, field \"radius\": zero-area", true},
      {"a box scaled flat",
       R"({"name": "Sheet", "scale": [0, 1, 0], "components": [{"type": "BoxCollider",
           "fields": {"navigationStatic": true}}]})",
       file + "object \"Sheet\", key \"scale\": zero-area geometry", true},
      {"a link that lands off the mesh",
       linkEnds + R"({"name": "Jump", "components": [{"type": "OffMeshLink",
           "fields": {"startTransform": "#from", "endTransform": "#to"}}]})",
       file + "object \"Jump\", component OffMeshLink, field \"endTransform\": the end (50, 0, "
              "50) is not on the navigation mesh",
       true},
      {"a link without a start",
       linkEnds + R"({"name": "Jump", "components": [{"type": "OffMeshLink",
           "fields": {"endTransform": "#from"}}]})",
       file + "object \"Jump\", component OffMeshLink, field \"startTransform\": not set", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Captured from before the load, so messages logged while loading are not missed.
    LogCapture log;
    Load(c.objects);
    world->Tick(1.0 / 60);
    // A substring match, which is why some expected texts stop in mid-sentence.
    EXPECT_TRUE(log.Contains(c.error)) << "told as the scene activates: " << c.error;
    NavMeshHit hit;
    // This spot is open floor in every case, so finding it shows that one bad object doesn't cost
    // the scene its navigation.
    EXPECT_EQ(NavMesh::SamplePosition({-5, 0, -5}, hit, 0.5f), c.meshBaked);
    EXPECT_GE(ContentErrorCount(), 1);
  }
}

}  // namespace
