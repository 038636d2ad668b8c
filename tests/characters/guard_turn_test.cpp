/*
 * Plays an animator state whose behaviour turns the guard toward the player, with a curve deciding
 * how much turning is allowed. A curve of 0 leaves the yaw at 0, and a curve of 1 brings it to 90
 * degrees, the bearing of a player on +X.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/AIController.h"
#include "characters/AnimatorRotateToTarget.h"
#include "framework/GameManager.h"
#include "support/animator_rig.h"

namespace {

TEST(GuardTurn, TurnsTowardThePlayerAboutTheUpAxisOnlyAsTheCurveAllows) {
  struct Case {
    float curve;
    float expectedYaw;
  };
  for (const Case& c : {Case{0.f, 0.f}, Case{1.f, 90.f}}) {
    SCOPED_TRACE(c.curve);
    AnimatorRig rig;
    rig.Base().AddState("Turn").AddBehaviour<AnimatorRotateToTarget>(
        [&](AnimatorRotateToTarget& b) {
          // Equal keys at both ends keep the curve constant.
          b.Curve = AnimationCurve({Keyframe(0, c.curve), Keyframe(1, c.curve)});
        });
    rig.Base().DefaultState("Turn");
    LogCapture log;  // the bare guard lacks its agent, mover and look-at
    Animator& animator = rig.Make();
    animator.gameObject().AddComponent<_Vantle::AIController>();
    auto* gm = GameObject::Create("GameManager")->AddComponent<_Vantle::GameManager>();
    GameObject* player = GameObject::Create("Player");
    player->transform().position({10, 3, 0});  // to the right and above
    gm->Player = player->AddComponent<Animator>();
    // This is three seconds, time enough to come within half a degree.
    for (int i = 0; i < 180; ++i) rig.world.Tick(1 / 60.0);

    const Vector3 euler = animator.transform().eulerAngles();
    EXPECT_NEAR(euler.y, c.expectedYaw, 0.5f);
    // Aiming straight at the player, 3 up and 10 across, would pitch the guard by about 17
    // degrees.
    EXPECT_NEAR(euler.x, 0.f, 1e-3f) << "no pitch toward a player above";
    EXPECT_NEAR(euler.z, 0.f, 1e-3f);
  }
}

}  // namespace
