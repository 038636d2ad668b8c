#pragma once
// A character that walks the navigation mesh: it plans a path to its destination at the next
// navigation step, then follows the path's corners, speeding up and braking with its
// acceleration and turning with its angular speed. It writes its transform each step; moving the
// transform from elsewhere moves the agent along the surface to it. It stops at the start of an
// off-mesh link, leaving its transform alone, until CompleteOffMeshLink() carries it across.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/off_mesh_link.h"

class NavMeshWorld;

class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;            // top speed along the path, m/s
  float acceleration = 8.f;      // m/s², both speeding up and braking
  float angularSpeed = 120.f;    // degrees per second
  float stoppingDistance = 0.f;  // the agent brakes to a stop this far from the end
  bool updateRotation = true;    // turn the transform toward the way it moves
  bool updateUpAxis = true;      // keep the transform's up along the world's up while turning
  bool isStopped = false;        // brake and hold, keeping the path

  // Asks for a path; false (with a log line) when the agent is disabled or not on the mesh.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const;
  void destination(const Vector3& target) { SetDestination(target); }
  // Moves to the mesh point at `position` at once, dropping the path; refused (false, with a
  // log line) when the point is not on the mesh.
  bool Warp(const Vector3& position);
  void ResetPath();
  // Carries the agent to the end of the link it waits on, and on along its path.
  void CompleteOffMeshLink();

  // A path was asked for and is computed at the next navigation step.
  bool pathPending() const { return m_pathPending; }
  bool hasPath() const { return m_hasPath; }
  // PathInvalid when there is no path.
  NavMeshPathStatus pathStatus() const;
  // Along the corners still ahead; infinity while a path is pending, 0 with none.
  float remainingDistance() const;
  Vector3 velocity() const { return m_velocity; }
  Vector3 desiredVelocity() const { return m_desiredVelocity; }
  Vector3 nextPosition() const { return m_position; }
  bool isOnNavMesh() const { return m_poly != 0; }
  bool isOnOffMeshLink() const { return m_onLink; }
  OffMeshLinkData currentOffMeshLinkData() const;
  // The corners of the current path.
  const NavMeshPath& path() const { return m_path; }

  void OnEnable() override;
  void OnDisable() override;

  // One navigation step; the World's navigation runs it for every enabled agent.
  void Step(NavMeshWorld& nav, float dt);

  static void Describe(TypeInfo<NavMeshAgent>& t);

 private:
  // Finds the mesh under the transform when the agent has no place on it (or the mesh was
  // rebaked); false when there is none near.
  bool EnsurePlaced(NavMeshWorld& nav);
  // Follows a move of the transform made by someone else.
  void FollowTransform(NavMeshWorld& nav);
  void ComputePath(NavMeshWorld& nav);
  void Move(NavMeshWorld& nav, float dt);
  void Turn(float dt);
  void WriteTransform();
  void DropPath();
  // Where the agent must stop next: the path's end or a link's start, and the distance to it.
  std::size_t StopCorner() const;
  float DistanceTo(std::size_t corner) const;
  bool Refuse(const char* operation);

  Vector3 m_destination;
  Vector3 m_position;
  Vector3 m_written;  // the transform position as last written, to notice moves by others
  Vector3 m_velocity;
  Vector3 m_desiredVelocity;
  float m_speedNow = 0.f;
  std::uint32_t m_poly = 0;
  int m_meshVersion = -1;
  bool m_pathPending = false;
  bool m_hasPath = false;
  bool m_onLink = false;
  bool m_refusalLogged = false;
  NavMeshPath m_path;
  std::size_t m_nextCorner = 0;
};
