#pragma once
// The brain of one guard: steers its navigation agent toward `target`, walks the body with the
// humanoid mover, mirrors a few animator bools, turns the head to the player while chasing, and
// runs the current behaviour state. Each physics step it keeps the agent glued to the body.
#include <bitset>
#include <concepts>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/image/map_shapes.h"

class Animator;
class LookAtIK;
class NavMeshAgent;
class ParticleSystem;
class WayPointGenerator;

namespace _Vantle {

class AIState;
class CharacterController;
class TimelineController;

// Set-up errors a guard meets; each is logged once per guard and its operation skipped.
enum class GuardFault {
  NoAgent,
  NoMover,
  NoAnimator,
  NoLookAt,
  NoState,
  NoAction,
  NoCondition,
  NoTransitionState,
  EmptyLoop,
  NoWaypoint,
  NoTimer,
  NoCutScene,
  NoGameManager,
  NoEyes,
  Count
};

// The view cone's colour on the level map; translucent, so walls and loops show through.
inline constexpr Rgba kMapViewCone{255, 220, 0, 150};

class AIController : public Behaviour, public MapShapes {
 public:
  // ---- Designer data
  Ref<AIState> CurrentState;
  Ref<AIState> RemainInState;  // the marker meaning "no change" in a transition
  Ref<WayPointGenerator> Waypoints;
  Ref<Transform> Eyes;
  Ref<Transform> target;
  float StoppingDistance = 2.f;
  Ref<ParticleSystem> DetectionParticle;
  bool Debug = false;
  Ref<TimelineController> m_TimlineController;

  // ---- Properties the behaviour assets read and write
  NavMeshAgent* agent() const;
  CharacterController* character() const;
  int CurrentWaypoint() const { return m_currentWaypoint; }
  void CurrentWaypoint(int value) { m_currentWaypoint = value; }
  bool Stay() const { return m_stay; }
  void Stay(bool value) { m_stay = value; }
  bool Reacting() const { return m_reacting; }
  void Reacting(bool value) { m_reacting = value; }
  bool LookingAround() const { return m_lookingAround; }
  void LookingAround(bool value) { m_lookingAround = value; }
  bool SingleReaction() const { return m_singleReaction; }
  void SingleReaction(bool value) { m_singleReaction = value; }
  Transform* Player() const { return m_player.get(); }
  void Player(Transform* value) { m_player = value; }
  Animator* m_Animator() const;

  // No path pending, within the stopping distance, stopped (or pathless) on a complete path.
  bool ReachDestination() const;
  // Any state but the RemainInState marker becomes current, clearing the reaction flags.
  void TransitionToState(AIState* NextState);
  void Caught();
  void PatrolWaypointStay();
  void SetTarget(Transform* newTarget) { target = newTarget; }
  void SetTargetPlayer();
  void OverideWaypoints(WayPointGenerator* w);

  // Logs once per guard and fault. A text made of parts is passed as a function that makes it,
  // called only for the line logged, so a guard standing on a fault allocates nothing per frame.
  void SetUpError(GuardFault fault, std::string_view text);
  template <std::invocable MakeText>
  void SetUpError(GuardFault fault, MakeText&& makeText) {
    if (FirstTimeOf(fault)) LogSetUpError(makeText());
  }

  // Where the guard stands now and what it can see from there: the cone of the current state's
  // sight test (its view radius and whole angle) around the guard's facing.
  void DrawOnMap(MapPen& pen) const override;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  static void Describe(TypeInfo<AIController>& t);

 private:
  bool FirstTimeOf(GuardFault fault);
  void LogSetUpError(std::string_view text) const;
  Routine FindPlayer();
  void EndStay();
  void MoveStep();
  void MirrorAnimator();
  void AlertEffect();
  void LookStep();

  Ref<NavMeshAgent> m_agent;
  Ref<CharacterController> m_character;
  Ref<Animator> m_animator;
  Ref<LookAtIK> LookAt;
  Ref<Transform> m_player;
  int m_currentWaypoint = 0;
  bool m_stay = false;
  bool m_reacting = false;
  bool m_lookingAround = false;
  bool m_singleReaction = false;
  bool Detect = false;
  bool Init = false;
  std::bitset<static_cast<std::size_t>(GuardFault::Count)> m_logged;
};

}  // namespace _Vantle
