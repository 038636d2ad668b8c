#pragma once
// One recorded play of a clip, so tests and the program can read back what sounded.
#include <cstdint>
#include <string>

#include "platform/core/ref.h"

class AudioSource;

// One play of a clip, as the journal keeps it.
struct AudioPlay {
  Ref<AudioSource> source;
  std::string objectName;
  std::string clipName;
  float pitch = 1.f;
  float volume = 1.f;  // the source's volume times the one-shot's scale
  bool oneShot = false;
  bool muted = false;
  double time = 0;  // game time of the call
  std::int64_t frame = 0;
};
