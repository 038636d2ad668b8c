/*
 * Drives the cat in a loop between planning and animation. Update gives the agent's wanted
 * velocity to Move, which works out the turn and forward amounts, the ground contact and the
 * animator values. OnAnimatorMove turns the resulting animation into m_Move, and the next Move
 * writes that into the body's horizontal velocity. Start must have gathered the parts; Ready holds
 * both Update and Move back until they are there.
 */
#include "characters/CatAI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/core.h"
#include "platform/ik/debug_lines.h"
#include "platform/ik/grounders.h"
#include "platform/math/mathf.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"

namespace {
constexpr float kHalfCycle = 0.5f;  // splits the run cycle for the leading leg
constexpr float kDamp = 0.1f;
}  // namespace

void CatAI::Start() {
  m_Animator = GetComponent<Animator>();
  m_Rigidbody = GetComponent<Rigidbody>();
  // The cat is turned through its transform in Move, so physics must not tip or spin it.
  if (m_Rigidbody) m_Rigidbody->constraints = RigidbodyConstraints::FreezeRotation;
  ai = GetComponentInChildren<NavMeshAgent>();
  if (ai) {
    ai->gameObject().name = gameObject().name + " Agent";
    // As a child, the agent would be carried along by the cat; detached, it is placed by Update
    // alone.
    ai->transform().SetParent(nullptr);
    ai->updateRotation = false;
    ai->updateUpAxis = false;
  }
  waypoints.clear();
  if (CatWaypointsContainer) {
    Transform& container = CatWaypointsContainer->transform();
    // The order of the container's children is the order of the route.
    for (int i = 0; i < container.childCount(); ++i) waypoints.emplace_back(container.GetChild(i));
  }
  currentPoint = 0;
  if (!waypoints.empty()) target = waypoints.front();
  FIK = GetComponentInChildren<GrounderQuadruped>();
  m_Transform = &transform();
}

// Collects all missing parts before logging, so one line names them together. Each name brings its
// own leading space, as in "missing NavMeshAgent Animator".
bool CatAI::Ready() {
  std::string missing;
  if (waypoints.empty()) missing += " waypoints";
  if (!ai) missing += " NavMeshAgent";
  if (!m_Rigidbody) missing += " Rigidbody";
  if (!m_Animator) missing += " Animator";
  if (!FIK) missing += " GrounderQuadruped";
  if (missing.empty()) return true;
  if (!m_setUpLogged) {
    m_setUpLogged = true;
    _Vantle::LogSetUpError("CatAI", "Update", "missing" + missing + "; the cat stands");
  }
  return false;
}

void CatAI::Update() {
  if (!Ready()) return;
  NavMeshAgent& agent = *ai;
  if (target) agent.SetDestination(target->position());
  Move(agent.desiredVelocity(), false, agent.isOnOffMeshLink());

  // Having no path also counts as arrival, so the cat goes on to the next waypoint instead of
  // waiting at one it has no path to.
  const bool arrived = agent.remainingDistance() <= agent.stoppingDistance || !agent.hasPath();
  if (!agent.pathPending() && arrived && agent.velocity().magnitude() == 0.f) {
    // With 4 waypoints, point 3 is followed by (3 + 1) % 4 = 0. Ready has made sure the list is
    // not empty, so the remainder is defined.
    currentPoint = (currentPoint + 1) % static_cast<int>(waypoints.size());
    target = waypoints[static_cast<std::size_t>(currentPoint)];
  }
  agent.isStopped = m_Animator->GetCurrentAnimatorStateInfo(0).IsName("Land");
  // The agent never runs ahead of the body.
  agent.transform().position(transform().position());
}

void CatAI::Move(Vector3 move, bool crouch, bool jump) {
  if (!Ready()) return;
  Rigidbody& body = *m_Rigidbody;
  Animator& animator = *m_Animator;
  const float dt = Time::deltaTime();

  // Longer input is cut to length 1, while shorter input keeps its length and gives a slower walk.
  if (move.magnitude() > 1.f) move = move.normalized();
  move = transform().InverseTransformDirection(move);
  CheckGround();
  if (m_GroundNormal.sqrMagnitude() >= std::numeric_limits<float>::min())
    move = Vector3::ProjectOnPlane(move, m_GroundNormal);
  // Straight ahead gives 0, right gives about 1.57, and a zero vector gives 0.
  m_TurnAmount = std::atan2(move.x, move.z);
  m_ForwardAmount = move.z;

  // With the default speeds, a forward amount of 0 gives 180, 0.5 gives 270 and 1 gives 360.
  const float turnSpeed = Mathf::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
  transform().Rotate(Vector3(0, m_TurnAmount * turnSpeed * dt, 0));

  if (!m_IsGrounded) {
    m_Gravity = Vector3(0, -m_GravityMultiplier * dt, 0);
    body.velocity = body.velocity + m_Gravity;
  }
  // A jumping cat is left alone here, or the rays could set it back on the ground.
  if (!jump) StickToGround();
  if (m_IsGrounded && jump && !crouch &&
      animator.GetCurrentAnimatorStateInfo(0).IsName("Grounded")) {
    // The vertical speed is replaced, not added to, so a jump starts equally fast whatever the
    // body was doing.
    body.velocity = Vector3(body.velocity.x, m_JumpPower, body.velocity.z);
    animator.applyRootMotion(false);
  }
  FIK->weight = m_IsGrounded ? 1.f : 0.f;
  UpdateAnimator(move);
  // Comes last and keeps y, so the jump and gravity set above survive while the animation decides
  // the horizontal speed.
  body.velocity = Vector3(m_Move.x, body.velocity.y, m_Move.z);
}

