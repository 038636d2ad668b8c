#pragma once
// One playable cut-scene. Only the call a caught guard makes exists so far: the first Play logs
// itself and marks the cut-scene playing; a Play while it plays does nothing, as with a director.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

namespace _Vantle {

class TimelineController : public Behaviour {
 public:
  void Play();
  bool isPlaying() const { return m_playing; }

  static void Describe(TypeInfo<TimelineController>& t);

 private:
  bool m_playing = false;
};

}  // namespace _Vantle
