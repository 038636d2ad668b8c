#pragma once
// Sound assets: a clip's name and length, which is all the silent audio needs.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

// A sound asset. Only its name and length matter here: nothing is decoded or heard.
class AudioClip : public ScriptableObject {
 public:
  AudioClip() = default;
  AudioClip(std::string clipName, float lengthSeconds);

  // A clip owned by the current World (tests, generated sounds); null without a World.
  static AudioClip* Create(std::string clipName, float lengthSeconds);

  // Seconds; never negative.
  float length() const { return m_length > 0.f ? m_length : 0.f; }

  static void Describe(TypeInfo<AudioClip>& t);

 private:
  float m_length = 0.f;
};