void CatAI::CheckGround() {
  RaycastHit hit;
  // The ray starts a little above the feet, so it does not begin in the floor the cat stands on.
  const Vector3 origin = transform().position() + Vector3(0, 0.1f, 0);
  if (Physics::Raycast(origin, Vector3::down(), hit, m_GroundCheckDistance,
                       Physics::DefaultRaycastLayers)) {
    m_GroundNormal = hit.normal;
    m_IsGrounded = true;
    m_Animator->applyRootMotion(true);
  } else {
    m_GroundNormal = Vector3::up();
    m_IsGrounded = false;
    m_Animator->applyRootMotion(false);
  }
}

// The rays start one check distance above the cat and end at its own height, so they can lift it
// but not lower it. When both hit, their forward offsets cancel: hits 0.08 and 0.04 above the cat
// raise it by 0.06.
void CatAI::StickToGround() {
  const Vector3 position = transform().position();
  const Vector3 centre = position + Vector3(0, m_GroundCheckDistance, 0);
  const Vector3 forward = transform().forward();
  const Vector3 starts[2] = {centre + forward * 0.2f, centre - forward * 0.2f};
  // A ray that misses leaves the cat's own position as its share of the average.
  Vector3 points[2] = {position, position};
  bool anyHit = false;
  for (int i = 0; i < 2; ++i) {
    DebugDraw::Ray(starts[i], Vector3::down() * m_GroundCheckDistance, Color::red());
    RaycastHit hit;
    if (Physics::Raycast(starts[i], Vector3::down(), hit, m_GroundCheckDistance,
                         GroundMask.value)) {
      points[i] = hit.point;
      anyHit = true;
    }
  }
  if (anyHit) transform().position((points[0] + points[1]) * 0.5f);
}

void CatAI::UpdateAnimator(const Vector3& move) {
  Animator& animator = *m_Animator;
  const float dt = Time::deltaTime();
  animator.SetFloat("Forward", m_ForwardAmount, kDamp, dt);
  animator.SetFloat("Turn", m_TurnAmount, kDamp, dt);
  animator.SetBool("Crouch", m_Crouching);
  animator.SetBool("OnGround", m_IsGrounded);
  if (!m_IsGrounded) animator.SetFloat("Jump", m_Rigidbody->velocity.y);
  if (m_IsGrounded) {
    // Normalized time keeps counting over loops, so the whole part is dropped: 2.45 + 0.2 becomes
    // 0.65, the second half, and JumpLeg is negative.
    const float cycle = std::fmod(
        animator.GetCurrentAnimatorStateInfo(0).normalizedTime + m_RunCycleLegOffset, 1.f);
    animator.SetFloat("JumpLeg", cycle < kHalfCycle ? m_ForwardAmount : -m_ForwardAmount);
  }
  animator.speed(m_IsGrounded && move.magnitude() > 0.f ? m_AnimSpeedMultiplier : 1.f);
}

// In the air m_Move is left as it was, so the cat carries its last ground speed through the jump.
// A zero frame time is turned away because the step is divided by it.
void CatAI::OnAnimatorMove() {
  const float dt = Time::deltaTime();
  if (!m_Animator || !m_IsGrounded || !(dt > 0.f)) return;
  // Root motion can be off while the cat still counts as grounded: Move does that in the frame a
  // jump begins, and the forward amount then gives the speed.
  if (m_Animator->applyRootMotion())
    m_Move = m_Animator->deltaPosition() * m_MoveSpeedMultiplier / dt;
  else
    m_Move = transform().forward() * m_MoveSpeedMultiplier * m_ForwardAmount;
}

void CatAI::Describe(TypeInfo<CatAI>& t) {
  t.field("target", &CatAI::target)
      .field("CatWaypointsContainer", &CatAI::CatWaypointsContainer)
      .field("m_MovingTurnSpeed", &CatAI::m_MovingTurnSpeed)
      .field("m_StationaryTurnSpeed", &CatAI::m_StationaryTurnSpeed)
      .field("m_JumpPower", &CatAI::m_JumpPower)
      .field("m_GravityMultiplier", &CatAI::m_GravityMultiplier)
      .field("m_GroundCheckDistance", &CatAI::m_GroundCheckDistance)
      .field("GroundMask", &CatAI::GroundMask)
      .field("m_RunCycleLegOffset", &CatAI::m_RunCycleLegOffset)
      .field("m_MoveSpeedMultiplier", &CatAI::m_MoveSpeedMultiplier)
      .field("m_AnimSpeedMultiplier", &CatAI::m_AnimSpeedMultiplier);
}

REGISTER_TYPE(CatAI);
