/*
 * Appends each impulse, stamped with the game time and the source's position at the call, to a
 * list open to readers, and registers the settings and methods for scene wiring.
 */
#include "platform/camera/impulse_source.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void ImpulseSource::GenerateImpulse(const Vector3& velocity) {
  m_impulses.push_back({Time::timeAsDouble(), velocity, transform().position()});
}

void ImpulseSource::Describe(TypeInfo<ImpulseSource>& t) {
  t.field("defaultVelocity", &ImpulseSource::defaultVelocity)
      .field("impulseDuration", &ImpulseSource::impulseDuration)
      .method<void()>("GenerateImpulse", &ImpulseSource::GenerateImpulse)
      .method<void(float)>("GenerateImpulseWithForce", &ImpulseSource::GenerateImpulseWithForce);
}
REGISTER_TYPE(ImpulseSource);
