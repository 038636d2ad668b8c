#pragma once
// Post-process volumes with a shared and a per-instance profile, as cut-scenes bind them.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

// A set of post-processing effects by name (their settings stay with the effect packages).
class PostProcessProfile : public ScriptableObject {
 public:
  std::vector<std::string> effects;

  static void Describe(TypeInfo<PostProcessProfile>& t);
};

// Applies a profile to what the cameras see. Its own per-instance profile, when set, replaces the
// shared one; setting it to null uses the shared one again.
class PostProcessVolume : public Behaviour {
 public:
  PostProcessProfile* sharedProfile() const { return m_sharedProfile.get(); }
  void sharedProfile(PostProcessProfile* profile) { m_sharedProfile = profile; }
  // Only the per-instance profile: unlike the package, reading it never makes a copy.
  PostProcessProfile* profile() const { return m_profile.get(); }
  void profile(PostProcessProfile* value) { m_profile = value; }
  bool HasInstantiatedProfile() const { return m_profile.get() != nullptr; }
  // The profile in effect: the per-instance one, else the shared one.
  PostProcessProfile* activeProfile() const {
    return m_profile ? m_profile.get() : m_sharedProfile.get();
  }

  bool isGlobal() const { return m_isGlobal; }
  void isGlobal(bool value) { m_isGlobal = value; }
  float weight() const { return m_weight; }
  void weight(float value);
  float priority() const { return m_priority; }
  void priority(float value) { m_priority = value; }

  static void Describe(TypeInfo<PostProcessVolume>& t);

 private:
  Ref<PostProcessProfile> m_sharedProfile;
  Ref<PostProcessProfile> m_profile;
  bool m_isGlobal = false;
  float m_weight = 1.f;
  float m_priority = 0.f;
};
