/*
 * Loads the scenes of the "basic" fixture folder and checks that good content arrives whole:
 * fields, references, parents, activity, event wiring and shared assets. TestProbe is the
 * instrument, with fields of many kinds, a count of its Awake calls and a list in which its
 * methods record how they were called. ContentFixture gives each test a world with the content
 * installed, LoadNow brings a scene in without ticking, and Named and ProbeOn then find objects in
 * the current world. The last test makes worlds of its own to show that assets end with the world
 * that loaded them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/content/content.h"
#include "platform/core.h"

namespace {
// The numbers 0, 1 and 2 show up in the recorded calls: "mode 1" is FadeIn and "mode 2" is
// FadeOut.
enum class TestMode { Idle, FadeIn, FadeOut };
}  // namespace

template <>
struct EnumNames<TestMode> {
  static constexpr std::pair<TestMode, const char*> values[] = {
      {TestMode::Idle, "Idle"}, {TestMode::FadeIn, "FadeIn"}, {TestMode::FadeOut, "FadeOut"}};
};
REGISTER_ENUM_NAMES(TestMode);

namespace {

// A plain struct stored by value inside a component. It describes its members through
// DescribeRecord and has no registration of its own.
struct TestRange {
  float min = 0;
  float max = 0;
  static void DescribeRecord(RecordInfo<TestRange>& r) {
    r.field("min", &TestRange::min).field("max", &TestRange::max);
  }
};

// next points to another asset of the same type, which lets the fixture chain several files and
// refer to a shared text from more than one of them.
class TestState : public ScriptableObject {
 public:
  float speed = 0;
  Ref<TestState> next;
  Ref<TextAsset> notes;
  static void Describe(TypeInfo<TestState>& t) {
    t.field("speed", &TestState::speed)
        .field("next", &TestState::next)
        .field("notes", &TestState::notes);
  }
};
REGISTER_TYPE(TestState);

// A stream prints 2.5 as "2.5" and 2 as "2". std::to_string would give "2.500000" and make the
// expected calls harder to read.
std::string Text(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Two kinds of state live here: what the loader fills in through Describe, and calls and awakes,
// which are not described and change only when the code runs.
class TestProbe : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  TestMode mode = TestMode::Idle;
  TestMode modeByNumber = TestMode::Idle;
  std::vector<int> list;
  Vector3 offset;
  Quaternion facing = Quaternion::identity();
  Color tint;
  AnimationCurve curve;
  TestRange range;
  Ref<TestProbe> peer;
  Ref<Transform> spot;
  Ref<GameObject> buddy;
  Ref<TestState> state;
  Ref<TextAsset> notes;
  Event<> OnFire;
  Event<float> OnValue;

  std::vector<std::string> calls;
  int awakes = 0;
  void Awake() override { ++awakes; }

  // The overloads share a name, and each records the type it takes. A wrong choice by the loader,
  // such as float for the constant 3, would show up as "float 3" instead of "int 3".
  void Hit() { calls.push_back("none"); }
  void Hit(bool v) { calls.push_back(v ? "bool true" : "bool false"); }
  void Hit(int v) { calls.push_back("int " + std::to_string(v)); }
  void Hit(float v) { calls.push_back("float " + Text(v)); }
  void Hit(std::string v) { calls.push_back("string " + v); }
  // Null is a legal argument for wiring, so it is recorded as "null" rather than followed.
  void Hit(GameObject* go) { calls.push_back("object " + (go ? go->name : std::string("null"))); }
  void Scale(float v) { calls.push_back("scale " + Text(v)); }
  void SetMode(TestMode m) { calls.push_back("mode " + std::to_string(static_cast<int>(m))); }
  void Take(TestProbe* p) { calls.push_back("take " + (p ? p->label : std::string("null"))); }
  void TakeState(TestState* s) { calls.push_back("state " + (s ? s->name : std::string("null"))); }

  // The signature given to method picks the overload, since &TestProbe::Hit alone would be
  // ambiguous. All six versions of Hit are registered under one name, which leaves the loader to
  // choose by the argument in the file.
  static void Describe(TypeInfo<TestProbe>& t) {
    t.field("count", &TestProbe::count)
        .field("speed", &TestProbe::speed)
        .field("flag", &TestProbe::flag)
        .field("label", &TestProbe::label)
        .field("mode", &TestProbe::mode)
        .field("modeByNumber", &TestProbe::modeByNumber)
        .field("list", &TestProbe::list)
        .field("offset", &TestProbe::offset)
        .field("facing", &TestProbe::facing)
        .field("tint", &TestProbe::tint)
        .field("curve", &TestProbe::curve)
        .field("range", &TestProbe::range)
        .field("peer", &TestProbe::peer)
        .field("spot", &TestProbe::spot)
        .field("buddy", &TestProbe::buddy)
        .field("state", &TestProbe::state)
        .field("notes", &TestProbe::notes)
        .event("OnFire", &TestProbe::OnFire)
        .event("OnValue", &TestProbe::OnValue)
        .method<void()>("Hit", &TestProbe::Hit)
        .method<void(bool)>("Hit", &TestProbe::Hit)
        .method<void(int)>("Hit", &TestProbe::Hit)
        .method<void(float)>("Hit", &TestProbe::Hit)
        .method<void(std::string)>("Hit", &TestProbe::Hit)
        .method<void(GameObject*)>("Hit", &TestProbe::Hit)
        .method<void(float)>("Scale", &TestProbe::Scale)
        .method<void(TestMode)>("SetMode", &TestProbe::SetMode)
        .method<void(TestProbe*)>("Take", &TestProbe::Take)
        .method<void(TestState*)>("TakeState", &TestProbe::TakeState);
  }
};
REGISTER_TYPE(TestProbe);

class TestProbeChild : public TestProbe {
 public:
  int extra = 0;
  static void Describe(TypeInfo<TestProbeChild>& t) {
    // base brings in what TestProbe describes, so a scene can set "label" on this type as well as
    // "extra".
    t.base<TestProbe>().field("extra", &TestProbeChild::extra);
  }
};
REGISTER_TYPE(TestProbeChild);

WorldOptions BasicContent() {
  WorldOptions o;
  // QV_FIXTURES is set when the tests are compiled. The folder is shared by the tests here, and
  // they only read from it.
  o.contentFolder = std::filesystem::path(QV_FIXTURES) / "content" / "basic";
  return o;
}

// Any live object by name, hidden ones included.
GameObject* Named(const std::string& name) {
  GameObject* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    if (!found && go.name == name) found = &go;
  });
  return found;
}

// Each match adds 1. Unlike Named, which stops caring after the first match, this shows an object
// that was loaded twice.
int CountNamed(const std::string& name) {
  int n = 0;
  World::Current().ForEachObject([&](GameObject& go) { n += go.name == name; });
  return n;
}

// Picks by position among the object's probes, and types derived from TestProbe count too. Both a
// missing object and an index past the end give null.
TestProbe* ProbeOn(const std::string& name, int index = 0) {
  GameObject* go = Named(name);
  if (!go) return nullptr;
  auto probes = go->GetComponents<TestProbe>();
  return index < static_cast<int>(probes.size()) ? probes[static_cast<std::size_t>(index)]
                                                 : nullptr;
}

// gtest builds a new fixture for each test, so no scene, asset or error count is carried over.
struct ContentFixture : ::testing::Test {
  World world{BasicContent()};
  void SetUp() override { InstallContent(world); }
  // Loads within the call by setting the frame count to zero for a moment. A failed ASSERT leaves
  // just this helper, and the calling test goes on.
  void LoadNow(const std::string& name) {
    int frames = world.LoadFrames();
    world.SetLoadFrames(0);
    auto op = SceneManager::LoadSceneAsync(name);
    // Put back before the checks, which may return early, so a test that asked for two load frames
    // still has them.
    world.SetLoadFrames(frames);
    ASSERT_TRUE(op->isDone());
    ASSERT_TRUE(op->error().empty()) << op->error();
  }
};

TEST_F(ContentFixture, ScenesLoadByNameAndIndexSyncAndAsync) {
  struct Case {
    const char* label;
    std::function<std::shared_ptr<AsyncOperation>()> request;  // null op: a plain LoadScene
  };
  std::vector<Case> cases = {
      {"sync by name",
       [] {
         SceneManager::LoadScene("Gameplay");
         return std::shared_ptr<AsyncOperation>();
       }},
      {"sync by index",
       [] {
         SceneManager::LoadScene(1);
         return std::shared_ptr<AsyncOperation>();
       }},
      {"async by name", [] { return SceneManager::LoadSceneAsync("Gameplay"); }},
      {"async by index", [] { return SceneManager::LoadSceneAsync(1); }},
  };
  // Two load frames make an asynchronous load take three ticks: two that advance it and one that
  // switches scenes.
  world.SetLoadFrames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts each case from Menu, so a Hero found later must come from the request under test.
    LoadNow("Menu");
    auto op = c.request();
    std::vector<float> progress;
    // Ticks until the Menu object is gone, at most three times. The limit keeps a load that never
    // finishes from hanging the test.
    for (int frame = 0; frame < 3 && Named("Menu"); ++frame) {
      world.Tick(1 / 60.0);
      if (op) progress.push_back(op->progress());
    }
    if (op) {
      // Loading fills the range up to 0.9, so two frames give 0.45 and 0.9, and the tick that
      // switches scenes gives 1.
      EXPECT_EQ(progress, (std::vector<float>{0.45f, 0.9f, 1.f}));
      EXPECT_TRUE(op->isDone());
    }
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Gameplay");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1);
    EXPECT_EQ(CountNamed("Hero"), 1);
    EXPECT_EQ(CountNamed("Menu"), 0);
  }
  EXPECT_EQ(ContentErrorCount(), 0);
}

TEST_F(ContentFixture, BuildListComesFromBuildJsonAndUnlistedFilesLoadByName) {
  // The order is that of the file, and it supplies the indices: Gameplay is 1.
  EXPECT_EQ(world.BuildList(), (std::vector<std::string>{"Menu", "Gameplay", "Wiring"}));
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  LoadNow("Extra");
  // A scene outside the build list has no index, which is shown as -1, but can still be loaded by
  // name.
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, -1);
  EXPECT_NE(Named("Extra"), nullptr);

  LogCapture log;
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  // An unknown name ends the request at once with an error and leaves the current scene running.
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->error().empty());
  EXPECT_NE(Named("Extra"), nullptr);
}

TEST_F(ContentFixture, ObjectsAndFieldsOfEachKind) {
  LoadNow("Gameplay");
  EXPECT_EQ(ContentErrorCount(), 0);
  GameObject* hero = Named("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->tag, "Player");
  EXPECT_EQ(hero->layer, 3);
  EXPECT_EQ(hero->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(hero->transform().localRotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(hero->transform().localScale(), Vector3(2, 2, 2));

  TestProbe* p = ProbeOn("Hero");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "brave");
  EXPECT_EQ(p->mode, TestMode::FadeOut);
  EXPECT_EQ(p->modeByNumber, TestMode::FadeIn);
  EXPECT_EQ(p->list, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(p->offset, Vector3(0.5f, 0, -1));
  EXPECT_EQ(p->facing, Quaternion::Euler(0, 180, 0));
  EXPECT_FLOAT_EQ(p->tint.g, 0.5f);
  EXPECT_FLOAT_EQ(p->tint.a, 1.f);
  EXPECT_FLOAT_EQ(p->curve.Evaluate(1), 10.f);
  EXPECT_FLOAT_EQ(p->range.min, -1.f);
  EXPECT_FLOAT_EQ(p->range.max, 4.f);

  // The second probe on Buddy is of the derived type. The cast proves that the loader created that
  // type and not its base.
  auto* second = dynamic_cast<TestProbeChild*>(ProbeOn("Buddy", 1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->extra, 9);         // own field
  EXPECT_EQ(second->label, "second");  // field of its base
  EXPECT_FALSE(second->enabled());
}

TEST_F(ContentFixture, ReferencesReachObjectsLaterAndEarlierInTheFile) {
  // Hero names Buddy before the loader gets to it in the file, so references can be filled in only
  // after the objects exist.
  LoadNow("Gameplay");
  TestProbe* hero = ProbeOn("Hero");
  TestProbe* buddy = ProbeOn("Buddy");
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(buddy, nullptr);
  EXPECT_EQ(hero->peer.get(), buddy);  // forward
  EXPECT_EQ(buddy->peer.get(), hero);  // backward
  // The type of the field decides what is held: the Transform of Spawn for spot, the object itself
  // for buddy.
  EXPECT_EQ(hero->spot.get(), &Named("Spawn")->transform());
  EXPECT_EQ(hero->buddy.get(), Named("Buddy"));
}

TEST_F(ContentFixture, ParentsGiveLocalPosesAndChildOrder) {
  LoadNow("Gameplay");
  Transform& hero = Named("Hero")->transform();
  ASSERT_EQ(hero.childCount(), 2);
  EXPECT_EQ(hero.GetChild(0)->gameObject().name, "Spawn");
  EXPECT_EQ(hero.GetChild(1)->gameObject().name, "SecondChild");
  Transform& spawn = *hero.GetChild(0);
  EXPECT_EQ(spawn.localPosition(), Vector3(0, 0, 5));
  // Scaled by 2 and turned 90 degrees about y: +z becomes +x.
  Vector3 p = spawn.position();
  // The local (0, 0, 5) is scaled to (0, 0, 10), turned to (10, 0, 0) and moved by Hero's position
  // (1, 2, 3), which gives (11, 2, 3).
  EXPECT_NEAR(p.x, 11, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
}

TEST_F(ContentFixture, InactiveObjectsAwakeWhenFirstShown) {
  LoadNow("Gameplay");
  // One frame passes, so the zero counts below show that hidden objects stay asleep and aren't
  // just waiting for their first tick.
  world.Tick(1 / 60.0);
  GameObject* hidden = Named("Hidden");
  GameObject* child = Named("HiddenChild");
  ASSERT_NE(hidden, nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  // The child's own flag is on; it is hidden through its parent. That is why showing the parent is
  // enough to wake both.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(ProbeOn("Hidden")->awakes, 0);
  EXPECT_EQ(ProbeOn("HiddenChild")->awakes, 0);
  EXPECT_EQ(ProbeOn("Hero")->awakes, 1);
  EXPECT_EQ(ProbeOn("Buddy", 1)->awakes, 1);  // a disabled component still wakes

  hidden->SetActive(true);
  // No tick lies between: Awake runs inside SetActive.
  EXPECT_EQ(ProbeOn("Hidden")->awakes, 1);
  EXPECT_EQ(ProbeOn("HiddenChild")->awakes, 1);
  EXPECT_TRUE(ProbeOn("HiddenChild")->isActiveAndEnabled());
}

TEST_F(ContentFixture, WiringCallsEachConstantKindAndTheBuiltInBindables) {
  LoadNow("Wiring");
  ASSERT_EQ(ContentErrorCount(), 0);
  TestProbe* first = ProbeOn("Target");
  TestProbe* second = ProbeOn("Target", 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_FALSE(Named("Late")->activeSelf());
  EXPECT_EQ(ProbeOn("Late")->awakes, 0);

  ProbeOn("Switch")->OnFire.Invoke();
  // The list is compared in order, so the entries must run as they are wired. "string #hash" shows
  // that a text starting with # can reach a string parameter without being taken for an object
  // reference.
  EXPECT_EQ(first->calls,
            (std::vector<std::string>{"none", "bool true", "int 3", "float 2.5", "string go",
                                      "string #hash", "object Door", "object null", "scale 2",
                                      "mode 1", "mode 2", "take second", "state Patrol"}));
  // Two probes sit on Target, and a single entry reaches the second one, so the wiring can tell
  // components of the same type apart.
  EXPECT_EQ(second->calls, (std::vector<std::string>{"none"}));
  EXPECT_FALSE(Named("Door")->activeSelf());
  EXPECT_FALSE(ProbeOn("Hud")->enabled());
  EXPECT_FALSE(ProbeOn("Door")->enabled());  // "Behaviour" names any behaviour
  EXPECT_TRUE(Named("Late")->activeSelf());
  EXPECT_EQ(ProbeOn("Late")->awakes, 1);

  // Cleared so that the next comparison sees the calls of OnValue alone.
  first->calls.clear();
  // One entry receives the event's own value, 4.5, while the other keeps the constant from the
  // file.
  ProbeOn("Switch")->OnValue.Invoke(4.5f);
  EXPECT_EQ(first->calls, (std::vector<std::string>{"float 4.5", "string fixed"}));
}

TEST_F(ContentFixture, AssetsAreLoadedOnceAndShared) {
  LoadNow("Gameplay");
  TestProbe* hero = ProbeOn("Hero");
  TestProbe* buddy = ProbeOn("Buddy");
  ASSERT_TRUE(hero->state);
  // Comparing pointers, not contents: two components that name the same file must hold one object.
  EXPECT_EQ(hero->state.get(), buddy->state.get());
  EXPECT_EQ(hero->state->name, "Patrol");
  EXPECT_FLOAT_EQ(hero->state->speed, 2.5f);

  // An asset's references: its name defaults to the file's stem; paths are normalised.
  TestState* alert = hero->state->next.get();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->name, "alert");
  EXPECT_FLOAT_EQ(alert->speed, 6.f);
  ASSERT_TRUE(alert->next);
  EXPECT_EQ(alert->next->name, "PatrolCopy");
  EXPECT_EQ(alert->next->notes.get(), hero->notes.get());
  ASSERT_TRUE(hero->notes);
  EXPECT_EQ(hero->notes->text, "Hello, guard.\n");
  EXPECT_EQ(hero->notes->name, "greeting");

  AssetCache& assets = world.Service<AssetCache>();
  EXPECT_EQ(assets.Load<TestState>("assets/guards/patrol.json"), hero->state.get());
  // The four are Patrol, alert, PatrolCopy and the greeting text. The load just above adds none,
  // as it finds Patrol already there.
  EXPECT_EQ(assets.LoadedCount(), 4u);

  // A later load of the scene shares the same assets.
  TestState* before = hero->state.get();
  // Replaces the scene and its objects, so hero must not be used after this line. The state's
  // address was saved beforehand for the comparison.
  LoadNow("Gameplay");
  EXPECT_EQ(ProbeOn("Hero")->state.get(), before);
  EXPECT_EQ(ContentErrorCount(), 0);
}

TEST(ContentWorlds, EachWorldHasItsOwnAssets) {
  // Declared outside the block so that it outlives the first world.
  Ref<TestState> kept;
  {
    World world(BasicContent());
    kept = world.Service<AssetCache>().Load<TestState>("assets/guards/patrol.json");
    ASSERT_TRUE(kept);
  }
  // The reference reads as empty once its world is gone, so holding a Ref doesn't keep an asset
  // alive.
  EXPECT_FALSE(kept);
  World world(BasicContent());
  EXPECT_TRUE(world.Service<AssetCache>().Load<TestState>("assets/guards/patrol.json"));
}

}  // namespace
