#pragma once
// A non-player character's head look at a bone of the player, faded in while the player is
// close and in front.
#include "platform/animation/animator_types.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class LookAtIK;
class Transform;

class NPC_LookAtHandler : public Behaviour {
 public:
  HumanBodyBones playerLookAtTarget = HumanBodyBones::Head;
  float viewAngle = 90;  // degrees, 90..360
  float viewRadius = 3;
  Ref<LookAtIK> LIK;
  Ref<Transform> player;  // set by Init
  bool look = false;
  float w = 0;

  void Start() override;
  void Update() override;
  // The delayed set-up: the player exists by then.
  void Init();

  static void Describe(TypeInfo<NPC_LookAtHandler>& t);

 private:
  bool m_LoggedNoSolver = false;
};
