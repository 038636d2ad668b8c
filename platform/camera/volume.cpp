/*
 * Gives a volume a profile of its own on demand. m_profile refers to the one in use, either handed
 * in from outside or the m_copy owned here; while it is empty, profileRef falls back to the shared
 * profile.
 */
#include "platform/camera/volume.h"

VolumeProfile* Volume::profile() {
  if (VolumeProfile* own = m_profile.get()) return own;
  m_copy = std::make_unique<VolumeProfile>();
  if (const VolumeProfile* shared = sharedProfile.get()) {
    m_copy->CopyFrom(*shared);
    m_copy->name = shared->name + " (Instance)";
  }
  m_profile = m_copy.get();
  return m_copy.get();
}

void Volume::profile(VolumeProfile* p) {
  m_profile = p;
  // Handing the volume its own copy must not free it, as m_profile now refers to it.
  if (p != m_copy.get()) m_copy.reset();
}

VolumeProfile* Volume::profileRef() const {
  if (VolumeProfile* own = m_profile.get()) return own;
  return sharedProfile.get();
}

void Volume::Describe(TypeInfo<Volume>& t) {
  t.field("isGlobal", &Volume::isGlobal)
      .field("weight", &Volume::weight)
      .field("priority", &Volume::priority)
      .field("sharedProfile", &Volume::sharedProfile)
      .method<void(VolumeProfile*)>("SetProfile", &Volume::profile);
}
REGISTER_TYPE(Volume);
