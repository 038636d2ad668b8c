// The objectives panel placed and wired from content: a row template, the panel with its banner
// and canvas group, a level's objectives and the buttons that show and complete them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_scenes.h"
#include "levels/ObjectiveUI.h"
#include "levels/ObjectiveUIManager.h"
#include "levels/ObjectiveUISet.h"
#include "platform/content/content.h"
#include "platform/content/scene_reader.h"

using namespace level_test;

namespace {

// References written as "#id" point at another entry by its id, and the field that holds them
// takes the object or the component it needs: "#panel" gives the panel its own CanvasGroup,
// "#banner" gives it the whole object. An entry without a "name" is found by its id, so a renamed
// id also breaks the lookups in the test below.
constexpr const char* kScene = R"({
  "templates": [
    {"id": "row", "name": "ObjectiveRow", "components": [{"type": "ObjectiveUI",
      "fields": {"m_ObjectTxt": "#row-label", "m_CompleteImage": "#row-mark"}}]},
    {"id": "row-label", "parent": "#row", "components": [{"type": "Text"}]},
    {"id": "row-mark", "parent": "#row", "components": [{"type": "Image"}]}
  ],
  "objects": [
    {"id": "gm", "components": [{"type": "GameManager"}]},
    {"id": "controls", "components": [{"type": "CanvasGroup"}]},
    {"id": "action", "components": [{"type": "Button"}]},
    {"id": "ui", "components": [{"type": "UIManager", "fields": {
      "InitFromGameManager": false, "ControlsGroup": "#controls", "ActionButton": "#action"}}]},
    {"id": "panel", "name": "ObjectivesPanel", "components": [
      {"type": "CanvasGroup"},
      {"type": "ObjectiveUIManager", "fields": {
        "ObjectiveUpdateTime": 2, "m_ObjectiUIPrefab": "#row", "ObjectiveContainer": "#rows",
        "ObjectGroup": "#panel", "ObjectiveUpdatedObject": "#banner"}}]},
    {"id": "rows", "parent": "#panel"},
    {"id": "banner", "parent": "#panel", "components": [
      {"type": "Text", "fields": {"text": "Objectives updated"}}]},
    {"id": "new-mark", "active": false},
    {"id": "objectives", "components": [{"type": "ObjectiveUISet",
      "fields": {"ObjectiveToSet": [
        {"m_ObjectiveID": 1, "m_Objective": "Find the <b>key</b>"},
        {"m_ObjectiveID": 2, "m_Objective": "Open the gate"}]},
      "events": {"OnObjectiveUpdate": [
        {"target": "#new-mark", "component": "GameObject", "method": "SetActive", "arg": true}]}}]},
    {"id": "show", "components": [{"type": "Button", "events": {"onClick": [
      {"target": "#objectives", "component": "ObjectiveUISet", "method": "Set"}]}}]},
    {"id": "gate", "components": [{"type": "Button", "events": {"onClick": [
      {"target": "#objectives", "component": "ObjectiveUISet", "method": "ObjectiveStatusComplete",
       "arg": 2}]}}]},
    {"id": "talk", "components": [{"type": "Button", "events": {"onClick": [
      {"target": "#ui", "component": "UIManager", "method": "Focus", "arg": true}]}}]}
  ]
})";

// Invokes onClick directly, with no pointer and no check that the button is interactable. The
// lookup isn't checked either, so the name must belong to an object in the loaded scene.
void Press(const char* button) {
  GameObject::Find(button)->GetComponent<Button>()->onClick.Invoke();
}

TEST(ObjectivesScene, ContentPlacesAndWiresThePanel) {
  World world;
  LogCapture log;
  const nlohmann::json doc = nlohmann::json::parse(kScene);
  world.LoadSceneNow("Objectives",
                     [&] { SceneReader(world, "scenes/Objectives.json").Build(doc); });
  // The content leaves the banner active. The panel hides it during this first frame, which is
  // what the check on activeSelf below relies on.
  world.Tick(1 / 60.0);
  EXPECT_EQ(ContentErrorCount(), 0);

  auto* panel = _Vantle::ObjectiveUIManager::Instance();
  ASSERT_NE(panel, nullptr);
  GameObject& banner = *panel->ObjectiveUpdatedObject;
  EXPECT_FALSE(banner.activeSelf());

  Press("show");
  EXPECT_TRUE(banner.activeSelf());
  // "new-mark" starts inactive and Find returns active objects, so a hit here means the event's
  // SetActive call ran with its argument true.
  EXPECT_TRUE(GameObject::Find("new-mark")) << "OnObjectiveUpdate showed it";
  // Just longer than the ObjectiveUpdateTime of 2 seconds given in the content, so the banner has
  // ended and the rows exist.
  world.RunFor(2.05);
  EXPECT_FALSE(banner.activeSelf());
  ASSERT_EQ(panel->CurrentObjective.size(), 2u);
  // These references stay good because no later step calls Set, which would destroy the rows.
  const _Vantle::ObjectiveUI& key = *panel->CurrentObjective[0];
  const _Vantle::ObjectiveUI& gate = *panel->CurrentObjective[1];
  // The label keeps its markup in text(); visibleText() drops the bold tags, so "Find the
  // <b>key</b>" reads "Find the key".
  EXPECT_EQ(key.m_ObjectTxt->visibleText(), "Find the key");
  EXPECT_EQ(gate.gameObject().name, "Open the gate");
  EXPECT_EQ(gate.transform().parent(), panel->ObjectiveContainer.get());
  EXPECT_NE(gate.m_ObjectTxt.get(), key.m_ObjectTxt.get()) << "each row has its own label";

  Press("gate");
  // The button passes 2, the id of the second objective, so the first row has to keep its white
  // mark.
  EXPECT_EQ(gate.m_CompleteImage->color, Color::green());
  EXPECT_EQ(key.m_CompleteImage->color, Color::white());

  Press("talk");
  // Half a second is the whole length of the panel's fade, which ends at exactly 0.
  world.RunFor(0.5);
  EXPECT_EQ(panel->ObjectGroup->alpha(), 0.f);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
