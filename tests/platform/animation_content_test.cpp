/*
 * Loads animator controllers from JSON files in a temporary folder and checks what reaches the
 * running animators. Each test writes its files, passes the folder to the world through
 * WorldOptions and loads them with the world's AssetCache. The good controller is shared by two
 * animators, which shows that state behaviours are separate instances with the same loaded fields,
 * while events and a trigger drive one of them through its states. The bad controllers each hold
 * one mistake and must be reported as content errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/animation/animator.h"
#include "platform/content/asset_cache.h"
#include "platform/content/content_errors.h"
#include "platform/content/text_asset.h"
#include "platform/core.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1 / 60.0;

// A state component as content lists them: a bool written on entry and exit, and a text asset
// it names, to show asset references reach every instance.
class AnimTestSetBool : public StateMachineBehaviour {
 public:
  // Differs from the "Jumping" in the controller file on purpose of the check: reading "Jumping"
  // from an instance proves that the file's value replaced this default.
  std::string BoolString = "StickToGround";
  bool BoolEnterValue = false;
  bool BoolExitValue = false;
  Ref<TextAsset> Note;
  // Not listed in Describe, so content can't set it. It counts the entries of this one instance,
  // which tells two animators' copies apart.
  int enters = 0;

  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
    ++enters;
    a.SetBool(BoolString, BoolEnterValue);
  }
  // The controller leaves BoolExitValue out, so the default false applies and leaving the Jump
  // state clears "Jumping".
  void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override {
    a.SetBool(BoolString, BoolExitValue);
  }
  // These names are the keys that the "fields" object of a content file may use; another key, such
  // as "Colour" in the test below, is a content error. The base call comes first to take in the
  // base type's description.
  static void Describe(TypeInfo<AnimTestSetBool>& t) {
    t.base<StateMachineBehaviour>()
        .field("BoolString", &AnimTestSetBool::BoolString)
        .field("BoolEnterValue", &AnimTestSetBool::BoolEnterValue)
        .field("BoolExitValue", &AnimTestSetBool::BoolExitValue)
        .field("Note", &AnimTestSetBool::Note);
  }
};
// Makes the type known by name, which is how "type": "AnimTestSetBool" in a controller file finds
// it.
REGISTER_TYPE(AnimTestSetBool);

class AnimTestListener : public Behaviour {
 public:
  std::vector<std::string> heard;
  void Step(std::string foot) { heard.push_back(foot); }
  void Count(int n) { heard.push_back(std::to_string(n)); }
  // Compares instead of printing, which avoids depending on float formatting. The comparison can
  // be exact because 0.5 has an exact binary form.
  void Amount(float f) { heard.push_back(f == 0.5f ? "half" : "other"); }
  // Event functions are looked up by these names, and the declared parameter type has to suit the
  // event's argument: text for Step, a whole number for Count, a fraction for Amount.
  static void Describe(TypeInfo<AnimTestListener>& t) {
    t.method<void(std::string)>("Step", &AnimTestListener::Step)
        .method<void(int)>("Count", &AnimTestListener::Count)
        .method<void(float)>("Amount", &AnimTestListener::Amount);
  }
};
REGISTER_TYPE(AnimTestListener);

const char* kController = R"({
  "type": "RuntimeAnimatorController",
  "fields": {
    "parameters": [
      {"name": "Run", "type": "Float", "defaultFloat": 3},
      {"name": "Jump", "type": "Trigger"},
      {"name": "Jumping", "type": "Bool"},
      {"name": "Pose", "type": "Int", "defaultInt": 2}
    ],
    "layers": [{
      "name": "Base Layer",
      "defaultState": "Locomotion",
      "states": [
        {"name": "Locomotion", "length": 1, "blendParameter": "Run",
         "blendChildren": [{"threshold": 0, "velocity": [0, 0, 0]},
                           {"threshold": 100, "velocity": [0, 0, 5]}],
         "events": [{"time": 0.1, "function": "Step", "argument": "left"},
                    {"time": 0.2, "function": "Count", "argument": 7},
                    {"time": 0.3, "function": "Amount", "argument": 0.5}],
         "transitions": [{"destination": "Jump", "duration": 0,
                          "conditions": [{"parameter": "Jump", "mode": "If"}]}]},
        {"name": "Jump", "tag": "Air", "length": 0.5, "loop": false, "speed": 2,
         "velocity": [0, 1, 2], "angularVelocity": 10,
         "behaviours": [{"type": "AnimTestSetBool",
                         "fields": {"BoolString": "Jumping", "BoolEnterValue": true,
                                    "Note": "assets/note.txt"}}],
         "transitions": [{"destination": "Locomotion", "hasExitTime": true, "exitTime": 1,
                          "hasFixedDuration": false, "duration": 0.2, "offset": 0.25}]}
      ],
      "anyStateTransitions": []
    }]
  }
})";

class ContentFolder {
 public:
  ContentFolder() {
    // The counter separates folders within one process and the process id separates test runs
    // going on side by side, so no two share files.
    static int counter = 0;
    m_root = fs::temp_directory_path() /
             ("animation_content_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(m_root / "assets");
  }
  ~ContentFolder() {
    // The error code overload is used because a destructor must not throw; a folder that can't be
    // removed is left behind.
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }
  void Write(const std::string& relative, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the world reads it. The target folder must exist already, and the constructor makes
    // just "assets".
    std::ofstream(m_root / relative) << text;
  }
  const fs::path& root() const { return m_root; }

 private:
  fs::path m_root;
};

TEST(AnimatorContent, ControllerFileLoadsWithItsStatesAndBehaviours) {
  // Declared before the world, so it is destroyed after it and the files stay in place for as long
  // as the world may read them.
  ContentFolder folder;
  folder.Write("assets/hero.json", kController);
  folder.Write("assets/note.txt", "hello");
  WorldOptions options;
  options.contentFolder = folder.root();
  World world(options);
  LogCapture log;
  auto* controller =
      world.Service<AssetCache>().Load<RuntimeAnimatorController>("assets/hero.json");
  ASSERT_NE(controller, nullptr);
  // On failure this prints the first captured log line, which usually names the faulty content.
  EXPECT_EQ(ContentErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().front());
  ASSERT_EQ(controller->parameters.size(), 4u);
  ASSERT_EQ(controller->layers.size(), 1u);
  const AnimatorStateData& jump = controller->layers[0].states[1];
  EXPECT_EQ(jump.tag, "Air");
  EXPECT_FALSE(jump.loop);
  EXPECT_EQ(jump.velocity, Vector3(0, 1, 2));
  ASSERT_EQ(jump.transitions.size(), 1u);
  EXPECT_FALSE(jump.transitions[0].hasFixedDuration);
  EXPECT_FLOAT_EQ(jump.transitions[0].offset, 0.25f);

  GameObject* go = GameObject::Create("Hero");
  auto* animator = go->AddComponent<Animator>();
  auto* listener = go->AddComponent<AnimTestListener>();
  animator->runtimeAnimatorController(controller);
  // A second animator on the same controller object. It gets no trigger, so it stays out of Jump
  // and serves as the comparison.
  auto* other = GameObject::Create("Other")->AddComponent<Animator>();
  other->runtimeAnimatorController(controller);

  EXPECT_FLOAT_EQ(animator->GetFloat("Run"), 3);
  EXPECT_EQ(animator->GetInteger("Pose"), 2);
  // 0.35 s carries the 1 s state past its last event at 0.3 without coming round to the first one
  // again.
  world.RunFor(0.35);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"left", "7", "half"}));

  animator->SetTrigger("Jump");
  // One frame is enough because the transition to Jump has a duration of 0. Entering it runs
  // OnStateEnter, which sets "Jumping".
  world.Tick(kFrame);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Air"));
  EXPECT_TRUE(animator->GetBool("Jumping"));
  auto* mine = animator->GetBehaviour<AnimTestSetBool>();
  auto* theirs = other->GetBehaviour<AnimTestSetBool>();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  // Each animator has its own instance, so one entry here leaves the other's count at 0. The
  // loaded fields, the note included, are still present in both.
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(mine->enters, 1);
  EXPECT_EQ(theirs->enters, 0);
  ASSERT_TRUE(theirs->Note);
  EXPECT_EQ(theirs->Note->text, "hello");
  EXPECT_EQ(theirs->BoolString, "Jumping");
}

TEST(AnimatorContent, BadStateBehavioursAreContentErrors) {
  ContentFolder folder;
  folder.Write("assets/bad.json", R"({"type": "RuntimeAnimatorController", "fields": {
    "layers": [{"name": "Base", "states": [{"name": "A", "behaviours": [{"type": "Nope"}]}]}]}})");
  folder.Write("assets/badfield.json", R"({"type": "RuntimeAnimatorController", "fields": {
    "layers": [{"name": "Base", "states": [{"name": "A", "behaviours": [
      {"type": "AnimTestSetBool", "fields": {"Colour": 1}}]}]}]}})");
  // The type is registered, so the name is found, but it derives from Behaviour and not from
  // StateMachineBehaviour.
  folder.Write("assets/notbehaviour.json", R"({"type": "RuntimeAnimatorController", "fields": {
    "layers": [{"name": "Base", "states": [{"name": "A", "behaviours": [
      {"type": "AnimTestListener"}]}]}]}})");
  WorldOptions options;
  options.contentFolder = folder.root();
  World world(options);
  LogCapture log;
  auto& cache = world.Service<AssetCache>();
  cache.Load<RuntimeAnimatorController>("assets/bad.json");
  cache.Load<RuntimeAnimatorController>("assets/badfield.json");
  cache.Load<RuntimeAnimatorController>("assets/notbehaviour.json");
  // Three files with one mistake each give exactly three errors, so no mistake is counted twice
  // and a failed load does not stop the next.
  EXPECT_EQ(ContentErrorCount(), 3);
  EXPECT_TRUE(log.Contains("unknown state behaviour type \"Nope\""));
  EXPECT_TRUE(log.Contains("unknown field \"Colour\" of AnimTestSetBool"));
  EXPECT_TRUE(log.Contains("type AnimTestListener is not a state behaviour"));
}

}  // namespace
