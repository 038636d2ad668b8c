#pragma once
// Footstep effects of one character: a track and a dust puff on the ground, a splash on water,
// and a random step sound from the foot, at most one step per throttle interval for all feet.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/math/vector3.h"
#include "platform/physics/layer_mask.h"

class ParticleSystem;
class StepTrigger;

class StepsManager : public Behaviour {
 public:
  // A template (not active in the scene) is replaced by an instance under this object at the
  // first step.
  Ref<ParticleSystem> Tracks;
  Ref<ParticleSystem> Dust;
  Ref<ParticleSystem> WaterSplash;
  float StepsVolume = 0.2f;
  float waitforNextStep = 0.2f;  // the last throttle interval used
  int DustParticles = 30;
  LayerMask GroundLayer;
  LayerMask WaterMask;
  Vector3 Scale = Vector3::one();  // local scale of the track and dust instances
  std::vector<Ref<AudioClip>> clips;
  std::vector<Ref<AudioClip>> WaterClips;
  float trackOffset = 0.0085f;

  bool waitrack = false;  // the throttle is running
  bool active = true;     // effects and sounds on

  // One step of `foot`, unless another step of this character happened less than a throttle
  // interval ago; the interval starts again with `wait`.
  void EnterStep(StepTrigger* foot, float wait);
  virtual void EnableSteps(bool value) { active = value; }

  static void Describe(TypeInfo<StepsManager>& t);

 private:
  Routine Throttle(float wait);
  void InstanceTemplates();
  // The step's effects and the sound set it picks from; false when nothing was under the foot.
  bool StepOnGround(const StepTrigger& foot, const std::vector<Ref<AudioClip>>*& sounds);
  bool StepInWater(const StepTrigger& foot, const std::vector<Ref<AudioClip>>*& sounds);
  void PlayStep(StepTrigger& foot, const std::vector<Ref<AudioClip>>& sounds);

  bool m_reportedNoClips = false;
};
