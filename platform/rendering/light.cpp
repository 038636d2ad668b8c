/*
 * Lists Light's members under their names for the type registry.
 */
#include "platform/rendering/light.h"

// The void(float) signature selects the setter, as intensity also names the getter.
void Light::Describe(TypeInfo<Light>& t) {
  t.field("type", &Light::m_type)
      .field("intensity", &Light::m_intensity)
      .field("color", &Light::m_color)
      .field("range", &Light::m_range)
      .method<void(bool)>("enabled", &Behaviour::enabled)
      .method<void(float)>("intensity", &Light::intensity);
}
REGISTER_TYPE(Light);
