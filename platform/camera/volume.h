#pragma once
// A post-process volume: a shared profile asset and, once asked for or set, a profile of its
// own that replaces it.
#include <memory>

#include "platform/camera/volume_profile.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Volume : public Behaviour {
 public:
  bool isGlobal = true;
  float weight = 1.f;
  float priority = 0.f;
  Ref<VolumeProfile> sharedProfile;

  // The volume's own profile. The first read makes it: a copy of the shared profile (an empty
  // profile when there is none), so changes stay on this volume.
  VolumeProfile* profile();
  // Uses `p` itself (no copy) as the volume's own profile; none goes back to the shared one.
  void profile(VolumeProfile* p);
  // The profile in effect: the volume's own when it has one, else the shared one.
  VolumeProfile* profileRef() const;
  bool HasInstantiatedProfile() const { return static_cast<bool>(m_profile); }

  static void Describe(TypeInfo<Volume>& t);

 private:
  Ref<VolumeProfile> m_profile;
  std::unique_ptr<VolumeProfile> m_copy;
};
