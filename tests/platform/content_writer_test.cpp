/*
 * Loads a scene from JSON, writes it back and reads the result again, checking that nothing is
 * lost and that a refused write leaves the old file alone. The fixture tests work on one small
 * level in a temporary folder: set-up writes the files and installs content on a new world, then a
 * test loads the level, edits its objects through SaveProbe and writes it. The last test does the
 * same with the scenes under QV_CONTENT, but compares JSON documents in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"
#include "platform/persistence/files.h"

namespace fs = std::filesystem;

namespace {

// Carries one field for each kind of value the level uses: whole number, float, object reference,
// asset reference and wired event. The pings counter is left out of Describe, so it isn't saved
// and starts at 0 in every newly loaded probe.
class SaveProbe : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  Ref<GameObject> buddy;
  Ref<TextAsset> notes;
  Event<> OnFire;
  int pings = 0;
  void Ping() { ++pings; }
  static void Describe(TypeInfo<SaveProbe>& t) {
    // These strings are the keys and the method name used in kLevel, so a rename here needs the
    // same rename there.
    t.field("count", &SaveProbe::count)
        .field("speed", &SaveProbe::speed)
        .field("buddy", &SaveProbe::buddy)
        .field("notes", &SaveProbe::notes)
        .event("OnFire", &SaveProbe::OnFire)
        .method<void()>("Ping", &SaveProbe::Ping);
  }
};
REGISTER_TYPE(SaveProbe);

// Plain has no id on purpose, so that a test can make the writer give it one. In the JSON a
// leading # refers to an object or template by id, while an asset is named by its path.
const char* kLevel = R"({
  "templates": [{"id": "row", "name": "Row", "components": [{"type": "SaveProbe", "fields": {"count": 9}}]}],
  "objects": [
    {"id": "hub", "name": "Hub", "position": [1, 0, 0], "components": [{"type": "SaveProbe",
      "fields": {"count": 3, "speed": 0.1, "buddy": "#row", "notes": "assets/texts/note.txt"},
      "events": {"OnFire": [{"target": "#hub", "component": "SaveProbe", "method": "Ping"}]}}]},
    {"name": "Plain", "parent": "#hub"}
  ]
})";

// A content folder of its own per test, so the writer can replace its scene file.
class WriterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable string,
    // and afterwards it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "qv-writer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    Put(dir / "build.json", R"({"scenes": ["Level"]})");
    Put(dir / "scenes" / "Level.json", kLevel);
    Put(dir / "assets" / "texts" / "note.txt", "remember");
    WorldOptions options;
    options.contentFolder = dir;
    world = std::make_unique<World>(options);
    InstallContent(*world);
  }
  void TearDown() override {
    // The switch is static and not part of this fixture's world, so a test that stopped early
    // would otherwise leave it on for the next one.
    Files::SetFailBeforeRename(false);
    world.reset();
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a folder that can't be removed
    // doesn't fail the test.
    fs::remove_all(dir, ec);
  }
  static void Put(const fs::path& file, const std::string& bytes) {
    // A failed ASSERT returns from Put only, and SetUp goes on to its next line; gtest then skips
    // the test body because a fatal failure was recorded.
    ASSERT_TRUE(Files::WriteAtomic(file, bytes));
  }
  std::string LevelText() const {
    return Files::ReadAll(dir / "scenes" / "Level.json").value_or("");
  }
  Scene& LoadLevel() {
    // No frame is ticked between the load call and the lookup below, so the load must not be
    // spread over frames.
    world->SetLoadFrames(0);
    SceneManager::LoadSceneAsync("Level");
    return *SceneManager::GetSceneByName("Level");
  }
  GameObject& Object(const std::string& id) {
    GameObject* go = world->Service<ContentObjectIds>().Find(id);
    EXPECT_NE(go, nullptr) << id;
    return *go;
  }
  // Returns the first object visited with that name, or null if there is none. The walk can't be
  // stopped early, so the check on found keeps later namesakes from replacing the first.
  static GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    World::Current().ForEachObject([&](GameObject& go) {
      if (!found && go.name == name) found = &go;
    });
    return found;
  }

  fs::path dir;
  std::unique_ptr<World> world;
};

TEST_F(WriterFixture, WrittenSceneLoadsBackToTheSameObjectsKeepingIds) {
  Scene& level = LoadLevel();
  SaveProbe& hub = *Object("hub").GetComponent<SaveProbe>();
  hub.count = 7;
  hub.buddy = Named("Plain");  // an object without an id gets one when it is referred to
  ASSERT_TRUE(WriteSceneFile(level));

  nlohmann::json written = nlohmann::json::parse(LevelText());
  EXPECT_EQ(written["templates"][0]["id"], "row");
  EXPECT_EQ(written["objects"][0]["id"], "hub");
  // The id is made from the object's name and a number. The reference from hub's buddy field is
  // what made it necessary.
  EXPECT_EQ(written["objects"][1]["id"], "Plain-1");
  EXPECT_EQ(written["objects"][1]["parent"], "#hub");

  Scene& again = LoadLevel();
  // A different Scene shows that the values below were read from the file and are not the objects
  // edited above.
  EXPECT_NE(&again, &level);
  SaveProbe& loaded = *Object("hub").GetComponent<SaveProbe>();
  EXPECT_EQ(loaded.count, 7);
  // 0.1 has no exact binary form, so exact equality means the written digits lead back to the very
  // same float.
  EXPECT_EQ(loaded.speed, 0.1f);
  EXPECT_EQ(loaded.buddy.get(), Named("Plain"));
  EXPECT_EQ(Named("Plain")->transform().parent(), &loaded.transform());
  ASSERT_NE(loaded.notes.get(), nullptr);
  EXPECT_EQ(loaded.notes->text, "remember");
  EXPECT_EQ(loaded.transform().localPosition(), Vector3(1, 0, 0));
  // pings starts at 0 after the load, so exactly 1 shows that the wired entry was neither lost nor
  // written twice.
  loaded.OnFire.Invoke();
  EXPECT_EQ(loaded.pings, 1);
  EXPECT_FALSE(Object("row").activeInHierarchy()) << "the template stays a template";
  EXPECT_EQ(Object("row").GetComponent<SaveProbe>()->count, 9);
  EXPECT_EQ(ContentErrorCount(), 0);
}

TEST_F(WriterFixture, AFailedWriteKeepsTheOldFile) {
  struct Case {
    const char* label;
    std::function<void(SaveProbe&)> arrange;
    const char* logged;
  };
  std::vector<Case> cases = {
      {"a number a file cannot hold",
       [](SaveProbe& p) { p.speed = std::numeric_limits<float>::quiet_NaN(); },
       "component SaveProbe, field \"speed\": the number nan cannot be written"},
      {"an object of another scene",
       [this](SaveProbe& p) {
         // Unlike Plain in the test above, which is in the scene being written and is given an id,
         // this object belongs to another scene, so the write has to fail.
         world->LoadSceneNow("Other", [] { GameObject::Create("Elsewhere"); });
         p.buddy = Named("Elsewhere");
       },
       "field \"buddy\": the object \"Elsewhere\" has no id to be named by"},
      {"the file cannot be replaced", [](SaveProbe&) { Files::SetFailBeforeRename(true); },
       "Level.json"},
  };
  // Taken once before the loop, so all the cases are held against the original bytes and not
  // against what an earlier case left.
  const std::string before = LevelText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Loaded anew for each case, so the NaN or the foreign reference set by one case is gone
    // before the next.
    Scene& level = LoadLevel();
    c.arrange(*Object("hub").GetComponent<SaveProbe>());
    LogCapture log;
    EXPECT_FALSE(WriteSceneFile(level));
    EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(LevelText(), before);
    Files::SetFailBeforeRename(false);
  }
}

TEST_F(WriterFixture, ASceneWithoutAContentFileIsNotWritten) {
  Scene& made = world->LoadSceneNow("Built", [] { GameObject::Create("Thing"); });
  LogCapture log;
  EXPECT_FALSE(WriteSceneFile(made));
  EXPECT_TRUE(log.Contains("Scene \"Built\" not written: it has no content file"));
}

// Each object of a scene document (objects are written parents first, so the order may change)
// by list and id (or name, for one without an id), with its parent and component types.
std::multiset<std::string> Outline(const nlohmann::json& document) {
  // A multiset ignores order but still counts duplicates: two equal lines in the source and only
  // one in the written form compare as different.
  std::multiset<std::string> out;
  for (const char* list : {"templates", "objects"}) {
    if (!document.contains(list)) continue;
    for (const nlohmann::json& o : document[list]) {
      // From kLevel this gives "objects hub parent none: SaveProbe" and "objects name:Plain parent
      // #hub:". Component types are added in array order, so swapping two of them counts as a
      // change.
      std::string line = std::string(list) + " " + o.value("id", "name:" + o.value("name", ""));
      line += " parent " + o.value("parent", "none") + ":";
      if (o.contains("components"))
        for (const nlohmann::json& c : o["components"]) line += " " + c["type"].get<std::string>();
      out.insert(line);
    }
  }
  return out;
}

// Every scene of the game: read, write, read the written form, write again; both writes agree,
// and keep the source's objects, ids, parents and components.
TEST(ContentWriter, GameScenesRoundTrip) {
  WorldOptions options;
  options.contentFolder = QV_CONTENT;
  World world(options);
  InstallContent(world);
  ContentLoader& loader = world.Service<ContentLoader>();
  // With no scene names the loop below would pass without having checked anything.
  ASSERT_FALSE(loader.SceneNames().empty());
  for (const std::string& name : loader.SceneNames()) {
    SCOPED_TRACE(name);
    std::vector<std::string> errors;
    nlohmann::json first, second;
    // Written inside the builders, before any hook can change what was read.
    world.LoadSceneNow(name, [&] {
      loader.BuildScene(name);
      first = WriteSceneDocument(*SceneManager::GetSceneByName(name), errors);
    });
    // The copy gets its own scene name so that the lookup by name finds it and not the scene built
    // just before.
    world.LoadSceneNow("Copy of " + name, [&] {
      SceneReader(world, "scenes/Copy.json").Build(first);
      second = WriteSceneDocument(*SceneManager::GetSceneByName("Copy of " + name), errors);
    });
    EXPECT_EQ(errors, std::vector<std::string>());
    EXPECT_EQ(ContentErrorCount(), 0);
    EXPECT_EQ(first, second);

    nlohmann::json source = nlohmann::json::parse(
        Files::ReadAll(fs::path(QV_CONTENT) / loader.SceneFile(name)).value());
    // Equal writes alone would not reveal something dropped by the first write, because the second
    // would lack it too. Hence this comparison with the source file.
    EXPECT_EQ(Outline(source), Outline(first));
  }
}

}  // namespace
