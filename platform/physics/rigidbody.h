#pragma once
// Rigid body: mass, velocity, gravity, forces and freezes that the fixed step moves.
#include <optional>
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class PhysicsWorld;

// Axes a body may not move along or turn about, combined as flags.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & 126);
}
inline RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) {
  return a = a | b;
}
inline RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) {
  return a = a & b;
}
// Whether every flag of `flags` is set in `c`.
constexpr bool HasConstraint(RigidbodyConstraints c, RigidbodyConstraints flags) {
  return (c & flags) == flags;
}

template <>
struct EnumNames<RigidbodyConstraints> {
  static constexpr std::pair<RigidbodyConstraints, const char*> values[] = {
      {RigidbodyConstraints::None, "None"},
      {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
      {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
      {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
      {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
      {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
      {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
      {RigidbodyConstraints::FreezePosition, "FreezePosition"},
      {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
      {RigidbodyConstraints::FreezeAll, "FreezeAll"}};
};

// Force: newtons, scaled by 1/mass and the step. Acceleration: scaled by the step only.
// Impulse: a change of momentum, scaled by 1/mass. VelocityChange: added to the velocity as is.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

template <>
struct EnumNames<ForceMode> {
  static constexpr std::pair<ForceMode, const char*> values[] = {
      {ForceMode::Force, "Force"},
      {ForceMode::Impulse, "Impulse"},
      {ForceMode::VelocityChange, "VelocityChange"},
      {ForceMode::Acceleration, "Acceleration"}};
};

// A body moved by the physics step. Its pose is its transform's: writing the transform moves the
// body at once, and the next step starts from there with the velocity it had. Only static
// colliders (solid, with no body) push bodies out; bodies pass through one another and report
// collisions. Disabling the component takes the body out of the step.
class Rigidbody : public Behaviour {
 public:
  float mass = 1.f;
  Vector3 velocity;         // units per second
  Vector3 angularVelocity;  // radians per second, world axes
  bool useGravity = true;
  // Moved only by its transform and MovePosition/MoveRotation; no gravity, forces or push-out.
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // Summed until the next step, which applies and clears the sum (a force added in a frame that
  // runs no step acts in the next one). Ignored by kinematic bodies.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) {
    AddForce(Vector3(x, y, z), mode);
  }
  // The pose the body takes at the next step, in place of its own motion there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // The transform's world pose; the setters move the body at once.
  Vector3 position() const;
  void position(const Vector3& p);
  Quaternion rotation() const;
  void rotation(const Quaternion& q);

  void OnEnable() final;
  void OnDisable() final;

  static void Describe(TypeInfo<Rigidbody>& t);

 private:
  friend class PhysicsWorld;
  Vector3 m_force;           // Force mode, newtons
  Vector3 m_acceleration;    // Acceleration mode
  Vector3 m_impulse;         // Impulse mode
  Vector3 m_velocityChange;  // VelocityChange mode
  std::optional<Vector3> m_movePosition;
  std::optional<Quaternion> m_moveRotation;
  int m_slot = -1;
  bool m_reportedMass = false;
};
