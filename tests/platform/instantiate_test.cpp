/*
 * Loads small JSON scenes into a World, clones their objects with Instantiate and compares the
 * clone with its original. A probe component writes its lifecycle hooks to one shared journal and
 * its event calls to a list of its own, so a test can see what ran, in which order and on which
 * object. The fixture loads a scene, runs one frame and empties the journal, which leaves later
 * entries to the cloning under test. The cases cover values, references, event wiring, hook
 * timing, templates, and the log lines for what cannot be cloned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"
#include "platform/core/field_codec_math.h"
#include "platform/physics/layer_mask.h"

namespace {
enum class Mood { Calm, Alert };

// A value content can set but nothing can write back.
struct Secret {
  int value = 0;
};
}  // namespace

// The scene text gives a mood by name, and this table ties the names to the values. It has to
// stand before CopyProbe registers its mood field, because a specialization must be declared
// before its first use.
template <>
struct EnumNames<Mood> {
  static constexpr std::pair<Mood, const char*> values[] = {{Mood::Calm, "Calm"},
                                                            {Mood::Alert, "Alert"}};
};

template <>
struct FieldCodec<Secret> {
  // Reading hands the number to the int codec, so "secret": 7 sets value to 7. With no writing
  // counterpart here, Instantiate logs the field and leaves the clone's value at 0.
  static void Read(Secret& out, const nlohmann::json& j, FieldContext& ctx) {
    FieldCodec<int>::Read(out.value, j, ctx);
  }
};

namespace {

// Global because a clone's first hooks run inside Instantiate, before the test holds a pointer to
// the clone. One list for all probes also keeps the order between objects.
std::vector<std::string> g_journal;

struct Span {
  float low = 0;
  float high = 0;
  static void DescribeRecord(RecordInfo<Span>& r) {
    r.field("low", &Span::low).field("high", &Span::high);
  }
};

// Carries many kinds of field side by side, so one clone exercises plain values, an enum, a list,
// a nested record, references and an event.
class CopyProbe : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Mood mood = Mood::Calm;
  std::vector<int> list;
  Vector3 offset;
  Quaternion facing = Quaternion::identity();
  Color tint;
  AnimationCurve curve;
  Span span;
  LayerMask mask;
  Ref<CopyProbe> peer;
  Ref<Transform> spot;
  Ref<GameObject> buddy;
  Event<> OnFire;

  std::vector<std::string> calls;  // run-time state: never copied

  // Logging count proves that fields are filled in before Awake: a clone of the root must write
  // "Awake 3", where an unset field would give "Awake 0".
  void Awake() override { Note("Awake " + std::to_string(count)); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // The two overloads leave different text, so calls shows which one the event argument picked: 5
  // gives "int 5", "outside" gives "string outside".
  void Hit(int v) { calls.push_back("int " + std::to_string(v)); }
  void Hit(std::string v) { calls.push_back("string " + v); }

  // The names are the keys used in the scene text. Hit is overloaded, so the signature in
  // method<...> is needed to say which function is meant; both are registered under one name.
  static void Describe(TypeInfo<CopyProbe>& t) {
    t.field("count", &CopyProbe::count)
        .field("speed", &CopyProbe::speed)
        .field("flag", &CopyProbe::flag)
        .field("label", &CopyProbe::label)
        .field("mood", &CopyProbe::mood)
        .field("list", &CopyProbe::list)
        .field("offset", &CopyProbe::offset)
        .field("facing", &CopyProbe::facing)
        .field("tint", &CopyProbe::tint)
        .field("curve", &CopyProbe::curve)
        .field("span", &CopyProbe::span)
        .field("mask", &CopyProbe::mask)
        .field("peer", &CopyProbe::peer)
        .field("spot", &CopyProbe::spot)
        .field("buddy", &CopyProbe::buddy)
        .event("OnFire", &CopyProbe::OnFire)
        .method<void(int)>("Hit", &CopyProbe::Hit)
        .method<void(std::string)>("Hit", &CopyProbe::Hit);
  }

 private:
  // Entries carry the object's name, which a clone shares with its original. The journal alone
  // cannot tell the two apart, so tests empty it before the step they measure.
  void Note(const std::string& hook) { g_journal.push_back(gameObject().name + "." + hook); }
};
REGISTER_TYPE(CopyProbe);

// Mixes a copyable field, one that cannot be written back and a reference, to show that a failing
// field does not stop its neighbours from being copied.
class SecretKeeper : public Behaviour {
 public:
  int count = 0;
  Secret secret;
  Ref<CopyProbe> pick;
  static void Describe(TypeInfo<SecretKeeper>& t) {
    t.field("count", &SecretKeeper::count)
        .field("secret", &SecretKeeper::secret)
        .field("pick", &SecretKeeper::pick);
  }
};
REGISTER_TYPE(SecretKeeper);

// Has no REGISTER_TYPE line, which makes it the component Instantiate must report and skip.
class Unlisted : public Component {};

// Root and child refer to each other, while outside lies beyond the cloned hierarchy; this
// separates references that must move to the clone from those that must stay. The child's probe
// starts disabled, and the event mixes inner and outer targets with both Hit overloads.
const char* kScene = R"({"objects": [
  {"id": "root", "name": "Root", "tag": "Player", "layer": 3, "position": [1, 2, 3],
   "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"type": "CopyProbe", "fields": {
     "count": 3, "speed": 1.5, "flag": true, "label": "hi", "mood": "Alert", "list": [1, 2],
     "offset": [0.1, 0.2, 0.3], "facing": [0, 45, 0], "tint": [1, 0.5, 0.25, 0.75],
     "curve": [[0, 0], [1, 2, 0.5, 0.5]], "span": {"low": 1, "high": 2}, "mask": ["UI"],
     "peer": "#child", "spot": "#child", "buddy": "#outside"},
    "events": {"OnFire": [
      {"target": "#child", "component": "CopyProbe", "method": "Hit", "arg": 5},
      {"target": "#outside", "component": "CopyProbe", "method": "Hit", "arg": "outside"},
      {"target": "#child", "component": "GameObject", "method": "SetActive", "arg": false}]}}]},
  {"id": "child", "name": "Child", "parent": "#root",
   "components": [{"type": "CopyProbe", "enabled": false, "fields": {"count": 4, "peer": "#root"}}]},
  {"id": "outside", "name": "Outside", "components": [{"type": "CopyProbe"}]}
]})";

struct InstantiateFixture : ::testing::Test {
  World world;
  void SetUp() override { g_journal.clear(); }

  // The single frame lets the placed objects finish Awake, OnEnable and Start before the journal
  // is emptied. Without it their Start entries would turn up in later frames and mix with the
  // clone's. Single mode lets a test call this again in a loop and begin with a fresh scene.
  void Load(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text);
    world.LoadSceneNow(
        "Test", [&] { SceneReader(world, "scenes/Test.json").Build(doc); }, LoadSceneMode::Single);
    world.Tick(1 / 60.0);
    g_journal.clear();
  }
  // Finds templates as well as placed objects. The id must exist in the loaded content.
  GameObject& Object(const std::string& id) {
    GameObject* go = world.Service<ContentObjectIds>().Find(id);
    EXPECT_NE(go, nullptr) << id;
    return *go;
  }
  CopyProbe& Probe(const std::string& id) { return *Object(id).GetComponent<CopyProbe>(); }
  static CopyProbe& ProbeOf(GameObject& go) { return *go.GetComponent<CopyProbe>(); }
  // Needs an object with at least one child.
  static GameObject& FirstChild(GameObject& go) { return go.transform().GetChild(0)->gameObject(); }
};

// A reference to something inside the cloned hierarchy must lead to its counterpart in the clone;
// one that leads outside keeps its target.
TEST_F(InstantiateFixture, CopyKeepsPoseAndFieldsAndPointsInnerReferencesIntoTheCopy) {
  Load(kScene);
  GameObject& root = Object("root");
  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, &root);
  ASSERT_EQ(copy->transform().childCount(), 1);
  GameObject& copyChild = FirstChild(*copy);
  EXPECT_EQ(copy->name, "Root");
  EXPECT_EQ(copy->tag, "Player");
  EXPECT_EQ(copy->layer, 3);
  EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform().localRotation(), root.transform().localRotation());
  EXPECT_EQ(copy->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
  EXPECT_FALSE(ProbeOf(copyChild).enabled());

  const CopyProbe& a = Probe("root");
  const CopyProbe& b = ProbeOf(*copy);
  // Pairs a field name with its comparison, so a failure names the field that was not copied.
  struct Same {
    const char* field;
    std::function<bool(const CopyProbe&)> equal;
  };
  // Mood and span are compared with the scene's literal values, which differ from their defaults
  // of Calm and 0, so a field left at its default fails.
  std::vector<Same> values = {
      {"count", [&](const CopyProbe& p) { return p.count == a.count; }},
      {"speed", [&](const CopyProbe& p) { return p.speed == a.speed; }},
      {"flag", [&](const CopyProbe& p) { return p.flag == a.flag; }},
      {"label", [&](const CopyProbe& p) { return p.label == a.label; }},
      {"mood", [&](const CopyProbe& p) { return p.mood == Mood::Alert; }},
      {"list", [&](const CopyProbe& p) { return p.list == a.list; }},
      {"offset",
       [&](const CopyProbe& p) { return p.offset.x == a.offset.x && p.offset.z == a.offset.z; }},
      {"facing", [&](const CopyProbe& p) { return p.facing == a.facing; }},
      {"tint", [&](const CopyProbe& p) { return p.tint.g == a.tint.g && p.tint.a == a.tint.a; }},
      {"curve",
       [&](const CopyProbe& p) { return p.curve.Evaluate(0.5f) == a.curve.Evaluate(0.5f); }},
      {"span", [&](const CopyProbe& p) { return p.span.low == 1 && p.span.high == 2; }},
      {"mask", [&](const CopyProbe& p) { return p.mask.value == a.mask.value; }},
  };
  for (const Same& s : values) EXPECT_TRUE(s.equal(b)) << s.field;

  // Untyped pointers let references to a component, a transform and an object share one table.
  struct Points {
    const char* field;
    const void* target;
    const void* expected;
  };
  std::vector<Points> references = {
      {"peer, inside", b.peer.get(), &ProbeOf(copyChild)},
      {"spot, inside", b.spot.get(), &copyChild.transform()},
      {"buddy, outside", b.buddy.get(), &Object("outside")},
      {"child's peer, back to the copy's root", ProbeOf(copyChild).peer.get(), &b},
  };
  for (const Points& r : references) EXPECT_EQ(r.target, r.expected) << r.field;
  // Redirecting the clone's references must not change those of the original.
  EXPECT_EQ(a.peer.get(), &Probe("child")) << "the original is untouched";
}

// Of the three listeners, two aim at the child and must follow into the clone, while the one on
// outside must still reach the same object.
TEST_F(InstantiateFixture, EventWiringIsCopiedAndCallsIntoTheCopy) {
  Load(kScene);
  GameObject* copy = Instantiate(Object("root"));
  ASSERT_NE(copy, nullptr);
  GameObject& copyChild = FirstChild(*copy);
  EXPECT_EQ(ProbeOf(*copy).OnFire.GetPersistentEventCount(), 3);
  ProbeOf(*copy).OnFire.Invoke();
  // The cloned child's probe is disabled, yet the listener reaches it: the enabled flag does not
  // block event calls. The original child's list stays empty.
  EXPECT_EQ(ProbeOf(copyChild).calls, (std::vector<std::string>{"int 5"}));
  EXPECT_FALSE(copyChild.activeSelf());
  EXPECT_TRUE(Probe("child").calls.empty());
  EXPECT_TRUE(Object("child").activeSelf());
  EXPECT_EQ(Probe("outside").calls, (std::vector<std::string>{"string outside"}));
}

// Awake and OnEnable run within Instantiate itself, parent before child, and Start waits for a
// later frame.
TEST_F(InstantiateFixture, CopyGetsItsCreationHooksOnceEachWithItsFieldsSet) {
  Load(kScene);
  GameObject* copy = Instantiate(Object("root"));
  ASSERT_NE(copy, nullptr);
  // The child's probe is disabled: it wakes but is not enabled.
  EXPECT_EQ(g_journal,
            (std::vector<std::string>{"Root.Awake 3", "Root.OnEnable", "Child.Awake 4"}));
  g_journal.clear();
  // Three frames show that Start is not repeated. The child's disabled probe gets none.
  world.RunFrames(3);
  EXPECT_EQ(g_journal, (std::vector<std::string>{"Root.Start"}));
}

// Hooks depend on being active in the whole hierarchy, so hiding either the object or its parent
// has to delay them.
TEST_F(InstantiateFixture, InactiveOriginalOrParentGivesACopyWithoutHooksUntilShown) {
  struct Case {
    const char* label;
    bool hideOriginal;
    bool underHiddenParent;
  };
  std::vector<Case> cases = {{"inactive original", true, false},
                             {"under an inactive parent", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Load(kScene);
    GameObject& root = Object("root");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    if (c.hideOriginal) root.SetActive(false);
    g_journal.clear();
    // The hidden object is created in both cases but serves as parent in the second one only; the
    // first clone gets no parent.
    GameObject* copy = Instantiate(root, c.underHiddenParent ? &hidden->transform() : nullptr);
    ASSERT_NE(copy, nullptr);
    // The clone takes over the original's own active flag. Under the hidden parent it is therefore
    // active itself but inactive in the hierarchy.
    EXPECT_EQ(copy->activeSelf(), !c.hideOriginal);
    EXPECT_FALSE(copy->activeInHierarchy());
    world.RunFrames(2);
    EXPECT_TRUE(g_journal.empty());
    (c.hideOriginal ? copy : hidden)->SetActive(true);
    // The object just shown is the clone in the first case and its parent in the second. Either
    // way the full hook sequence follows once, still with count 3 and 4, so the copied fields
    // survived the wait.
    world.RunFrames(2);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Root.Awake 3", "Root.OnEnable", "Child.Awake 4",
                                                   "Root.Start"}));
  }
}

// Two components of one type sit on the object, so a lookup by type alone would return the first,
// with count 1. The result must be the one at the same position as the argument, with count 2.
TEST_F(InstantiateFixture, TypedFormReturnsTheCopysMatchingComponent) {
  Load(R"({"objects": [{"id": "pair", "components": [
    {"type": "CopyProbe", "fields": {"count": 1}}, {"type": "CopyProbe", "fields": {"count": 2}}]}]})");
  CopyProbe* second = Object("pair").GetComponents<CopyProbe>()[1];
  CopyProbe* copy = Instantiate(*second);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(&copy->gameObject(), &Object("pair"));
  EXPECT_EQ(copy->count, 2);
  EXPECT_EQ(copy->gameObject().GetComponents<CopyProbe>()[1], copy);
}

// The row template has a child template that it refers to, and the placed panel refers to the row.
// That covers references within templates and from the scene to a template.
const char* kTemplates = R"({
  "templates": [
    {"id": "row", "name": "Row", "components": [{"type": "CopyProbe", "fields": {"count": 9, "peer": "#label"}}]},
    {"id": "label", "name": "Label", "parent": "#row", "components": [{"type": "CopyProbe"}]}],
  "objects": [
    {"id": "panel", "name": "Panel", "components": [{"type": "CopyProbe", "fields": {"buddy": "#row"}}]}]
})";

TEST_F(InstantiateFixture, TemplateFromContentIsNeverPlacedAndCopiesIntoTheScene) {
  Load(kTemplates);
  GameObject& row = Object("row");
  EXPECT_FALSE(row.activeInHierarchy());
  // The templates hold probes too, but the search must pass over them and find the panel's.
  EXPECT_EQ(FindObjectOfType<CopyProbe>(), &Probe("panel"));
  world.RunFrames(2);
  EXPECT_TRUE(g_journal.empty()) << "a template gets no hooks";

  CopyProbe& panel = Probe("panel");
  ASSERT_EQ(panel.buddy.get(), &row);
  // The second round proves that cloning leaves the template reusable: the same hooks run again
  // and the panel's child count goes from 1 to 2.
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    g_journal.clear();
    GameObject* copy = Instantiate(*panel.buddy, &panel.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &panel.transform());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(ProbeOf(*copy).peer.get(), &ProbeOf(FirstChild(*copy)));
    // Label sets no count, hence the 0. Row is enabled before Label wakes.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Row.Awake 9", "Row.OnEnable", "Label.Awake 0",
                                                   "Label.OnEnable"}));
    EXPECT_EQ(panel.transform().childCount(), n);
  }
  EXPECT_FALSE(row.activeInHierarchy());
  EXPECT_EQ(ContentErrorCount(), 0);
}

// A parent link across the two groups is refused in both directions, and the placed object ends up
// without a parent.
TEST_F(InstantiateFixture, TemplatesAndPlacedObjectsKeepToTheirOwnSide) {
  struct Case {
    const char* label;
    const char* scene;
    const char* error;
  };
  std::vector<Case> cases = {
      {"template under a placed object",
       R"({"templates": [{"id": "t", "parent": "#o"}], "objects": [{"id": "o"}]})",
       "a template's parent must be a template"},
      {"placed object under a template",
       R"({"templates": [{"id": "t"}], "objects": [{"id": "o", "parent": "#t"}]})",
       "an object's parent cannot be a template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The capture must exist before Load, because the error is logged while the scene is built.
    LogCapture log;
    Load(c.scene);
    EXPECT_TRUE(log.Contains(c.error));
    EXPECT_EQ(Object("o").transform().parent(), nullptr);
  }
}

// The unwritable secret field is present in all three cases; arrange adds the further obstacle.
// Whatever is reported, count must still arrive as 2.
TEST_F(InstantiateFixture, WhatCannotBeCopiedIsReportedAndTheRestIsCopied) {
  struct Case {
    const char* label;
    std::function<void(GameObject&)> arrange;
    const char* logged;
  };
  std::vector<Case> cases = {
      {"a field type without a writer", [](GameObject&) {},
       "component SecretKeeper, field \"secret\": its type cannot be copied or saved; not copied"},
      {"an unregistered component", [](GameObject& go) { go.AddComponent<Unlisted>(); },
       "is not a registered type; not copied"},
      {"a reference \"#id\" cannot name",
       [](GameObject& go) {
         go.AddComponent<CopyProbe>();
         // An "#id" reference finds the first component of its type. The probe added on the line
         // before takes that place, so this one cannot be named and the clone's pick stays null.
         go.GetComponent<SecretKeeper>()->pick = go.AddComponent<CopyProbe>();
       },
       "field \"pick\": it holds a later one of several components of its type on \"Keeper\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Load(R"({"objects": [{"id": "keeper", "name": "Keeper",
      "components": [{"type": "SecretKeeper", "fields": {"count": 2, "secret": 7}}]}]})");
    c.arrange(Object("keeper"));
    LogCapture log;
    GameObject* copy = Instantiate(Object("keeper"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.Contains(std::string("Instantiate \"Keeper\": object \"Keeper\", ")));
    EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(copy->GetComponent<SecretKeeper>()->count, 2);
    // The original holds 7, so 0 shows that the clone kept its default.
    EXPECT_EQ(copy->GetComponent<SecretKeeper>()->secret.value, 0);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_EQ(copy->GetComponent<SecretKeeper>()->pick.get(), nullptr);
  }
}

// No frame runs between Destroy and Instantiate, so a destroyed object must be refused at once and
// not just after the frame ends.
TEST_F(InstantiateFixture, DestroyedOriginalOrParentGivesNullWithALogLine) {
  Load(kScene);
  GameObject* parent = GameObject::Create("Gone");
  Destroy(parent);
  LogCapture log;
  EXPECT_EQ(Instantiate(Object("root"), &parent->transform()), nullptr);
  EXPECT_TRUE(log.Contains("Instantiate \"Root\": the parent is destroyed"));
  GameObject& outside = Object("outside");
  Destroy(outside);
  EXPECT_EQ(Instantiate(outside), nullptr);
  EXPECT_TRUE(log.Contains("Instantiate: the original object is destroyed"));
}

}  // namespace
