/*
 * Switches the bound game object on while at least one clip has weight and off otherwise. The
 * object's own active state is kept from the first frame and given back when the graph stops or
 * the bound object changes.
 */
#include "platform/timeline/activation_track.h"

namespace {

class ActivationMixer final : public PlayableBehaviour {
 public:
  void ProcessFrame(Playable& playable, const FrameData&, Object* playerData) override {
    auto* target = dynamic_cast<GameObject*>(playerData);
    if (!target) return;
    // The state is recorded before the first SetActive below, so m_wasActive is the object's own
    // and not one this mixer set.
    if (m_target.get() != target) {
      Restore();
      m_target = Ref<GameObject>(target);
      m_wasActive = target->activeSelf();
    }
    bool active = false;
    for (int i = 0; i < playable.GetInputCount(); ++i)
      if (playable.GetInputWeight(i) > 0.f) active = true;
    if (target->activeSelf() != active) target->SetActive(active);
  }

  void OnGraphStop(Playable&) override { Restore(); }

 private:
  void Restore() {
    GameObject* target = m_target.get();
    // With the target cleared, a second Restore does nothing.
    m_target = Ref<GameObject>();
    if (target && target->activeSelf() != m_wasActive) target->SetActive(m_wasActive);
  }

  Ref<GameObject> m_target;
  bool m_wasActive = false;
};

}  // namespace

std::unique_ptr<PlayableBehaviour> ActivationTrack::CreateTrackMixer(PlayableGraph&, GameObject&,
                                                                     int) {
  return std::make_unique<ActivationMixer>();
}

REGISTER_TYPE(ActivationPlayableAsset);
REGISTER_TRACK(ActivationTrack, ActivationPlayableAsset, GameObject);
