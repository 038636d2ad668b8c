/*
 * Sends a guard to the spots of its track's clips, one handover per clip and play. The clip's own
 * destinationSet flag carries that state between frames and is cleared when the graph starts.
 */
#include "presentation/tracks/NavMeshAgentControlMixerBehaviour.h"

#include "characters/AIController.h"
#include "framework/SetUpError.h"
#include "platform/core/game_object.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "presentation/tracks/NavMeshAgentControlBehaviour.h"

namespace _Vantle {

void NavMeshAgentControlMixerBehaviour::ProcessFrame(Playable& playable, const FrameData&,
                                                     Object* playerData) {
  auto* guard = dynamic_cast<AIController*>(playerData);
  if (!guard) return;
  for (int i = 0; i < playable.GetInputCount(); ++i) {
    auto* clip = playable.GetInputBehaviour<NavMeshAgentControlBehaviour>(i);
    // The weight must exceed one half: at 0.7 and 0.3 only the first clip acts, at 0.5 each
    // neither does.
    if (!clip || playable.GetInputWeight(i) <= 0.5f || clip->destinationSet || !clip->destination)
      continue;
    const NavMeshAgent* agent = guard->GetComponentInChildren<NavMeshAgent>();
    if (!agent) {
      if (!m_reportedNoAgent) {
        m_reportedNoAgent = true;
        LogSetUpError("NavMeshAgentControlMixerBehaviour", "ProcessFrame",
                      "no navigation agent on guard " + guard->gameObject().name);
      }
      // Ends the whole frame, since the other clips address the same guard.
      return;
    }
    // Off the mesh the guard could not walk there; the clip tries again next frame.
    if (!agent->isOnNavMesh()) continue;
    guard->target = clip->destination;
    // Set only after the handover, so a skipped clip stays due, while a finished one no longer
    // overwrites the guard's target.
    clip->destinationSet = true;
  }
}

}  // namespace _Vantle
