// Checkpoints, hazards and the death image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_scenes.h"
#include "levels/CheckPoint.h"
#include "levels/DamageTrigger.h"
#include "levels/DeathImageEffect.h"
#include "platform/feedback/feedback_player.h"
#include "platform/persistence/save_package.h"
#include "platform/physics/box_collider.h"
#include "platform/rendering/particle_system.h"

using namespace level_test;

namespace {

// An open checkpoint with its glow, confetti (hidden) and feedback set.
CheckPoint* MakeCheckPoint(int number, const Vector3& pose) {
  GameObject* go = GameObject::Create("CheckPoint" + std::to_string(number));
  // This collider's enabled state is one half of what IsOpen() reads, the glow object below being
  // the other. The number ends up in the save key, so checkpoint 3 stores "isCheck3".
  go->AddComponent<BoxCollider>()->isTrigger = true;
  auto* checkpoint = go->AddComponent<CheckPoint>();
  checkpoint->checkpointNummber = number;
  GameObject* at = GameObject::Create("SavePos", &go->transform());
  at->transform().position(pose);
  checkpoint->savePos = &at->transform();
  checkpoint->glowZone =
      GameObject::Create("Glow", &go->transform())->AddComponent<ParticleSystem>();
  GameObject* confetti = GameObject::Create("Confetti", &go->transform());
  checkpoint->confetti_particles = confetti->AddComponent<ParticleSystem>();
  // Hidden here, so that finding it active after a trigger proves the checkpoint switched it on.
  confetti->SetActive(false);
  checkpoint->checkPintsFeeds = go->AddComponent<FeedbackPlayer>();
  return checkpoint;
}

// Makes a fresh object that is not the game manager's Player, so what a trigger does with it rests
// on its tag. Tests pass it straight to OnTriggerEnter, with no physics step and no overlap
// needed.
Collider& Visitor(const std::string& tag) {
  GameObject* go = GameObject::Create("Visitor-" + tag);
  go->tag = tag;
  return *go->AddComponent<BoxCollider>();
}

// Both halves must be on for "open", so EXPECT_TRUE checks the glow and the collider together,
// while EXPECT_FALSE is already met when one of them is off.
bool IsOpen(CheckPoint& c) {
  return c.glowZone->gameObject().activeSelf() && c.GetComponent<Collider>()->enabled();
}

using CheckPoints = Stage;

TEST_F(CheckPoints, TakingOneStoresItsKeysCelebratesAndClosesEveryNamesakeOnTheNextLoad) {
  CheckPoint* three = MakeCheckPoint(3, Vector3(4, 1, 9));
  int raised = 0;
  three->onCheckPoint.AddListener([&] { ++raised; });
  world.RunFrames(1);
  ASSERT_TRUE(IsOpen(*three));

  // No frame runs between this call and the checks below, so saving, the event, the feedback and
  // the closing must all happen inside the trigger call itself.
  three->OnTriggerEnter(Visitor("Player"));
  EXPECT_TRUE(SavePackage::LoadBool("isCheck3"));
  EXPECT_EQ(SavePackage::LoadInt("CIndex"), 3);
  ASSERT_TRUE(SavePackage::LoadPose("savePos").has_value());
  EXPECT_EQ(SavePackage::LoadPose("savePos")->position, Vector3(4, 1, 9));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(three->checkPintsFeeds->playCount(), 1);
  EXPECT_TRUE(three->confetti_particles->gameObject().activeSelf());
  EXPECT_FALSE(IsOpen(*three));

  // Any later scene: the number is taken for good, whatever the checkpoint.
  std::vector<CheckPoint*> next;
  // The save package outlives the scene change, and the new checkpoints find "isCheck3" in it. Two
  // share number 3 to show that the number decides and not the object; number 4 has no key and
  // stays open.
  world.LoadSceneNow("Next", [&] {
    next = {MakeCheckPoint(3, Vector3()), MakeCheckPoint(3, Vector3()),
            MakeCheckPoint(4, Vector3())};
  });
  world.RunFrames(1);
  EXPECT_FALSE(IsOpen(*next[0]));
  EXPECT_FALSE(IsOpen(*next[1]));
  EXPECT_TRUE(next[0]->isCheck);
  EXPECT_TRUE(IsOpen(*next[2]));
}

// (flag stored, flag in the scene, starts open)
struct StartCase {
  const char* stored;  // "absent", "true" or "false"
  bool inScene;
  bool open;
};

class CheckPointStart : public Stage, public ::testing::WithParamInterface<StartCase> {};

// The flag counts as taken when true, so a checkpoint is open when the deciding flag is false.
// Both flags are set before the first frame, which is when the checkpoint acts on them.
TEST_P(CheckPointStart, TheStoredFlagWinsOverTheScenesWhenThereIsOne) {
  // Held as a std::string so that the comparisons below compare text; on the bare const char* they
  // would compare addresses.
  const std::string stored = GetParam().stored;
  if (stored != "absent") SavePackage::SaveBool("isCheck5", stored == "true");
  CheckPoint* five = MakeCheckPoint(5, Vector3());
  five->isCheck = GetParam().inScene;
  world.RunFrames(1);
  EXPECT_EQ(IsOpen(*five), GetParam().open);
}

// The last case tells a stored false from a missing key: with "false" stored and true in the scene
// the checkpoint opens, while the same scene flag with nothing stored keeps it closed.
INSTANTIATE_TEST_SUITE_P(Flags, CheckPointStart,
                         ::testing::Values(StartCase{"absent", false, true},
                                           StartCase{"absent", true, false},
                                           StartCase{"true", false, false},
                                           StartCase{"false", true, true}));

TEST_F(CheckPoints, OnlyThePlayerTakesOneOrDies) {
  CheckPoint* one = MakeCheckPoint(1, Vector3());
  auto* hazard = GameObject::Create("Hazard")->AddComponent<DamageTrigger>();
  int deaths = 0;
  hazard->onDeath.AddListener([&] { ++deaths; });
  world.RunFrames(1);
  Collider& stranger = Visitor("Untagged");
  one->OnTriggerEnter(stranger);
  hazard->OnTriggerEnter(stranger);
  // A full second is well past the half-second delay between a death and the failed panel, so a
  // panel still hidden here was never asked for rather than merely late.
  world.RunFor(1);
  EXPECT_TRUE(IsOpen(*one));
  EXPECT_FALSE(SavePackage::Exists("isCheck1"));
  EXPECT_FALSE(SavePackage::Exists("CIndex"));
  EXPECT_EQ(deaths, 0);
  EXPECT_FALSE(ui().LevelFailedPanel->activeSelf());
}

TEST_F(CheckPoints, APopupAlreadyShowingPlaysAgainInsteadOfOpeningTwice) {
  GameObject* popup = GameObject::Create("Popup");
  auto* tween = popup->AddComponent<Tween>();
  tween->duration = 1;
  popup->SetActive(false);
  // Set before a checkpoint is taken, since this is the pop-up that the checkpoints show.
  _Vantle::GameManager::Instance()->runingPopup = popup;
  CheckPoint* one = MakeCheckPoint(1, Vector3());
  CheckPoint* two = MakeCheckPoint(2, Vector3());
  world.RunFrames(1);

  one->OnTriggerEnter(Visitor("Player"));
  EXPECT_TRUE(popup->activeSelf());
  // Puts the tween at a known zero, so the half second that follows is measured from here.
  tween->Restart();
  world.RunFor(0.5);
  // Guards the check below: had the tween not advanced, an elapsed time under 0.01 would prove
  // nothing.
  ASSERT_GT(tween->elapsed(), 0.4);
  // A second checkpoint is needed because the first has closed. No frame runs before the elapsed
  // time is read, so a value near zero can come only from a restart.
  two->OnTriggerEnter(Visitor("Player"));
  EXPECT_LT(tween->elapsed(), 0.01) << "the pop-up's tween starts again";
  EXPECT_EQ(popup->GetComponents<Tween>().size(), 1u);
}

using Hazards = Stage;

TEST_F(Hazards, EachEntryOfThePlayerKillsItAndFailsTheLevelHalfASecondLater) {
  _Vantle::GameManager::Instance()->Player->gameObject().AddComponent<FeedbackPlayer>();
  Start();
  auto* hazard = GameObject::Create("Hazard")->AddComponent<DamageTrigger>();
  int deaths = 0;
  hazard->onDeath.AddListener([&] { ++deaths; });
  world.RunFrames(1);
  Collider& player = Visitor("Player");
  hazard->OnTriggerEnter(player);
  EXPECT_EQ(deaths, 1);
  // 0.45 s and then 0.55 s after the entry bracket the half-second delay, leaving room for frame
  // rounding on both sides.
  world.RunFor(0.45);
  EXPECT_FALSE(ui().LevelFailedPanel->activeSelf());
  world.RunFor(0.1);
  EXPECT_TRUE(ui().LevelFailedPanel->activeSelf());
  // The panel is already up, yet a new entry raises the event again: the hazard keeps no "already
  // dead" state that would swallow it.
  hazard->OnTriggerEnter(player);
  EXPECT_EQ(deaths, 2);
}

// One fade length with the moments to sample. Times count from the trigger and must rise, because
// the test runs the difference between neighbouring marks.
struct FadeCase {
  float fadeDuration;
  // (seconds after the trigger, alpha, shown)
  std::vector<std::tuple<double, float, bool>> marks;
};

class DeathImage : public Stage, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(DeathImage, FadesInHoldsASecondFadesOutAndHides) {
  auto* effect = GameObject::Create("DeathEffect")->AddComponent<DeathImageEffect>();
  effect->fadeDuration = GetParam().fadeDuration;
  effect->deathImage = GameObject::Create("DeathImage")->AddComponent<Image>();
  // Starts fully opaque, so the low alphas expected later must come from the effect. The red of
  // 0.5 is checked at the end to show that fading leaves the other channels alone.
  effect->deathImage->color = Color(0.5f, 0.f, 0.f, 1.f);
  world.RunFrames(1);
  GameObject& image = effect->deathImage->gameObject();
  EXPECT_FALSE(image.activeSelf());

