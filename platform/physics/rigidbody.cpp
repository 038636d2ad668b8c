/*
 * Collects what callers ask of a body until the physics step takes it up: forces add up in one sum
 * per mode, while a target pose replaces the one before. The position and rotation setters skip
 * that wait and write the transform directly. Enabling and disabling the component adds it to and
 * removes it from the PhysicsWorld.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

// Nothing is scaled here, so two Force calls of 3 and 4 along x leave 7 in m_force.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      m_force += force;
      break;
    case ForceMode::Acceleration:
      m_acceleration += force;
      break;
    case ForceMode::Impulse:
      m_impulse += force;
      break;
    case ForceMode::VelocityChange:
      m_velocityChange += force;
      break;
  }
}

void Rigidbody::MovePosition(const Vector3& p) {
  // The optional keeps a target at the origin distinct from no target at all.
  m_movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  m_moveRotation = q;
}

Vector3 Rigidbody::position() const {
  return transform().position();
}

void Rigidbody::position(const Vector3& p) {
  transform().position(p);
}

Quaternion Rigidbody::rotation() const {
  return transform().rotation();
}

void Rigidbody::rotation(const Quaternion& q) {
  transform().rotation(q);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Add(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* physics = PhysicsWorld::Existing()) physics->Remove(*this);
}

void Rigidbody::Describe(TypeInfo<Rigidbody>& t) {
  t.field("mass", &Rigidbody::mass)
      .field("velocity", &Rigidbody::velocity)
      .field("angularVelocity", &Rigidbody::angularVelocity)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("constraints", &Rigidbody::constraints);
}
REGISTER_TYPE(Rigidbody);
