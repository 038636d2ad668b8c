#pragma once
// The humanoid mover shared by the player and the guards.
#include "framework/MinMax.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"
#include "platform/physics/layer_mask.h"

class Animator;
class GrounderFBBIK;
class Rigidbody;
class Transform;

namespace _Vantle {

class Grounder;

// The one humanoid mover: turns the body, drives the animator's locomotion parameters and sets
// the rigid body's horizontal velocity. Grounding is left to the Grounder asset.
class CharacterController : public Behaviour {
 public:
  // ---- Designer data
  Ref<Animator> m_Character;  // the visible model, leaned into turns
  bool UseRootMotion = true;
  float m_WalkMovementSpeed = 2.f;
  MinMax m_RunMovementSpeed{2.f, 5.f};  // slider range 2..10
  float m_MovingTurnSpeed = 360.f;
  float m_StationaryTurnSpeed = 180.f;
  float m_JumpPower = 12.f;
  float m_AirMovementSpeed = 5.f;
  float m_RunDampThreshold = 0.5f;  // 0.1..2
  float m_MoveSpeedMultiplier = 1.f;
  float m_AnimSpeedMultiplier = 1.f;
  float m_LeanAngle = 10.f;  // 0..15
  LayerMask ForwardMask;
  float ForwarCastHeight = 0.f;
  float ForwarCastDistance = 0.f;
  Ref<Grounder> m_Grounder;
  float m_GravityMultiplier = 2.f;  // 1..4
  float m_GroundCheckDistance = 0.2f;
  float m_GroundCheckDistanceOffset = 0.1f;
  LayerMask GroundMask;

  // ---- Run-time state
  Ref<Rigidbody> m_Rigidbody;
  Ref<Animator> m_Animator;
  Ref<Transform> m_Transform;
  Ref<GrounderFBBIK> m_GrounderIK;
  bool m_IsGrounded = false;
  float m_TurnAmount = 0.f;  // radians
  float m_ForwardAmount = 0.f;
  float m_RunAmount = 0.f;  // 0..100
  float m_OrigGroundCheckDistance = 0.f;
  float m_OrigGroundCheckOffsetDistance = 0.f;
  float m_AngleDiff = 0.f;  // degrees
  Vector3 m_MoveDirection;
  bool m_Jumping = false;
  bool CanMoveForward = true;
  bool Interacting = false;

  // One locomotion step: a world-space direction (length = strength, longer is normalized) and a
  // take-off request.
  void Move(Vector3 move, bool jump);

  void Start() override;
  void OnAnimatorMove() override;
  bool HandlesAnimatorMove() const override { return true; }

  static void Describe(TypeInfo<CharacterController>& t);

 private:
  void HandleGroundedMovement(bool jump);
  void HandleAirborneMovement();
  bool CanMove(const Vector3& direction) const;
  void ApplyExtraTurnRotation();
  void SharpTurn();
  void Lean(const Vector3& localMove);
  void UpdateAnimator(const Vector3& localMove);
  void UpdateFootGrounder(float dt);
  void UpdateConstraints();
  bool SetUpBroken();

  bool m_SetUpLogged = false;
};

}  // namespace _Vantle
