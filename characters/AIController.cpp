/*
 * Runs one guard from frame to frame. Start gathers the parts, and FindPlayer then waits for the
 * game manager; until that routine sets Init, Update does nothing. Update first walks toward
 * `target`, then exchanges bools with the animator, and runs the current state last, so a target
 * or flag the state changes reaches the movement in the next frame. The agent plans the path while
 * the mover carries the body, and FixedUpdate brings the two back together.
 */
#include "characters/AIController.h"

#include <algorithm>
#include <cmath>

#include "characters/AIState.h"
#include "characters/CharacterController.h"
#include "characters/LookForPlayerCondition.h"
#include "presentation/TimelineController.h"
#include "characters/WayPointGenerator.h"
#include "characters/WaypointPatrolTimer.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ik/look_at_ik.h"
#include "platform/math/mathf.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/rendering/particle_system.h"

namespace _Vantle {

namespace {
// Farther than this from the body, the agent is placed anew instead of dragged along.
constexpr float kGlueDistance = 0.5f;
// The cone's arc is drawn in steps of at most this many degrees.
constexpr float kConeStepDegrees = 10.f;

// Finds the first sight test among a state's transitions. An unset condition fails the cast and is
// passed over; a null state or one without a sight test gives null, and DrawOnMap then draws
// nothing.
const LookForPlayerCondition* SightTest(const AIState* state) {
  if (!state) return nullptr;
  for (const AITransition& t : state->Transitions)
    if (auto* look = dynamic_cast<const LookForPlayerCondition*>(t.Condition.get())) return look;
  return nullptr;
}
}  // namespace

NavMeshAgent* AIController::agent() const {
  return m_agent.get();
}
CharacterController* AIController::character() const {
  return m_character.get();
}
Animator* AIController::m_Animator() const {
  return m_animator.get();
}

void AIController::SetUpError(GuardFault fault, std::string_view text) {
  if (FirstTimeOf(fault)) LogSetUpError(text);
}

// Tests and marks the fault in one call. The bits are not cleared again, so a fault that goes away
// and comes back stays silent.
bool AIController::FirstTimeOf(GuardFault fault) {
  const auto bit = static_cast<std::size_t>(fault);
  if (m_logged.test(bit)) return false;
  m_logged.set(bit);
  return true;
}

void AIController::LogSetUpError(std::string_view text) const {
  Log::Error("AIController on " + gameObject().name + ": " + std::string(text));
}

void AIController::Start() {
  m_agent = GetComponentInChildren<NavMeshAgent>();
  m_character = GetComponent<CharacterController>();
  LookAt = GetComponentInChildren<LookAtIK>();
  if (m_agent) {
    m_agent->enabled(true);
    m_agent->transform().SetParent(&transform());
    // The mover turns the body, so the agent must not turn itself as well.
    m_agent->updateRotation = false;
  } else {
    SetUpError(GuardFault::NoAgent, "no navigation agent on the guard or its children");
  }
  if (!m_character) SetUpError(GuardFault::NoMover, "no humanoid mover on the guard");
  if (!LookAt) SetUpError(GuardFault::NoLookAt, "no look-at solver on the guard or its children");
  m_animator = GetComponent<Animator>();
  if (!m_animator) SetUpError(GuardFault::NoAnimator, "no animator on the guard");
  m_currentWaypoint = 0;
  m_stay = false;
  // FindPlayer reads LookAt, so it starts after the parts have been taken.
  StartCoroutine(FindPlayer());
}

Routine AIController::FindPlayer() {
  while (!GameManager::Instance()) co_await NextFrame();
  GameManager* gm = GameManager::Instance();
  // A manager without a player still ends the wait: both pointers are then null and the guard
  // stands until it is given a target. With a player, this replaces a target set by the designer.
  m_player = gm->Player ? &gm->Player->transform() : nullptr;
  target = m_player;
  if (LookAt) LookAt->SetTarget(gm->PlayerLookAtTarget.get());
  Init = true;
}

void AIController::DrawOnMap(MapPen& pen) const {
  const LookForPlayerCondition* look = SightTest(CurrentState.get());
  // The negated comparisons also turn away a radius or angle that is not a number.
  if (!look || !(look->viewRadius > 0.f) || !(look->viewAngle > 0.f)) return;
  const Vector3 at = transform().position();
  if (look->viewAngle >= 360.f) {
    pen.Disc(at, look->viewRadius, kMapViewCone);
    return;
  }
  const Vector3 facing = transform().forward();
  // Heading is measured from +z toward +x, which is why sine gives x and cosine gives z below.
  const float heading = std::atan2(facing.x, facing.z);
  const float half = look->viewAngle / 2.f * Mathf::Deg2Rad;
  // A 90 degree cone takes 9 steps, so 10 arc points plus the guard's own position; a 5 degree one
  // is raised from 1 step to 2.
  const int steps = std::max(2, static_cast<int>(std::ceil(look->viewAngle / kConeStepDegrees)));
  std::vector<Vector3> cone{at};
  for (int i = 0; i <= steps; ++i) {
    const float a = heading - half + 2.f * half * static_cast<float>(i) / static_cast<float>(steps);
    cone.push_back(at + Vector3(std::sin(a), 0.f, std::cos(a)) * look->viewRadius);
  }
  pen.Polygon(cone, kMapViewCone);
}

// The order carries values over a frame: MoveStep uses the reacting flag mirrored in the previous
// frame, and MirrorAnimator sends the Detect value that LookStep worked out then.
void AIController::Update() {
  if (!Init) return;
  MoveStep();
  MirrorAnimator();
  AlertEffect();
  LookStep();
  if (!CurrentState) {
    SetUpError(GuardFault::NoState, "no current behaviour state");
    return;
  }
  CurrentState->UpdateState(*this);
}

// Move is called even with a zero vector, because the mover also does its ground check, falling
// and animator updates there.
void AIController::MoveStep() {
  Vector3 move = Vector3::zero();
  if (target && m_agent) {
    m_agent->isStopped = m_stay || m_reacting;
    m_agent->SetDestination(target->position());
    m_agent->stoppingDistance = StoppingDistance;
    // ReachDestination compares with the agent's own stopping distance, so that is set first.
    if (!ReachDestination()) move = m_agent->velocity();
  }
  if (m_character) m_character->Move(move, false);
}

// The animator has the last word on both flags: a value written through their setters, or cleared
// by TransitionToState, lasts until the next call here.
void AIController::MirrorAnimator() {
  if (!m_animator) return;
  m_reacting = m_animator->GetBool("Interacting");
  m_lookingAround = m_animator->GetBool("LookingAround");
  m_animator->SetBool("Detect", Detect);
}

void AIController::AlertEffect() {
  if (DetectionParticle) DetectionParticle->gameObject().SetActive(m_lookingAround);
}

// Chasing is not stored separately: it means that `target` is the player's transform, so changing
// the target also turns the head tracking on or off.
void AIController::LookStep() {
  Detect = target && target == m_player;
  if (LookAt) LookAt->weight = Detect ? 1.f : 0.f;
}

void AIController::FixedUpdate() {
  if (!m_agent) return;
  const Vector3 body = transform().position();
  if (Vector3::Distance(m_agent->transform().position(), body) > kGlueDistance)
    m_agent->Warp(body);
  else
    m_agent->transform().position(body);
}

// The pending test comes first because the remaining distance does not describe a path still being
// computed. With a stopping distance of 2, a guard 1.8 away but still moving has not arrived, and
// a partial path never counts as arrival.
bool AIController::ReachDestination() const {
  if (!m_agent) return false;
  const NavMeshAgent& a = *m_agent;
  return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance &&
         (!a.hasPath() || a.velocity().sqrMagnitude() == 0.f) &&
         a.pathStatus() == NavMeshPathStatus::PathComplete;
}

// Naming the state that is already current counts as a change too and clears both reaction flags.
void AIController::TransitionToState(AIState* NextState) {
  if (NextState == RemainInState.get()) return;
  CurrentState = NextState;
  m_reacting = false;
  m_singleReaction = false;
}

void AIController::Caught() {
  if (!m_TimlineController) {
    SetUpError(GuardFault::NoCutScene, "no caught cut-scene (m_TimlineController)");
    return;
  }
  m_TimlineController->Play();
}

void AIController::PatrolWaypointStay() {
  const int index = m_currentWaypoint;
  // CurrentWaypoint's setter takes any int, so the index is checked here before use.
  if (!Waypoints || index < 0 || index >= static_cast<int>(Waypoints->waypoints.size())) {
    SetUpError(GuardFault::EmptyLoop, "no waypoint to stay at");
    return;
  }
  Transform* waypoint = Waypoints->waypoints[static_cast<std::size_t>(index)].get();
  auto* timer = waypoint ? waypoint->GetComponent<WaypointPatrolTimer>() : nullptr;
  if (!timer) {
    SetUpError(GuardFault::NoTimer, [&] {
      return "waypoint " + std::to_string(index) +
             " has no WaypointPatrolTimer; the guard does not stay";
    });
    return;
  }
  // MoveStep keeps the agent stopped while this is set. The failure paths above return before it,
  // so a guard without a timer walks on.
  m_stay = true;
  // A delayed call rather than a routine: it times the same way without a frame to allocate.
  Invoke("EndStay", timer->waitTimer);
}

void AIController::EndStay() {
  m_stay = false;
}

// Asks the game manager afresh instead of using m_player, and leaves the old target in place when
// there is no player.
void AIController::SetTargetPlayer() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->Player) {
    SetUpError(GuardFault::NoGameManager, "SetTargetPlayer: no game manager with a player");
    return;
  }
  target = &gm->Player->transform();
}

