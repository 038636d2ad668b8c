// The scene table's holder: the first one survives every load, later copies remove themselves.
#include <gtest/gtest.h>

#include "meta/SceneDataHandler.h"
#include "platform/core.h"

namespace {

// Builds a menu scene whose holder carries a scene table and a child object, then loads it
// repeatedly to see which handler remains. The first row's name tells one build from another,
// "Child" shows whether a holder's whole hierarchy went, and "MenuMarker" shows that a scene was
// really built. Loads requested through SceneManager need a Tick before their result can be
// checked.
void BuildMenu(const std::string& firstRow) {
  GameObject* holder = GameObject::Create("SceneData");
  auto* handler = holder->AddComponent<SceneDataHandler>();
  handler->scenesData = {{0, firstRow}, {1, "Forest"}};
  GameObject::Create("Child", &holder->transform());
  GameObject::Create("MenuMarker");
}

TEST(SceneData, TheFirstHandlerSurvivesReloadsAndLaterCopiesDestroyTheirWholeObject) {
  World world;
  int built = 0;
  // The first build gets "Town" and later ones "Copy", so the surviving table reveals which
  // handler was kept.
  world.RegisterScene("MainMenu", [&] { BuildMenu(built++ == 0 ? "Town" : "Copy"); });
  SceneManager::LoadScene("MainMenu");
  world.Tick(1 / 60.0);
  // Held as a Ref: a handler lost in the load fails this test instead of crashing the run.
  Ref<SceneDataHandler> first(SceneDataHandler::Instance());
  ASSERT_TRUE(first);

  SceneManager::LoadScene("MainMenu");
  world.Tick(1 / 60.0);
  EXPECT_NE(GameObject::Find("MenuMarker"), nullptr) << "the scene was loaded again";
  EXPECT_EQ(built, 2);
  ASSERT_TRUE(first) << "the first handler went with the load";
  EXPECT_EQ(SceneDataHandler::Instance(), first.get());
  EXPECT_EQ(FindObjectsOfType<SceneDataHandler>().size(), 1u);
  ASSERT_EQ(first->scenesData.size(), 2u);
  EXPECT_EQ(first->scenesData[0].SceneName, "Town");
  int children = 0;
  // Adds 1 for each object named "Child". A result of 2 would mean that the copy removed its
  // handler but left its child behind.
  world.ForEachObject([&](GameObject& go) { children += go.name == "Child"; });
  EXPECT_EQ(children, 1) << "the copy's object went with everything below it";
}

TEST(SceneData, InstanceFindsAHandlerWhenNoneClaimedYet) {
  World world;
  // With no handler in the World, Instance gives null instead of creating one.
  EXPECT_EQ(SceneDataHandler::Instance(), nullptr);
  world.LoadSceneNow("MainMenu", [] { BuildMenu("Town"); });
  ASSERT_NE(SceneDataHandler::Instance(), nullptr);
  EXPECT_EQ(SceneDataHandler::Instance()->scenesData[1].SceneName, "Forest");
}

}  // namespace
