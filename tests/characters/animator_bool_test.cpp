/*
 * Checks when two animator state behaviours write their bool, by running a state from enter to
 * exit and noting the value after each hook. Build puts the behaviour under test on "Act" and a
 * reader behind it, PlayThrough drives the actor through the state once, and the reader fills the
 * rig's list. Build must come first, since it creates the animator and the parameters the other
 * steps use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/m_AnimatorExitBool.h"
#include "characters/m_AnimatorSetBool.h"
#include "platform/animation/animator.h"
#include "platform/core.h"

namespace {

// Listed after the component under test: reads the bool right after each of its hooks.
class BoolReader : public StateMachineBehaviour {
 public:
  // Points at the rig's list; Build sets it before the state is first entered.
  std::vector<std::string>* seen = nullptr;
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { Note("enter", a); }
  void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override { Note("update", a); }
  void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override { Note("exit", a); }

 private:
  void Note(const char* hook, Animator& a) {
    const std::string entry = std::string(hook) + "=" + (a.GetBool("Flag") ? "1" : "0");
    // Repeats are folded: a state that updates for several frames with the same value leaves one
    // "update=1", while a change partway would add an entry.
    if (seen->empty() || seen->back() != entry) seen->push_back(entry);
  }
};

// "Idle" -> "Act" on the trigger "Go"; "Act" plays 0.1 s and returns to "Idle" at once.
struct Rig {
  World world;
  std::unique_ptr<RuntimeAnimatorController> controller =
      std::make_unique<RuntimeAnimatorController>();
  std::vector<std::string> seen;
  Animator* animator = nullptr;

  template <class B>
  void Build(std::function<void(B&)> setup) {
    controller->AddParameter("Flag", AnimatorControllerParameterType::Bool);
    controller->AddParameter("Go", AnimatorControllerParameterType::Trigger);
    AnimatorLayerBuilder base = controller->AddLayer("Base Layer");
    base.AddState("Idle")
        .AddTransition("Act")
        .When("Go", AnimatorConditionMode::If)
        .FixedDuration(0);
    AnimatorStateBuilder act = base.AddState("Act", 0.1f, false);
    // Added ahead of the reader, so a hook has already written the bool when the reader looks at
    // it.
    act.AddBehaviour<B>(setup);
    act.AddBehaviour<BoolReader>([this](BoolReader& r) { r.seen = &seen; });
    // Exit time 1 is the end of the clip, here 0.1 s or about six frames.
    act.AddTransition("Idle").ExitTime(1).FixedDuration(0);
    base.DefaultState("Idle");
    animator = GameObject::Create("Actor")->AddComponent<Animator>();
    animator->runtimeAnimatorController(controller.get());
  }
  void PlayThrough() {
    // One frame in "Idle" first, so the trigger fires from a settled state. The 20 frames after it
    // last a third of a second, well past the end of "Act".
    world.Tick(1 / 60.0);
    animator->SetTrigger("Go");
    for (int i = 0; i < 20; ++i) world.Tick(1 / 60.0);
  }
};

struct SetBoolCase {
  bool enter, update, exit;
  std::vector<std::string> seen;
};

class AnimatorSetBool : public ::testing::TestWithParam<SetBoolCase> {};

TEST_P(AnimatorSetBool, WritesEachValueOnItsHook) {
  const SetBoolCase c = GetParam();
  Rig rig;
  rig.Build<m_AnimatorSetBool>([c](m_AnimatorSetBool& b) {
    b.BoolString = "Flag";
    b.BoolEnterValue = c.enter;
    b.BoolUpdate = c.update;
    b.BoolExitValue = c.exit;
  });
  rig.PlayThrough();
  EXPECT_EQ(rig.seen, c.seen);
  // Back in "Idle" nothing writes the bool, so the exit value is the one that stays.
  EXPECT_EQ(rig.animator->GetBool("Flag"), c.exit);
}

// Across the three rows each hook writes both true and false, so a hook that ignored its setting
// would be caught.
INSTANTIATE_TEST_SUITE_P(
    Values, AnimatorSetBool,
    ::testing::Values(SetBoolCase{true, true, false, {"enter=1", "update=1", "exit=0"}},
                      SetBoolCase{true, false, true, {"enter=1", "update=0", "exit=1"}},
                      SetBoolCase{false, true, true, {"enter=0", "update=1", "exit=1"}}));

TEST(AnimatorExitBool, ClearsTheBoolOnExitOnly) {
  Rig rig;
  rig.Build<m_AnimatorExitBool>([](m_AnimatorExitBool& b) { b.BoolString = "Flag"; });
  // Set by hand after Build has made the parameter. That enter and update still read 1 shows the
  // component left it alone until the exit.
  rig.animator->SetBool("Flag", true);
  rig.PlayThrough();
  EXPECT_EQ(rig.seen, (std::vector<std::string>{"enter=1", "update=1", "exit=0"}));
  EXPECT_FALSE(rig.animator->GetBool("Flag"));
}

}  // namespace
