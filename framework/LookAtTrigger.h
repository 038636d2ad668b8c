#pragma once
// A trigger volume that turns a set of objects toward a tagged entrant, by the heading from the
// volume (not from each looker) to the entrant.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Transform;

class LookAtTrigger : public Behaviour {
 public:
  std::vector<std::string> TriggerTags{"Player"};
  std::vector<Ref<Transform>> Looker;
  Event<> OnTriggerEnterEvent;
  Event<> OnTriggerExitEvent;

  // Turns looker toward t's heading from this volume, eased by the frame time x 100.
  void LookAt(Transform* t, Transform* looker);

  void OnTriggerEnter(Collider& other) final;
  void OnTriggerExit(Collider& other) final;

  static void Describe(TypeInfo<LookAtTrigger>& t);
};
