/*
 * Checks how a virtual camera gets its follow and look-at targets when it exists before the player
 * does. The fixture creates the camera and its target setter first; each test then calls
 * LoadController at the moment it needs, which adds a game manager whose player leads through the
 * mover to the model. The model is what the camera should target, and until it can be reached both
 * targets stay as they were.
 */
#include <gtest/gtest.h>

#include "characters/CharacterController.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core.h"
#include "platform/physics/rigidbody.h"
#include "presentation/CameraTargetSetPlayer.h"

namespace {

constexpr double kFrame = 1 / 60.0;

struct TargetFixture : ::testing::Test {
  World world;
  LogCapture log;  // the mover on its own complains about its missing set-up
  VirtualCamera* vcam = nullptr;
  CameraTargetSetPlayer* setter = nullptr;
  _Vantle::CharacterController* mover = nullptr;
  Animator* model = nullptr;

  // The virtual camera arrives first, with no game manager anywhere yet.
  void SetUp() override {
    GameObject* go = GameObject::Create("PlayerCamera");
    vcam = go->AddComponent<VirtualCamera>();
    setter = go->AddComponent<CameraTargetSetPlayer>();
  }
  void LoadController() {
    // Loaded without asking for Single mode, because the camera from SetUp has to survive this
    // load.
    world.LoadSceneNow("Controller", [&] {
      auto* gm = GameObject::Create("GameManager")->AddComponent<_Vantle::GameManager>();
      GameObject* body = GameObject::Create("Player");
      body->AddComponent<Rigidbody>()->useGravity = false;
      gm->Player = body->AddComponent<Animator>();
      mover = body->AddComponent<_Vantle::CharacterController>();
      // The model has an Animator of its own beside the player's, so targeting the wrong one of
      // the two would be noticed.
      model = GameObject::Create("Model", &body->transform())->AddComponent<Animator>();
      mover->m_Character = model;
    });
  }
};

TEST_F(TargetFixture, WaitsForTheGameManagerThenTargetsThePlayersModelOnce) {
  world.RunFrames(5);
  EXPECT_EQ(vcam->follow.get(), nullptr);
  EXPECT_EQ(vcam->lookAt.get(), nullptr);

  LoadController();
  world.Tick(kFrame);
  EXPECT_EQ(vcam->follow.get(), &model->transform());
  EXPECT_EQ(vcam->lookAt.get(), &model->transform());

  // The targets are taken once: a later change of model is not followed.
  Animator* other = GameObject::Create("OtherModel")->AddComponent<Animator>();
  mover->m_Character = other;
  world.RunFrames(3);
  EXPECT_EQ(vcam->follow.get(), &model->transform());
}

TEST_F(TargetFixture, EachFlagDecidesItsOwnTarget) {
  struct Case {
    bool follow, lookAt;
  };
  LoadController();
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  // Both flags on is the case of the test above.
  for (Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << c.follow << c.lookAt);
    // Pointing at a third object tells "left alone" apart from "cleared".
    vcam->follow = &elsewhere->transform();
    vcam->lookAt = &elsewhere->transform();
    setter->SetFollow = c.follow;
    setter->SetLookAt = c.lookAt;
    setter->gameObject().SetActive(false);
    setter->gameObject().SetActive(true);  // every enable starts it again
    Transform* expectedFollow = c.follow ? &model->transform() : &elsewhere->transform();
    Transform* expectedLookAt = c.lookAt ? &model->transform() : &elsewhere->transform();
    // No frame runs in between: with the game manager already there, enabling sets the targets at
    // once.
    EXPECT_EQ(vcam->follow.get(), expectedFollow);
    EXPECT_EQ(vcam->lookAt.get(), expectedLookAt);
  }
}

TEST_F(TargetFixture, APlayerWithoutAModelIsLoggedAndLeavesTheCameraAlone) {
  LoadController();
  // Cleared before a frame runs after the load, so the setter has not yet taken the model.
  mover->m_Character = nullptr;
  setter->gameObject().SetActive(false);
  setter->gameObject().SetActive(true);
  EXPECT_TRUE(
      log.Contains("CameraTargetSetPlayer: the player's CharacterController has no m_Character"));
  EXPECT_EQ(vcam->follow.get(), nullptr);
}

}  // namespace