// The old index may lie outside the new route, and a stay belongs to the old one, so both are
// reset and the guard can set off at once.
void AIController::OverideWaypoints(WayPointGenerator* w) {
  Waypoints = w;
  m_currentWaypoint = 0;
  m_stay = false;
}

// EndStay is registered although it is private, since PatrolWaypointStay asks for it by name; keep
// the two strings equal.
void AIController::Describe(TypeInfo<AIController>& t) {
  t.field("CurrentState", &AIController::CurrentState)
      .field("RemainInState", &AIController::RemainInState)
      .field("Waypoints", &AIController::Waypoints)
      .field("Eyes", &AIController::Eyes)
      .field("target", &AIController::target)
      .field("StoppingDistance", &AIController::StoppingDistance)
      .field("DetectionParticle", &AIController::DetectionParticle)
      .field("Debug", &AIController::Debug)
      .field("m_TimlineController", &AIController::m_TimlineController)
      .method<void(Transform*)>("SetTarget", &AIController::SetTarget)
      .method<void()>("SetTargetPlayer", &AIController::SetTargetPlayer)
      .method<void(WayPointGenerator*)>("OverideWaypoints", &AIController::OverideWaypoints)
      .method<void()>("Caught", &AIController::Caught)
      .method<void()>("EndStay", &AIController::EndStay);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::AIController, AIController);