  effect->TriggerDeathEffect();
  EXPECT_TRUE(image.activeSelf());
  double now = 0;
  for (auto [at, alpha, shown] : GetParam().marks) {
    world.RunFor(at - now, 0.01);
    now = at;
    // At a two-second fade one 0.01 s step moves the alpha by 0.005, so the tolerance of 0.02
    // allows for a few steps of drift.
    EXPECT_NEAR(effect->deathImage->color.a, alpha, 0.02) << "at " << at;
    EXPECT_EQ(image.activeSelf(), shown) << "at " << at;
  }
  EXPECT_EQ(effect->deathImage->color.r, 0.5f);
}

// A run lasts fade + 1 + fade seconds. With 2 that is 5: half alpha at 1.0, full at 2.5 in the
// hold, half again at 4.0 (one second into the fade out), 0.05 at 4.9, and hidden by 5.1. With 0
// both fades vanish and the alpha stays at 0, but the object remains active for the one-second
// hold.
INSTANTIATE_TEST_SUITE_P(
    Durations, DeathImage,
    ::testing::Values(FadeCase{2.f,
                               {{1.0, 0.5f, true},
                                {2.5, 1.f, true},
                                {4.0, 0.5f, true},
                                {4.9, 0.05f, true},
                                {5.1, 0.f, false}}},
                      FadeCase{0.f, {{0.5, 0.f, true}, {0.98, 0.f, true}, {1.05, 0.f, false}}}));

// A plain TEST_F on a parameterized fixture has no parameter, so GetParam() must not be called
// here and the effect keeps its default fade. The first run is 1.5 s in when the second trigger
// comes; one second later the alpha is 0.5, where an uninterrupted run would be at 2.5 s and fully
// opaque. Hiding is then checked 5.1 s after the second trigger.
TEST_F(DeathImage, ASecondTriggerStartsTheFadeAgain) {
  auto* effect = GameObject::Create("DeathEffect")->AddComponent<DeathImageEffect>();
  effect->deathImage = GameObject::Create("DeathImage")->AddComponent<Image>();
  world.RunFrames(1);
  effect->TriggerDeathEffect();
  world.RunFor(1.5, 0.01);
  effect->TriggerDeathEffect();
  world.RunFor(1.0, 0.01);
  EXPECT_NEAR(effect->deathImage->color.a, 0.5f, 0.02);
  world.RunFor(4.1, 0.01);
  EXPECT_FALSE(effect->deathImage->gameObject().activeSelf());
}

}  // namespace
