#pragma once
// Mixes a guard-target track into its guard: a clip past half weight hands its spot to the guard
// once per play, as soon as the guard's agent stands on the navigation mesh.
#include "platform/timeline/playable.h"

namespace _Vantle {

class NavMeshAgentControlMixerBehaviour : public PlayableBehaviour {
 public:
  void ProcessFrame(Playable& playable, const FrameData& frame, Object* playerData) override;

 private:
  bool m_reportedNoAgent = false;
};

}  // namespace _Vantle
