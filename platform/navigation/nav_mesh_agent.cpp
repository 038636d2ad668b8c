/*
 * Walks a character over the navigation mesh, keeping its own position on the mesh and copying it
 * to the transform. A destination request only records the target and marks a path as pending.
 * Step then makes sure the agent has a polygon, takes up outside moves of the transform, plans if
 * needed, moves, turns and writes the transform, in that order. A polygon reference of 0 means the
 * agent has no place, and a reference holds only for the mesh version it came from. Reaching a
 * link's start suspends the cycle until CompleteOffMeshLink.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/navigation/nav_mesh_input.h"
#include "platform/navigation/nav_mesh_world.h"

namespace {

// A move of the transform that the surface cuts shorter than this is taken as blocked.
constexpr float kBlockedSlack = 1e-3f;

float HorizontalDistance(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void NavMeshAgent::OnEnable() {
  if (NavMeshWorld* nav = NavMeshWorld::Current()) nav->Add(*this);
  m_poly = 0;  // placed afresh where the transform stands
}

void NavMeshAgent::OnDisable() {
  if (NavMeshWorld* nav = NavMeshWorld::Existing()) nav->Remove(*this);
  DropPath();
  m_poly = 0;
}

// Returns false in both cases so that callers can return its result directly. One flag serves both
// operations: after a refused Warp, a refused SetDestination is silent too.
bool NavMeshAgent::Refuse(const char* operation) {
  // Callers ask every frame: said once until a request goes through again.
  if (m_refusalLogged) return false;
  m_refusalLogged = true;
  Log::Error("NavMeshAgent on '" + gameObject().name + "': " + operation + " refused: " +
             (isActiveAndEnabled() ? "the agent is not on the navigation mesh"
                                   : "the agent is not active and enabled"));
  return false;
}

// Keeps the polygon while the mesh version is unchanged. After a rebake the old reference means
// nothing, so the agent is located again from its own position; an agent without a place starts
// from its transform. On failure m_poly is 0, so the next call tries the transform.
bool NavMeshAgent::EnsurePlaced(NavMeshWorld& nav) {
  nav.EnsureBaked();
  if (m_poly != 0 && m_meshVersion == nav.Version()) return true;
  const bool rebaked = m_poly != 0;
  const Vector3 at = rebaked ? m_position : transform().position();
  m_meshVersion = nav.Version();
  NavMeshWorld::PolyRef ref = 0;
  Vector3 onMesh;
  if (!nav.Locate(at, nav.PlacementExtents(), NavMesh::AllAreas, ref, onMesh)) {
    m_poly = 0;
    return false;
  }
  m_poly = ref;
  m_position = onMesh;
  if (rebaked && (m_hasPath || m_pathPending)) {
    // The old corners belong to the old mesh: plan again on the new one.
    m_path.ClearCorners();
    m_hasPath = false;
    m_onLink = false;
    m_pathPending = true;
  }
  WriteTransform();
  return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  NavMeshWorld* nav = isActiveAndEnabled() ? NavMeshWorld::Current() : nullptr;
  if (!nav || !EnsurePlaced(*nav)) return Refuse("SetDestination");
  m_refusalLogged = false;
  // An exact match, so asking for the same target every frame does not restart the planning.
  if ((m_hasPath || m_pathPending) && target == m_destination) return true;  // the path stands
  m_destination = target;
  // Nothing is planned here: several targets set before the next step cost one path computation,
  // for the last of them.
  m_pathPending = true;
  return true;
}

Vector3 NavMeshAgent::destination() const {
  return m_hasPath || m_pathPending ? m_destination : m_position;
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavMeshWorld* nav = isActiveAndEnabled() ? NavMeshWorld::Current() : nullptr;
  if (!nav) return Refuse("Warp");
  NavMeshWorld::PolyRef ref = 0;
  Vector3 onMesh;
  // A point off the mesh changes nothing: the agent keeps its polygon, position and path.
  if (!nav->Locate(position, nav->PlacementExtents(), NavMesh::AllAreas, ref, onMesh)) {
    Log::Error("NavMeshAgent on '" + gameObject().name + "': Warp to " + PointText(position) +
               " refused: the point is not on the navigation mesh");
    return false;
  }
  m_poly = ref;
  m_meshVersion = nav->Version();
  m_position = onMesh;
  m_refusalLogged = false;
  DropPath();
  WriteTransform();
  return true;
}

void NavMeshAgent::ResetPath() {
  DropPath();
}

// Halts the agent at once, without braking. m_destination keeps its value, but with both path
// flags clear destination() reports the agent's position, and setting the same target again plans
// anew.
void NavMeshAgent::DropPath() {
  m_pathPending = false;
  m_hasPath = false;
  m_onLink = false;
  m_path.ClearCorners();
  m_path.m_status = NavMeshPathStatus::PathInvalid;
  m_nextCorner = 0;
  m_speedNow = 0.f;
  m_velocity = Vector3::zero();
  m_desiredVelocity = Vector3::zero();
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  return m_hasPath ? m_path.status() : NavMeshPathStatus::PathInvalid;
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
  if (!m_onLink) return {};
  const auto& corners = m_path.corners();
  // The next corner exists: StopCorner takes a link's start only from the corners before the last.
  return {true, corners[m_nextCorner], corners[m_nextCorner + 1]};
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (!m_onLink) return;
  NavMeshWorld* nav = NavMeshWorld::Current();
  if (!nav) return;
  m_onLink = false;
  ++m_nextCorner;  // the landing corner: the agent stands on it now
  m_position = m_path.corners()[m_nextCorner];
  NavMeshWorld::PolyRef ref = 0;
  Vector3 onMesh;
  if (nav->Locate(m_position, nav->PlacementExtents(), NavMesh::AllAreas, ref, onMesh))
    m_poly = ref;
  // Also updates m_written, so the next step does not take the crossing for an outside move.
  WriteTransform();
}

// Straight to the next corner, then leg by leg up to `corner`: 2 to the next corner and legs of 3
// and 4 give 9. Links count by their straight length.
float NavMeshAgent::DistanceTo(std::size_t corner) const {
  const auto& corners = m_path.corners();
  if (corners.empty()) return 0.f;
  float total = Vector3::Distance(m_position, corners[m_nextCorner]);
  for (std::size_t i = m_nextCorner; i < corner; ++i)
    total += Vector3::Distance(corners[i], corners[i + 1]);
  return total;
}

float NavMeshAgent::remainingDistance() const {
  if (m_pathPending) return std::numeric_limits<float>::infinity();
  if (!m_hasPath) return 0.f;
  // With no corners the index wraps around, but DistanceTo returns 0 before using it.
  return DistanceTo(m_path.corners().size() - 1);
}

// Needs at least one corner, which Move checks first. The search starts at m_nextCorner, so links
// already crossed are not found again.
std::size_t NavMeshAgent::StopCorner() const {
  const std::size_t last = m_path.corners().size() - 1;
  for (std::size_t i = m_nextCorner; i < last; ++i)
    if (m_path.StartsLink(i)) return i;
  return last;
}

void NavMeshAgent::FollowTransform(NavMeshWorld& nav) {
  const Vector3 now = transform().position();
  if (now == m_written) return;
  Vector3 moved = nav.MoveAlongSurface(m_poly, m_position, now, NavMesh::AllAreas);
  // Compared horizontally only, since the surface sets its own height.
  if (HorizontalDistance(moved, now) > kBlockedSlack) {
    // Through a wall or off the mesh: take the mesh point nearest to where it was put.
    NavMeshWorld::PolyRef ref = 0;
    Vector3 onMesh;
    // If no mesh is near enough either, the agent stays where the surface stopped it.
    if (nav.Locate(now, nav.PlacementExtents(), NavMesh::AllAreas, ref, onMesh)) {
      m_poly = ref;
      moved = onMesh;
    }
  }
  m_position = moved;
}

void NavMeshAgent::ComputePath(NavMeshWorld& nav) {
  m_pathPending = false;
  m_onLink = false;
  m_hasPath = nav.CalculatePathFrom(m_poly, m_position, m_destination, NavMesh::AllAreas, m_path);
  // Corner 0 is where the path starts, at the agent itself, so it heads for corner 1. A path found
  // while walking keeps the current speed.
  m_nextCorner = m_path.corners().size() > 1 ? 1 : 0;
  if (!m_hasPath) {
    m_speedNow = 0.f;
    m_velocity = Vector3::zero();
  }
}

void NavMeshAgent::Move(NavMeshWorld& nav, float dt) {
  m_desiredVelocity = Vector3::zero();
  if (!m_hasPath || m_onLink || m_path.corners().empty()) {
    m_speedNow = 0.f;
    m_velocity = Vector3::zero();
    return;
  }
  const auto& corners = m_path.corners();
  const std::size_t stop = StopCorner();
  const bool stopIsEnd = stop == corners.size() - 1;
  // Brake so as to come to rest at the stop: v² = 2 a d.
  const float room = DistanceTo(stop) - (stopIsEnd ? stoppingDistance : 0.f);
  // stoppingDistance applies only to the path's end; a link's start is walked right up to. With
  // acceleration 8, a room of 1 m allows √16 = 4 m/s, which the default speed caps at 3.5, and
  // 0.25 m allows 2 m/s.
  float wanted = 0.f;
  if (!isStopped && room > 0.f)
    wanted = std::min(speed, std::sqrt(2.f * std::max(acceleration, 0.f) * room));
  Vector3 heading = corners[m_nextCorner] - m_position;
  heading = heading.sqrMagnitude() > 0.f ? heading.normalized() : Vector3::zero();
  m_desiredVelocity = heading * wanted;
  // Speeding up and braking are both limited: acceleration 8 over 0.02 s changes the speed by at
  // most 0.16 m/s.
  m_speedNow = Mathf::MoveTowards(m_speedNow, wanted, std::max(acceleration, 0.f) * dt);

  // Along the corners, turning at each one, never past the stop. Standing on a corner counts
  // as reaching it, so a stop right where the agent stands is noticed without a move.
  float step = m_speedNow * dt;
  Vector3 target = m_position;
  bool reachedStop = false;
  for (;;) {
    const Vector3& corner = corners[m_nextCorner];
    const float gap = Vector3::Distance(target, corner);
    if (gap > step) {
      target += (corner - target) * (step / gap);
      break;
    }
    // The rest of the step goes into the next leg: a step of 0.5 with the corner 0.2 away leaves
    // 0.3.
    step -= gap;
    target = corner;
    if (m_nextCorner == stop) {
      reachedStop = true;
      break;
    }
    ++m_nextCorner;
  }

  // The path gives x and z and the surface gives the height, unless the surface cuts the move
  // short.
  const Vector3 surfaced = nav.MoveAlongSurface(m_poly, m_position, target, NavMesh::AllAreas);
  if (reachedStop) {
    m_position = corners[stop];
  } else if (HorizontalDistance(surfaced, target) <= kBlockedSlack) {
    m_position = {target.x, surfaced.y, target.z};
  } else {
    m_position = surfaced;  // held back by the edge of the mesh
  }

  // Velocity points along the leg now ahead; standing on the corner itself, the earlier heading
  // serves.
  Vector3 along = corners[m_nextCorner] - m_position;
  along = along.sqrMagnitude() > 0.f ? along.normalized() : heading;
  if (reachedStop) {
    m_speedNow = 0.f;
    // A stop before the last corner can only be a link's start.
    m_onLink = !stopIsEnd;
  }
  m_velocity = along * m_speedNow;
}

void NavMeshAgent::Turn(float dt) {
  if (!updateRotation) return;
  const Quaternion current = transform().rotation();
  const Vector3 up = updateUpAxis ? Vector3::up() : current * Vector3::up();
  const Vector3 facing = Vector3::ProjectOnPlane(m_velocity, up);
  // Below about 1e-4 m/s there is no usable direction, so a standing agent keeps its facing.
  if (facing.sqrMagnitude() <= 1e-8f) return;
  const Quaternion goal = Quaternion::LookRotation(facing, up);
  // At most angularSpeed * dt: 120 degrees per second over 0.02 s turns 2.4 degrees.
  transform().rotation(Quaternion::RotateTowards(current, goal, angularSpeed * dt));
}

void NavMeshAgent::WriteTransform() {
  transform().position(m_position);
  // Read back rather than copied from m_position, so that any rounding inside the transform is not
  // mistaken for a move by someone else.
  m_written = transform().position();
}

void NavMeshAgent::Step(NavMeshWorld& nav, float dt) {
  if (!isActiveAndEnabled() || !EnsurePlaced(nav)) return;
  // Waiting on a link, the agent leaves its transform to whatever carries it across.
  if (m_onLink) return;
  // Before planning, so that a new path starts where the agent was put.
  FollowTransform(nav);
  if (m_pathPending) ComputePath(nav);
  Move(nav, dt);
  Turn(dt);
  WriteTransform();
}

void NavMeshAgent::Describe(TypeInfo<NavMeshAgent>& t) {
  t.field("speed", &NavMeshAgent::speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("updateRotation", &NavMeshAgent::updateRotation)
      .field("updateUpAxis", &NavMeshAgent::updateUpAxis)
      .field("isStopped", &NavMeshAgent::isStopped)
      .method<void()>("ResetPath", &NavMeshAgent::ResetPath)
      .method<void()>("CompleteOffMeshLink", &NavMeshAgent::CompleteOffMeshLink)
      .method<void(bool)>("enabled", &Behaviour::enabled);
}
REGISTER_TYPE(NavMeshAgent);
