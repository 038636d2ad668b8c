#pragma once
// The listener: master volume and pause over every audio source of the World.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

// The ears of the scene. Its master volume and pause act on every source of the current World.
class AudioListener : public Behaviour {
 public:
  // 0..1; 1 in a new World.
  static float volume();
  static void volume(float value);
  // While paused, sources keep their place and their clips do not run out.
  static bool pause();
  static void pause(bool value);

  static void Describe(TypeInfo<AudioListener>& t);
};
