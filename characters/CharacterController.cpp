/*
 * Moves a humanoid body in a wanted direction. Move checks the ground, handles a jump or a fall,
 * and derives the forward, run and turn amounts; the turning, lean, animator, foot and constraint
 * steps then use those results. OnAnimatorMove turns the same amounts, or the animation's root
 * motion, into horizontal velocity. The ground probe lengths are shared state: a jump sets them to
 * zero and the airborne step sets them again, so Start saves the designer's values first.
 */
#include "characters/CharacterController.h"

#include <cmath>

#include "characters/Grounder.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ik/debug_lines.h"
#include "platform/ik/grounders.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"

namespace _Vantle {

namespace {
// Used for both the animator's Run value and the movement speed, so change the gait and the speed
// together.
constexpr float kRunThreshold = 0.75f;
constexpr float kWalkThreshold = 0.1f;
// Short enough that a rising body does not find the ground it has just left.
constexpr float kRisingProbeDistance = 0.01f;
}  // namespace

void CharacterController::Start() {
  m_Animator = Ref<Animator>(GetComponent<Animator>());
  m_Rigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
  m_GrounderIK = Ref<GrounderFBBIK>(GetComponentInChildren<GrounderFBBIK>());

  if (Rigidbody* body = m_Rigidbody.get()) {
    body->useGravity = true;
    body->constraints |= RigidbodyConstraints::FreezeRotation;
  }

  m_Transform = Ref<Transform>(&transform());
  // Must run before the first jump, which overwrites both lengths; HandleAirborneMovement restores
  // them from these copies.
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
  m_OrigGroundCheckOffsetDistance = m_GroundCheckDistanceOffset;

  if (!m_Grounder) Log::Error("There is No Grounder Assign To this Object");
}

// The body and the animator are required; without them the mover stands still (logged once).
bool CharacterController::SetUpBroken() {
  if (!m_Transform) return true;  // not started yet: Start takes the parts
  if (m_Rigidbody && m_Animator) return false;
  if (!m_SetUpLogged) {
    m_SetUpLogged = true;
    Log::Error("CharacterController on " + gameObject().name +
               " needs a Rigidbody and an Animator on its object");
  }
  return true;
}

void CharacterController::Move(Vector3 move, bool jump) {
  const Grounder* grounder = m_Grounder.get();
  if (!grounder) return;
  if (SetUpBroken()) return;
  Transform& root = *m_Transform;
  Rigidbody& body = *m_Rigidbody;

  // The flag was read from the animator by the previous Move, so an interaction stops the body one
  // call after it begins.
  if (Interacting) move = Vector3::zero();

  const float length = move.magnitude();
  // Without input the wanted direction is the facing, which makes the angle in SharpTurn zero.
  m_MoveDirection = length == 0.f ? root.forward() : move;
  if (length > 1.f) move.Normalize();
  const Vector3 localMove = root.InverseTransformDirection(move);

  // A body that left the ground and still rises cannot land: frames without a fixed step leave
  // it at its take-off height, where the short rising probe would find the ground again.
  const bool rising = !m_IsGrounded && body.velocity.y > 0.f;
  // While the body rises, the probe is not called at all.
  m_IsGrounded = !rising && grounder->Grounded(&root, m_GroundCheckDistance,
                                               m_GroundCheckDistanceOffset, GroundMask, this);

  if (m_IsGrounded)
    HandleGroundedMovement(jump);
  else
    HandleAirborneMovement();

  CanMoveForward = CanMove(root.forward());
  // An obstacle ahead stops the forward part only. The turn amount below still comes from the
  // input, so the body can turn away from a wall.
  m_ForwardAmount = CanMoveForward ? localMove.z : 0.f;
  // A forward amount of 0.6 becomes 60, and a backward one becomes 0.
  m_RunAmount = 100.f * Mathf::Clamp01(m_ForwardAmount);
  m_TurnAmount = std::atan2(localMove.x, localMove.z);

  ApplyExtraTurnRotation();
  SharpTurn();
  Lean(localMove);
  UpdateAnimator(localMove);
  UpdateFootGrounder(Time::deltaTime());
  UpdateConstraints();
}

void CharacterController::HandleGroundedMovement(bool jump) {
  if (!jump) return;
  m_Animator->CrossFadeInFixedTime("Jump", 0.1f);
  m_GroundCheckDistance = 0.f;
  m_GroundCheckDistanceOffset = 0.f;
  Rigidbody& body = *m_Rigidbody;
  // UpdateConstraints froze the height while the body was grounded; without lifting that, the jump
  // speed would not raise it.
  body.constraints &= ~RigidbodyConstraints::FreezePositionY;
  body.velocity = Vector3(body.velocity.x, m_JumpPower, body.velocity.z);
  // Cleared at once so that the rest of this Move treats the body as airborne and
  // UpdateConstraints does not freeze the height again. The next Move then sees a rising body.
  m_IsGrounded = false;
  m_Animator->applyRootMotion(false);
}

void CharacterController::HandleAirborneMovement() {
  Rigidbody& body = *m_Rigidbody;
  const Vector3 gravity = Physics::gravity();
  // Move runs once a frame but a force acts once per fixed step, so each frame adds its share of
  // a step: the body then falls at the multiplier's rate at any frame rate and time scale.
  const float fixedStep = Time::fixedDeltaTime();
  const float stepShare = fixedStep > 0.f ? Time::deltaTime() / fixedStep : 0.f;
  // The body already receives gravity once, so one share is taken off: a multiplier of 2 adds one
  // more. At a frame of 0.01 and a fixed step of 0.02, each frame adds half of it.
  body.AddForce((gravity * m_GravityMultiplier - gravity) * stepShare);
  // The full probe lengths come back once the body falls, so that the landing can be found.
  if (body.velocity.y >= 0.f) {
    m_GroundCheckDistance = kRisingProbeDistance;
    m_GroundCheckDistanceOffset = kRisingProbeDistance;
  } else {
    m_GroundCheckDistance = m_OrigGroundCheckDistance;
    m_GroundCheckDistanceOffset = m_OrigGroundCheckOffsetDistance;
  }
}

// Casts a single ray at a set height above the feet; a hit within the cast distance blocks the
// way, and triggers are ignored. Move passes the facing, so obstacles to the side do not count.
bool CharacterController::CanMove(const Vector3& direction) const {
  const Vector3 origin = m_Transform->position() + Vector3(0, ForwarCastHeight, 0);
  DebugDraw::Ray(origin, direction * ForwarCastDistance, Color::red());
  return !Physics::Raycast(origin, direction, ForwarCastDistance, ForwardMask,
                           QueryTriggerInteraction::Ignore);
}

void CharacterController::ApplyExtraTurnRotation() {
  // The turn amount in radians is used as the factor as it stands.
  const float turnSpeed = Mathf::LerpUnclamped(m_StationaryTurnSpeed, m_MovingTurnSpeed,
                                               Mathf::Clamp01(m_ForwardAmount));
  // The turn amount shrinks as the body lines up with the input, so the turn slows down toward its
  // end.
  m_Transform->Rotate(Vector3(0, m_TurnAmount * turnSpeed * Time::deltaTime(), 0));
}

// Measures the angle without turning anything; UpdateAnimator passes it on in radians. DeltaAngle
// takes the short way round: from 170 to -170 degrees is 20, not -340.
void CharacterController::SharpTurn() {
  const Vector3 forward = m_Transform->forward();
  const float facingYaw = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
  const float wantedYaw = std::atan2(m_MoveDirection.x, m_MoveDirection.z) * Mathf::Rad2Deg;
  m_AngleDiff = Mathf::DeltaAngle(facingYaw, wantedYaw);
}

// Tilts the model's local rotation and leaves the root upright, so probes and movement are not
// affected. In the air the last lean is held.
void CharacterController::Lean(const Vector3& localMove) {
  Animator* model = m_Character.get();
  if (!m_IsGrounded || !model) return;
  // The run amount is on a 0..100 scale, so any forward input leans fully forward.
  const Quaternion target = Quaternion::Euler(
      localMove.z * m_LeanAngle * Mathf::Clamp01(m_RunAmount), 0.f, -localMove.x * m_LeanAngle);
  Transform& modelTransform = model->transform();
  // At a frame time of 0.02, a tenth of the remaining lean is covered.
  modelTransform.localRotation(
      Quaternion::Slerp(modelTransform.localRotation(), target, 5.f * Time::deltaTime()));
}

void CharacterController::UpdateAnimator(const Vector3& localMove) {
  Animator& animator = *m_Animator;
  const float dt = Time::deltaTime();
  // Both bools are read back here for later use: m_Jumping by the landing choice below and by
  // OnAnimatorMove, Interacting by the next Move.
  m_Jumping = animator.GetBool("Jumping");
  Interacting = animator.GetBool("Interacting");

  animator.SetFloat("Walk", m_ForwardAmount > kWalkThreshold ? 1.f : 0.f);
  animator.SetFloat("Turn", m_TurnAmount, 0.1f, dt);
  // Above the threshold the run amount goes through, so 0.8 forward heads for 80; otherwise the
  // value settles at 3.
  animator.SetFloat("Run", m_ForwardAmount > kRunThreshold ? m_RunAmount : 3.f, m_RunDampThreshold,
                    dt);
  animator.SetBool("OnGround", m_IsGrounded);
  animator.SetBool("CanMove", CanMoveForward);
  animator.SetFloat("JumpHeight", m_IsGrounded ? 0.f : m_Rigidbody->velocity.y, 0.1f, dt);
  animator.SetFloat("JumpForward", m_ForwardAmount, 0.1f, dt);

  // Touching the ground while the animator still reports a jump means a landing. The name checks
  // keep the fade from starting over once the landing state is current.
  if (m_Jumping && m_IsGrounded) {
    const AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
    if (m_ForwardAmount <= kWalkThreshold) {
      if (!state.IsName("Land")) animator.CrossFadeInFixedTime("Land", 0.1f);
    } else if (!state.IsName("RunLand")) {
      animator.CrossFadeInFixedTime("RunLand", 0.1f);
    }
  }

  animator.SetFloat("AngleDeltaRad", m_AngleDiff * Mathf::Deg2Rad);
  animator.speed(m_IsGrounded && localMove.magnitude() > 0.f ? m_AnimSpeedMultiplier : 1.f);
}

void CharacterController::UpdateFootGrounder(float dt) {
  GrounderFBBIK* feet = m_GrounderIK.get();
  if (!feet) return;
  // Full weight on the ground, half in the air. At 2 per second, the change from 1 to 0.5 takes a
  // quarter of a second.
  feet->weight = Mathf::MoveTowards(feet->weight, m_IsGrounded ? 1.f : 0.5f, 2.f * dt);
}

// On the ground the whole set is replaced and the height held; in the air just the height is
// released, so the rotation stays frozen. It runs last in Move because it needs the final grounded
// flag.
void CharacterController::UpdateConstraints() {
  Rigidbody& body = *m_Rigidbody;
  if (m_IsGrounded)
    body.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  else
    body.constraints &= ~RigidbodyConstraints::FreezePositionY;
}

void CharacterController::OnAnimatorMove() {
  // Without a probe the mover is inert and leaves the body to physics.
  if (!m_Grounder || !m_Rigidbody || !m_Animator || !m_Transform) return;
  Rigidbody& body = *m_Rigidbody;
  const float dt = Time::deltaTime();
  const Vector3 forward = m_Transform->forward();

  Vector3 velocity;
  // The frame time is tested because root motion is divided by it. A jump that the animator still
  // reports uses the air speed even on the ground.
  if (m_IsGrounded && !m_Jumping && dt > 0.f) {
    if (UseRootMotion) {
      velocity = m_Animator->deltaPosition() * m_MoveSpeedMultiplier / dt;
    } else {
      // From the threshold up, the run amount is at least 75 and clamps to 1, so the maximum run
      // speed applies, scaled by the forward amount below.
      const float speed = m_ForwardAmount < kRunThreshold
                              ? m_WalkMovementSpeed
                              : Mathf::LerpUnclamped(m_RunMovementSpeed.min, m_RunMovementSpeed.max,
                                                     Mathf::Clamp01(m_RunAmount));
      velocity = forward * m_ForwardAmount * speed;
    }
  } else {
    velocity = forward * m_AirMovementSpeed * m_ForwardAmount;
  }
  // The vertical speed is kept, so jumps and falls are not cut short by the animation.
  body.velocity = Vector3(velocity.x, body.velocity.y, velocity.z);
}

// The two probe lengths registered here are the ones Start saves. Enabled is exposed as a method
// too, so the mover can be switched by name.
void CharacterController::Describe(TypeInfo<CharacterController>& t) {
  t.field("m_Character", &CharacterController::m_Character)
      .field("UseRootMotion", &CharacterController::UseRootMotion)
      .field("m_WalkMovementSpeed", &CharacterController::m_WalkMovementSpeed)
      .field("m_RunMovementSpeed", &CharacterController::m_RunMovementSpeed)
      .field("m_MovingTurnSpeed", &CharacterController::m_MovingTurnSpeed)
      .field("m_StationaryTurnSpeed", &CharacterController::m_StationaryTurnSpeed)
      .field("m_JumpPower", &CharacterController::m_JumpPower)
      .field("m_AirMovementSpeed", &CharacterController::m_AirMovementSpeed)
      .field("m_RunDampThreshold", &CharacterController::m_RunDampThreshold)
      .field("m_MoveSpeedMultiplier", &CharacterController::m_MoveSpeedMultiplier)
      .field("m_AnimSpeedMultiplier", &CharacterController::m_AnimSpeedMultiplier)
      .field("m_LeanAngle", &CharacterController::m_LeanAngle)
      .field("ForwardMask", &CharacterController::ForwardMask)
      .field("ForwarCastHeight", &CharacterController::ForwarCastHeight)
      .field("ForwarCastDistance", &CharacterController::ForwarCastDistance)
      .field("m_Grounder", &CharacterController::m_Grounder)
      .field("m_GravityMultiplier", &CharacterController::m_GravityMultiplier)
      .field("m_GroundCheckDistance", &CharacterController::m_GroundCheckDistance)
      .field("m_GroundCheckDistanceOffset", &CharacterController::m_GroundCheckDistanceOffset)
      .field("GroundMask", &CharacterController::GroundMask)
      .method<void(bool)>("enabled", &Behaviour::enabled);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::CharacterController, CharacterController);
