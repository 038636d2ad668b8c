// The feedback-effects player and the zip-line action: the package stand-ins the player carries.
#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/feedback/feedback_player.h"
#include "platform/feedback/zip_line_action.h"

namespace {

TEST(FeedbackPlayers, RecordPlaysAndStopsAndRaiseTheirEventsOnlyWhileActive) {
  World world;
  auto* player = GameObject::Create("Player")->AddComponent<FeedbackPlayer>();
  int raised = 0;
  player->OnPlay.AddListener([&] { ++raised; });
  world.RunFor(0.5);
  player->PlayFeedbacks();
  player->StopFeedbacks();
  ASSERT_EQ(player->plays().size(), 1u);
  // A play is recorded as the game time at which it happened, in seconds.
  EXPECT_NEAR(player->plays()[0], 0.5, 1e-6);
  EXPECT_EQ(player->stops().size(), 1u);
  EXPECT_EQ(raised, 1);

  // The component is enabled again before its object is made inactive, so each of the two refused
  // calls tests one condition alone. Neither is counted and neither raises the event.
  player->enabled(false);
  player->PlayFeedbacks();
  player->enabled(true);
  player->gameObject().SetActive(false);
  player->PlayFeedbacks();
  EXPECT_EQ(player->playCount(), 1);
  EXPECT_EQ(raised, 1);
}

TEST(ZipLineActions, KeepTheHandlerTheGameHandsThemUntilItIsDestroyed) {
  World world;
  auto* action = GameObject::Create("Player")->AddComponent<ZipLineAction>();
  GameObject* handler = GameObject::Create("ZiplineHandler");
  world.RunFor(1.0);
  action->SetHandler(handler);
  EXPECT_EQ(action->handler.get(), handler);
  ASSERT_EQ(action->handovers().size(), 1u);
  EXPECT_NEAR(action->handovers()[0], 1.0, 1e-6);
  Destroy(handler);
  // Nobody cleared the field: the reference itself tests false once its object is destroyed.
  EXPECT_FALSE(action->handler);
  action->SetHandler(nullptr);
  // Handing over null counts as a handover too.
  EXPECT_EQ(action->handovers().size(), 2u);
}

}  // namespace
