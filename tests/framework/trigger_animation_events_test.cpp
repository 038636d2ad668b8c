/*
 * Runs event lists by row name, first on tables built in code and then on tables read from scene
 * JSON. Row and LoadActions prepare the two kinds, and EventTrigger picks a row by its name and
 * raises its list. A journal records which labelled lists ran and in what order, while a counter
 * on the relay shows whether wiring from the scene reaches its target. Log captures are opened
 * before loading so that content errors raised by the reader are caught.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "framework/AnimationEventTriggers.h"
#include "framework/ConditionalTriggerEvents.h"

#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"

using _Vantle::AnimationEvents;
using _Vantle::AnimationEventTriggers;
using Journal = std::vector<std::string>;

namespace {

// A null journal gives a row with an empty event list. Otherwise the listener keeps the journal's
// address, so the journal must still exist when the row is raised.
AnimationEvents Row(const std::string& name, Journal* journal, const std::string& label) {
  AnimationEvents row;
  row.EventCallBack = name;
  if (journal) row.OnEventCallBack.AddListener([journal, label] { journal->push_back(label); });
  return row;
}

TEST(AnimationEventTriggers, OnlyTheFirstRowOfANameRuns) {
  World world;
  Journal journal;
  auto* table = GameObject::Create("Table")->AddComponent<AnimationEventTriggers>();
  table->AnimationCallBacks = {Row("Open", &journal, "open 1"), Row("Open", &journal, "open 2"),
                               Row("Silent", nullptr, ""), Row("Silent", &journal, "silent 2"),
                               Row("Close", &journal, "close")};
  struct Case {
    const char* name;
    Journal expected;
  };
  const std::vector<Case> cases = {
      {"Open", {"open 1"}}, {"Silent", {}},  // a first match without a list stops there
      {"Close", {"close"}}, {"close", {}},   // exact, case-sensitive
      {"Missing", {}},      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each name, so a case sees just its own entries and the order of the cases
    // doesn't matter.
    journal.clear();
    table->EventTrigger(c.name);
    EXPECT_EQ(journal, c.expected);
  }
}

// The second listener adds 64 rows while its own row is being raised. Growing the vector moves the
// rows to new storage, so EventTrigger can't rely on a reference into the table during the call.
// The new rows must not run either: the journal holds one entry, and the table ends at 1 + 64 = 65
// rows.
TEST(AnimationEventTriggers, AListMayChangeTheTableWhileItRuns) {
  World world;
  Journal journal;
  auto* table = GameObject::Create("Table")->AddComponent<AnimationEventTriggers>();
  table->AnimationCallBacks = {Row("Grow", &journal, "grow")};
  table->AnimationCallBacks[0].OnEventCallBack.AddListener([table, &journal] {
    for (int i = 0; i < 64; ++i) table->AnimationCallBacks.push_back(Row("More", &journal, "more"));
  });
  table->EventTrigger("Grow");
  EXPECT_EQ(journal, (Journal{"grow"}));
  EXPECT_EQ(table->AnimationCallBacks.size(), 65u);
}

// Rows and their wiring from a scene file.
void LoadActions(World& world, const std::string& rows) {
  // The rows are pasted in as the field's JSON array, so they must be valid JSON: parse throws on
  // malformed text. Wiring entries reach the other object through its id, as "#relay".
  const std::string scene = R"({"objects": [
    {"id": "relay", "components": [{"type": "ConditionalTriggerEvents"}]},
    {"id": "table", "components": [{"type": "AnimationEventTriggers",
      "fields": {"AnimationCallBacks": )" +
                            rows + R"(}}]}]})";
  world.LoadSceneNow("Actions", [&] {
    SceneReader(world, "scenes/Actions.json").Build(nlohmann::json::parse(scene));
  });
}

TEST(AnimationEventsContent, RowsAreReadWithTheirWiring) {
  World world;
  LogCapture log;
  LoadActions(world, R"([
    {"EventCallBack": "Open", "OnEventCallBack": [
      {"target": "#relay", "component": "ConditionalTriggerEvents", "method": "OnEvent"}]},
    {"EventCallBack": "Close"}])");
  // On failure the first captured log line is printed as the reason; the empty check keeps front()
  // from being called on an empty list.
  EXPECT_EQ(ContentErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().front());

  auto* table = FindObjectOfType<AnimationEventTriggers>();
  auto* relay = FindObjectOfType<ConditionalTriggerEvents>();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(relay, nullptr);
  ASSERT_EQ(table->AnimationCallBacks.size(), 2u);
  EXPECT_EQ(table->AnimationCallBacks[0].EventCallBack, "Open");
  EXPECT_EQ(table->AnimationCallBacks[1].EventCallBack, "Close");
  int raised = 0;
  relay->OnTriggerEvent.AddListener([&] { ++raised; });
  // Close has no wiring and must raise nothing. If both rows had been given the relay, the count
  // would be 2.
  table->EventTrigger("Close");
  table->EventTrigger("Open");
  EXPECT_EQ(raised, 1);
}

// The first row misspells a method and the second has an unknown field. A count of 2 shows that
// reading goes on after the first error, and the message gives the row's name and the entry's
// index.
TEST(AnimationEventsContent, ABadWiringEntryIsAContentErrorNamingTheRow) {
  World world;
  LogCapture log;
  LoadActions(world, R"([
    {"EventCallBack": "Open", "OnEventCallBack": [
      {"target": "#relay", "component": "ConditionalTriggerEvents", "method": "OnEvnt"}]},
    {"EventCallBack": "Close", "Other": 1}])");
  EXPECT_EQ(ContentErrorCount(), 2);
  EXPECT_TRUE(log.Contains("AnimationEvents \"Open\": event \"OnEventCallBack\" [0]"));
  EXPECT_TRUE(log.Contains("unknown method \"OnEvnt\""));
  EXPECT_TRUE(log.Contains("unknown field \"Other\""));
}

}  // namespace

namespace {

// Rows hold event lists inside a record; a copy of the table keeps them wired.
TEST(AnimationEventsContent, ACopiedTableKeepsEachRowsWiring) {
  World world;
  LogCapture log;
  LoadActions(world, R"([
    {"EventCallBack": "Open", "OnEventCallBack": [
      {"target": "#relay", "component": "ConditionalTriggerEvents", "method": "OnEvent"}]}])");
  // Both are looked up before the copy is made. With two tables in the world, FindObjectOfType
  // could return either one.
  auto* table = FindObjectOfType<AnimationEventTriggers>();
  auto* relay = FindObjectOfType<ConditionalTriggerEvents>();
  ASSERT_TRUE(table && relay);
  int raised = 0;
  relay->OnTriggerEvent.AddListener([&] { ++raised; });
  // The relay is not part of what is copied, so the copied row must go on pointing at the original
  // relay. Lost wiring would leave the count at 0, and doubled wiring would make it 2.
  auto* copy = Instantiate(*table);
  ASSERT_NE(copy, nullptr) << (log.Texts().empty() ? "" : log.Texts().front());
  ASSERT_EQ(copy->AnimationCallBacks.size(), 1u);
  copy->EventTrigger("Open");
  EXPECT_EQ(raised, 1) << "the copy's row calls the relay outside it";
}

}  // namespace
