#pragma once
// The cat: walks a closed route of waypoints. A navigation agent, detached from the cat, only
// plans; the cat's own body and animator move it (root motion on the ground, a jump on off-mesh
// links), two rays keep it on the ground, and its foot grounder is on while grounded.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"
#include "platform/physics/layer_mask.h"

class Animator;
class GrounderQuadruped;
class NavMeshAgent;
class Rigidbody;
class Transform;

class CatAI : public Behaviour {
 public:
  Ref<Transform> target;  // the waypoint it heads for
  Ref<GameObject> CatWaypointsContainer;
  float m_MovingTurnSpeed = 360;
  float m_StationaryTurnSpeed = 180;
  float m_JumpPower = 12;
  float m_GravityMultiplier = 2;  // 1..9
  float m_GroundCheckDistance = 0.1f;
  LayerMask GroundMask;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1;
  float m_AnimSpeedMultiplier = 1;

  // Run-time.
  Ref<Rigidbody> m_Rigidbody;
  Ref<Animator> m_Animator;
  Ref<NavMeshAgent> ai;
  std::vector<Ref<Transform>> waypoints;
  int currentPoint = 0;
  Ref<GrounderQuadruped> FIK;
  Ref<Transform> m_Transform;
  float m_TurnAmount = 0;  // radians
  float m_ForwardAmount = 0;
  bool m_IsGrounded = false;
  Vector3 m_GroundNormal = Vector3::up();
  bool m_Crouching = false;  // a cat never crouches
  Vector3 m_Move;
  Vector3 m_Gravity;

  void Start() override;
  void Update() override;
  void OnAnimatorMove() override;
  // One movement step toward `move` (world space).
  void Move(Vector3 move, bool crouch, bool jump);

  static void Describe(TypeInfo<CatAI>& t);

 private:
  bool Ready();
  void CheckGround();
  void StickToGround();
  void UpdateAnimator(const Vector3& move);
  bool m_setUpLogged = false;
};
