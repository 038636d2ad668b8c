/*
 * Presses a button through its click list and checks how a one-press job is put on it and taken
 * off again. AssignEvents or AssignCustomEvent puts the job on the list; a press then runs the
 * job's own listeners and its relay, hides the button and drops the run-time listeners, while
 * scene-wired entries stay. The helpers write to one shared journal, so the order of its entries
 * is the order of the calls. A second fixture adds a gameplay UI, whose action button is used when
 * an assignment has none of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ButtonEventsAssign.h"
#include "framework/ButtonInvoker.h"
#include "framework/ConditionalTriggerEvents.h"
#include "framework/GameManager.h"
#include "levels/UIManager.h"
#include "platform/core.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

using _Vantle::ButtonEventsAssign;
using Journal = std::vector<std::string>;

namespace {

struct ButtonFixture : ::testing::Test {
  // Declared first because the button's initializer below creates an object and needs the world to
  // exist by then.
  World world;
  Journal journal;
  Button* button = GameObject::Create("Button")->AddComponent<Button>();

  // The target may be null, which leaves the assignment without a button for the tests of the
  // fallback.
  ButtonEventsAssign* MakeAssign(const std::string& label, Button* target) {
    auto* assign = GameObject::Create(label)->AddComponent<ButtonEventsAssign>();
    assign->Button = target;
    assign->OnButtonClick.AddListener([this, label] { journal.push_back(label); });
    return assign;
  }
  // The listener reads the fixture's button at the time of the press, so it also works when a
  // derived fixture has put another button there.
  ConditionalTriggerEvents* MakeRelay(const std::string& label) {
    auto* relay = GameObject::Create(label)->AddComponent<ConditionalTriggerEvents>();
    relay->OnTriggerEvent.AddListener([this, label] {
      // Written before the press ends the assignment: the button is still shown.
      journal.push_back(label + (button->gameObject().activeSelf() ? " (shown)" : " (hidden)"));
    });
    return relay;
  }
  // A scene-wired entry on the button's click list: raises `relay`.
  void WireInScene(ConditionalTriggerEvents* relay) {
    // The entry is bound by type and method name through the registry, not by a lambda. ASSERT_NE
    // leaves just this helper, so on failure the test itself would carry on without the entry.
    const TypeDescriptor* type = TypeRegistry::Get().Find("ConditionalTriggerEvents");
    ASSERT_NE(type, nullptr);
    button->onClick.AddPersistent(Ref<Object>(relay), type->FindMethod("OnEvent", ArgKind::None),
                                  Arg());
  }
  void RunTimeListener(const std::string& label) {
    button->onClick.AddListener([this, label] { journal.push_back(label); });
  }
};

// The button starts hidden with a foreign listener on it. AssignEvents must show it and clear that
// listener, which is why "earlier listener" is missing from the journal. The relay runs after the
// click list and before the button is hidden.
TEST_F(ButtonFixture, OnePressRunsTheJobOnceThenEndsIt) {
  ButtonEventsAssign* assign = MakeAssign("click", button);
  assign->AddConditionalEvent(MakeRelay("relay"));
  button->gameObject().SetActive(false);
  RunTimeListener("earlier listener");

  assign->AssignEvents();
  EXPECT_TRUE(button->gameObject().activeSelf());
  button->onClick.Invoke();
  EXPECT_EQ(journal, (Journal{"click", "relay (shown)"}));
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_EQ(button->onClick.ListenerCount(), 0);

  journal.clear();
  // The job was removed by the first press, so a second one finds an empty list.
  button->onClick.Invoke();
  EXPECT_EQ(journal, Journal{});
}

// AssignEvents and CancelEvents clear what AddListener added but not what AddPersistent added. The
// scene entry also runs ahead of the job.
TEST_F(ButtonFixture, RunTimeListenersGoAndSceneEntriesStay) {
  ButtonEventsAssign* assign = MakeAssign("click", button);
  WireInScene(MakeRelay("scene entry"));
  RunTimeListener("run-time listener");

  assign->AssignEvents();
  button->onClick.Invoke();
  EXPECT_EQ(journal, (Journal{"scene entry (shown)", "click"}));

  journal.clear();
  assign->AssignEvents();
  assign->CancelEvents();
  EXPECT_FALSE(button->gameObject().activeSelf());
  // Invoke doesn't depend on the button being shown, so the scene entry still runs and records it
  // as hidden.
  button->onClick.Invoke();
  EXPECT_EQ(journal, (Journal{"scene entry (hidden)"}));
}

// Unlike AssignEvents, AssignCustomEvent adds to the list without clearing it first, so the other
// listener runs before the job.
TEST_F(ButtonFixture, AssignCustomEventRunsBesideTheOthers) {
  ButtonEventsAssign* assign = MakeAssign("click", button);
  RunTimeListener("other listener");
  assign->AssignCustomEvent();
  button->onClick.Invoke();
  EXPECT_EQ(journal, (Journal{"other listener", "click"}));
  // The press still ends every run-time listener, the other one's too.
  EXPECT_EQ(button->onClick.ListenerCount(), 0);
}

// Three listeners are on the button: A, the other one and B. Taking out A leaves two in their old
// order, and the button is hidden even though they remain.
TEST_F(ButtonFixture, RemoveCustomEventTakesOutOnlyItsOwnListener) {
  ButtonEventsAssign* a = MakeAssign("A", button);
  ButtonEventsAssign* b = MakeAssign("B", button);
  a->AssignCustomEvent();
  RunTimeListener("other listener");
  b->AssignCustomEvent();

  a->RemoveCustomEvent();
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_EQ(button->onClick.ListenerCount(), 2);
  button->onClick.Invoke();
  EXPECT_EQ(journal, (Journal{"other listener", "B"}));
}

TEST_F(ButtonFixture, RelayCanBeClearedAndADestroyedOneIsSkipped) {
  ButtonEventsAssign* assign = MakeAssign("click", button);
  ConditionalTriggerEvents* relay = MakeRelay("relay");
  assign->AddConditionalEvent(relay);
  // Cleared before the job is assigned, so the press runs the click list alone.
  assign->RemoveConditionalEvent();
  assign->AssignEvents();
  button->onClick.Invoke();
  EXPECT_EQ(journal, (Journal{"click"}));

  journal.clear();
  assign->AddConditionalEvent(relay);
  // The assignment still refers to the relay when it is destroyed. The press has to notice that
  // and skip it, keeping the rest of the job.
  Destroy(relay);
  assign->AssignEvents();
  button->onClick.Invoke();
  EXPECT_EQ(journal, (Journal{"click"}));
}

// The added listener destroys the button's object in the middle of its own press. Hiding the
// button and clearing its list come after that, so they must first check that it still exists. The
// log capture starts after the assignment and covers the press alone.
TEST_F(ButtonFixture, AButtonDestroyedByTheJobEndsThePressQuietly) {
  ButtonEventsAssign* assign = MakeAssign("click", button);
  assign->OnButtonClick.AddListener([this] { Destroy(&button->gameObject()); });
  assign->AssignEvents();
  LogCapture log;
  button->onClick.Invoke();
  EXPECT_EQ(journal, (Journal{"click"}));
  EXPECT_TRUE(log.Lines().empty());
}

// The shared action button of the gameplay UI stands in for an unset Button.
struct ActionButtonFixture : ButtonFixture {
  _Vantle::UIManager* ui = nullptr;
  // Points the inherited button at the UI's action button, so the journal helpers and the checks
  // act on that one.
  void SetUp() override {
    world.LoadSceneNow("Controller", [&] {
      GameObject::Create("GameManager")->AddComponent<_Vantle::GameManager>();
      GameObject* canvas = GameObject::Create("GameplayUI");
      ui = canvas->AddComponent<_Vantle::UIManager>();
      GameObject* controls = GameObject::Create("Controls", &canvas->transform());
      ui->ControlsGroup = controls->AddComponent<CanvasGroup>();
      button = GameObject::Create("ActionButton", &controls->transform())->AddComponent<Button>();
      ui->ActionButton = button;
    });
    world.Tick(1 / 60.0);
  }
};

// With no button of its own, the assignment takes the UI's action button and stores it in its
// Button field before hiding and clearing it.
TEST_F(ActionButtonFixture, CancelEventsTakesAndKeepsTheActionButton) {
  ButtonEventsAssign* assign = MakeAssign("click", nullptr);
  button->gameObject().SetActive(true);
  RunTimeListener("run-time listener");
  assign->CancelEvents();
  EXPECT_EQ(assign->Button.get(), button);
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_EQ(button->onClick.ListenerCount(), 0);

  // Kept: a later change of the UI's button does not move the assignment.
  ui->ActionButton = GameObject::Create("Other")->AddComponent<Button>();
  assign->AssignEvents();
  EXPECT_EQ(assign->Button.get(), button);
  button->onClick.Invoke();
  EXPECT_EQ(journal, (Journal{"click"}));
}

// The other three operations fall back to the action button; this one just logs. The action button
// must stay shown, and Button must stay null.
TEST_F(ActionButtonFixture, RemoveCustomEventDoesNotLookForTheActionButton) {
  ButtonEventsAssign* assign = MakeAssign("click", nullptr);
  button->gameObject().SetActive(true);
  LogCapture log;
  assign->RemoveCustomEvent();
  EXPECT_TRUE(log.Contains("ButtonEventsAssign.RemoveCustomEvent: Button is not set"));
  EXPECT_EQ(assign->Button.get(), nullptr);
  EXPECT_TRUE(button->gameObject().activeSelf());
}

// The plain fixture has no gameplay UI, so the fallback finds nothing. Four calls give four lines,
// but three carry the fallback message, because RemoveCustomEvent reports the unset Button in its
// own words.
TEST_F(ButtonFixture, WithoutAButtonOrAGameplayUiEachOperationLogsAndDoesNothing) {
  ButtonEventsAssign* assign = MakeAssign("click", nullptr);
  LogCapture log;
  assign->AssignEvents();
  assign->AssignCustomEvent();
  assign->CancelEvents();
  assign->RemoveCustomEvent();
  EXPECT_EQ(log.Count("ButtonEventsAssign."), 4u);
  EXPECT_EQ(log.Count("no Button and no action button on the gameplay UI"), 3u);
}

// The invoker raises the scene entries and then the run-time listeners. No assignment is involved
// here, so nothing has hidden the button by the time the relay writes "(shown)".
TEST_F(ButtonFixture, ButtonInvokerRaisesTheClickListAsAPressWould) {
  WireInScene(MakeRelay("scene entry"));
  RunTimeListener("run-time listener");
  auto* invoker = GameObject::Create("Invoker")->AddComponent<ButtonInvoker>();
  invoker->Button = button;
  invoker->OnClickInvokeButtton();
  EXPECT_EQ(journal, (Journal{"scene entry (shown)", "run-time listener"}));

  // Without a button the call must log and return, not read through the null reference.
  invoker->Button = nullptr;
  LogCapture log;
  invoker->OnClickInvokeButtton();
  EXPECT_TRUE(log.Contains("ButtonInvoker.OnClickInvokeButtton: Button is not set"));
}

}  // namespace
