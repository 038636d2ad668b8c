#pragma once
// The root of a cut-scene: switching it on enters cut-scene mode, switching it off leaves it.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class TimelineHandler;

namespace _Vantle {

class TimelineManager;

// The cut-scene's own content switches this root off at its end; nothing else does.
class TimelineEvents : public Behaviour {
 public:
  // The skip buttons show during this cut-scene.
  bool SkipAble = false;
  Ref<GameObject> Cameras;
  // Other characters this cut-scene moves; their models are freed with the player's.
  std::vector<Ref<TimelineHandler>> OtherCharacters;
  Event<> OnTimelineStart;
  Event<> OnTimelineEnd;
  // The live player stays visible during the cut-scene.
  bool ActivePlayer = false;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<TimelineEvents>& t);

 private:
  void SwitchOthers(bool timeline);
  void ShowPlayer(bool show);
  // The manager, or null with one log line in the component's life.
  TimelineManager* Manager(const char* operation);

  bool m_reportedNoManager = false;
  bool m_reportedNoPlayer = false;
};

}  // namespace _Vantle
