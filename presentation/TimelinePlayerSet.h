#pragma once
// Points a cut-scene camera at the character target the "Character" preference chooses.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class VirtualCamera;

class TimelinePlayerSet : public Behaviour {
 public:
  Ref<VirtualCamera> Camera;
  std::vector<Ref<Transform>> Targets;
  bool LookAt = false;
  bool Follow = false;

  // Once: the camera's look-at and/or follow target becomes the chosen target. An index with no
  // target behind it is logged and changes nothing.
  void Start() override;

  static void Describe(TypeInfo<TimelinePlayerSet>& t);
};
