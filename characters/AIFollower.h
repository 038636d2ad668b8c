#pragma once
// The companion: a navigation agent that keeps within a follow distance of the player, hops
// across off-mesh links on a short arc and feeds its speed to its animator.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class Animator;
class NavMeshAgent;
class Transform;

class AIFollower : public Behaviour {
 public:
  Ref<Transform> player;
  float followDistance = 2;
  Ref<NavMeshAgent> agent;
  Ref<Animator> animator;
  bool isJumping = false;  // an off-mesh hop is under way

  void Start() override;
  void Update() override;

  static void Describe(TypeInfo<AIFollower>& t);

 private:
  Routine Hop();
};
