/*
 * Checks how a trigger volume turns a collider entering or leaving into raised events, filtered by
 * the visitor's tag. The fixture wires the volume's own lists and one relay per direction to a
 * shared journal, so the order of entries shows the order of the raises. Most tests call the enter
 * and exit handlers directly with a distant collider; one moves a body through the box so that
 * physics makes the calls. The button tests add what an exit does to an assigned button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ButtonEventsAssign.h"
#include "framework/ConditionalTriggerEvents.h"
#include "framework/TriggerEvents.h"
#include "platform/core.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/button.h"

using _Vantle::TriggerEvents;
using Journal = std::vector<std::string>;

namespace {

// A volume whose lists and relays write into one journal.
struct VolumeFixture : ::testing::Test {
  World world;
  Journal journal;
  TriggerEvents* volume = nullptr;
  ConditionalTriggerEvents* enterRelay = nullptr;
  ConditionalTriggerEvents* exitRelay = nullptr;

  void SetUp() override {
    GameObject* go = GameObject::Create("Volume");
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // With the object at the origin, this box reaches from -1 to 1 on each axis; the moving-body
    // test depends on that.
    box->size = Vector3(2, 2, 2);
    volume = go->AddComponent<TriggerEvents>();
    volume->OnTriggerEnterEvent.AddListener([this] { journal.push_back("enter"); });
    volume->OnTriggerExitEvent.AddListener([this] { journal.push_back("exit"); });
    enterRelay = MakeRelay("enter relay");
    exitRelay = MakeRelay("exit relay");
    volume->AddOnEnterConditionalEvent(enterRelay);
    volume->AddOnExitConditionalEvent(exitRelay);
  }

  ConditionalTriggerEvents* MakeRelay(const std::string& label) {
    auto* relay = GameObject::Create(label)->AddComponent<ConditionalTriggerEvents>();
    // The label is captured by value, since the listener outlives the string passed in.
    relay->OnTriggerEvent.AddListener([this, label] { journal.push_back(label); });
    return relay;
  }

  // A collider on its own object, away from the volume, for the handlers called directly.
  Collider& Visitor(const std::string& tag) {
    GameObject* go = GameObject::Create("Visitor " + tag);
    go->tag = tag;
    // Far outside the box, so physics adds no entries of its own to those from the direct calls.
    go->transform().position(Vector3(50, 0, 0));
    return *go->AddComponent<SphereCollider>();
  }
};

struct TagCase {
  const char* name;
  std::vector<std::string> tags;
  std::string visitorTag;
  Journal enter;
  Journal exit;
};

// The raises happen once per matching entry in the list, not once per visitor: {"Player",
// "Player"} gives the enter and relay pair twice. An empty list matches nobody, and case matters,
// so "player" does not admit "Player".
TEST_F(VolumeFixture, TagsDecideWhatEntryAndExitRaise) {
  const std::vector<TagCase> cases = {
      {"untagged visitor", {"Player"}, "Untagged", {}, {}},
      {"other tag", {"Player"}, "Enemy", {}, {}},
      {"player", {"Player"}, "Player", {"enter", "enter relay"}, {"exit", "exit relay"}},
      {"tag listed twice",
       {"Player", "Player"},
       "Player",
       {"enter", "enter relay", "enter", "enter relay"},
       {"exit", "exit relay", "exit", "exit relay"}},
      {"second of two tags",
       {"Enemy", "Player"},
       "Player",
       {"enter", "enter relay"},
       {"exit", "exit relay"}},
      {"no tags", {}, "Player", {}, {}},
      {"tags are exact", {"player"}, "Player", {}, {}},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.name);
    volume->TriggerTags = c.tags;
    Collider& visitor = Visitor(c.visitorTag);
    journal.clear();
    volume->OnTriggerEnter(visitor);
    EXPECT_EQ(journal, c.enter);
    journal.clear();
    volume->OnTriggerExit(visitor);
    EXPECT_EQ(journal, c.exit);
  }
}

// At 5 units per second from x = -3, the sphere of radius 0.25 touches the box at x = -1.25 after
// 0.35 s and leaves it at x = 1.25 after 0.85 s, so one event falls in each half second.
// TriggerTags is not set here, so the volume's default list has to match "Player" exactly once.
TEST_F(VolumeFixture, ABodyMovingThroughRaisesEntryOnceAndExitOnce) {
  GameObject* player = GameObject::Create("Player");
  player->tag = "Player";
  player->transform().position(Vector3(-3, 0, 0));
  player->AddComponent<SphereCollider>()->radius = 0.25f;
  auto* body = player->AddComponent<Rigidbody>();
  body->useGravity = false;
  // With gravity off, the path stays on the x axis and the timing depends on this speed alone.
  body->velocity = Vector3(5, 0, 0);

  world.RunFor(0.5);  // at x = -0.5: inside
  EXPECT_EQ(journal, (Journal{"enter", "enter relay"}));
  world.RunFor(0.5);  // at x = 2: gone through
  EXPECT_EQ(journal, (Journal{"enter", "enter relay", "exit", "exit relay"}));
}

TEST_F(VolumeFixture, RelaysCanBeExchangedAndCleared) {
  Collider& player = Visitor("Player");
  ConditionalTriggerEvents* later = MakeRelay("later relay");
  // Adding replaces the relay held so far: "enter relay" is missing from the expected journal.
  // Removing the exit relay leaves the volume's own exit list working.
  volume->AddOnEnterConditionalEvent(later);
  volume->RemoveOnExitConditionalEvent();
  volume->OnTriggerEnter(player);
  volume->OnTriggerExit(player);
  EXPECT_EQ(journal, (Journal{"enter", "later relay", "exit"}));

  journal.clear();
  volume->RemoveOnEnterConditionalEvent();
  Destroy(exitRelay);
  volume->AddOnExitConditionalEvent(exitRelay);  // already gone: reads as none
  volume->OnTriggerEnter(player);
  volume->OnTriggerExit(player);
  EXPECT_EQ(journal, (Journal{"enter", "exit"}));
}

TEST_F(VolumeFixture, ExitHidesTheAssignedButtonAndKeepsItsJob) {
  auto* assign = volume->gameObject().AddComponent<_Vantle::ButtonEventsAssign>();
  auto* button = GameObject::Create("ActionButton")->AddComponent<Button>();
  assign->Button = button;
  assign->OnButtonClick.AddListener([this] { journal.push_back("click"); });
  assign->AssignEvents();
  // Confirms the button is visible after assignment, so the later hiding is due to the exit.
  ASSERT_TRUE(button->gameObject().activeSelf());

  Collider& enemy = Visitor("Enemy");
  // An exit by a tag that does not match must leave the button alone, just as it raises nothing.
  volume->OnTriggerExit(enemy);
  EXPECT_TRUE(button->gameObject().activeSelf());

  Collider& player = Visitor("Player");
  volume->OnTriggerExit(player);
  EXPECT_FALSE(button->gameObject().activeSelf());
  // Hiding must not detach the click listener. Invoking it on the hidden button still writes
  // "click", so the button works again once shown.
  EXPECT_EQ(button->onClick.ListenerCount(), 1);
  // Drops the "exit" and "exit relay" entries that the matching exit has just written.
  journal.clear();
  button->onClick.Invoke();
  EXPECT_EQ(journal, (Journal{"click"}));
}

// An assign component whose Button was never set must be passed over quietly: the lists still run
// and nothing is logged.
TEST_F(VolumeFixture, ExitWithAnAssignComponentButNoButtonOnlyRaisesTheLists) {
  volume->gameObject().AddComponent<_Vantle::ButtonEventsAssign>();
  LogCapture log;
  volume->OnTriggerExit(Visitor("Player"));
  EXPECT_EQ(journal, (Journal{"exit", "exit relay"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VolumeFixture, CheckTagsReadsTheCollidersObject) {
  Collider& player = Visitor("Player");
  EXPECT_TRUE(volume->CheckTags(player, "Player"));
  EXPECT_FALSE(volume->CheckTags(player, "Enemy"));
  // An empty tag is no wildcard; it fails to match a tagged object.
  EXPECT_FALSE(volume->CheckTags(player, ""));
}

}  // namespace
