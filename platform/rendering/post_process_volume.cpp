/*
 * Describes post-process profiles and volumes to the type registry, and limits a volume's weight
 * when it is set.
 */
#include "platform/rendering/post_process_volume.h"

#include "platform/math/mathf.h"

void PostProcessProfile::Describe(TypeInfo<PostProcessProfile>& t) {
  t.field("effects", &PostProcessProfile::effects);
}
REGISTER_TYPE(PostProcessProfile);

void PostProcessVolume::weight(float value) {
  // Limits to 0..1, so 1.5 is stored as 1.
  m_weight = Mathf::Clamp01(value);
}

// The per-instance profile is not a described field, so only the shared one is listed.
void PostProcessVolume::Describe(TypeInfo<PostProcessVolume>& t) {
  t.field("sharedProfile", &PostProcessVolume::m_sharedProfile)
      .field("isGlobal", &PostProcessVolume::m_isGlobal)
      .field("weight", &PostProcessVolume::m_weight)
      .field("priority", &PostProcessVolume::m_priority)
      .method<void(bool)>("enabled", &Behaviour::enabled)
      .method<void(float)>("weight", &PostProcessVolume::weight);
}
REGISTER_TYPE(PostProcessVolume);
