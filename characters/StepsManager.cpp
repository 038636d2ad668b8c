/*
 * Turns a foot contact into a footprint with dust, or a splash, and a sound. EnterStep lets a
 * contact through when no wait is running, tries the ground and then the water, and hands the clip
 * list it got to PlayStep. The waitrack flag is shared by the feet of the character, while
 * hastrack belongs to a single foot.
 */
#include "characters/StepsManager.h"

#include "characters/StepTrigger.h"
#include "framework/SetUpError.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_enums.h"
#include "platform/core.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/rendering/particle_system.h"

namespace {

// A particle system that is not placed in the scene (a template) is copied under `parent`.
void InstanceIfTemplate(Ref<ParticleSystem>& system, Transform& parent, const Vector3* scale) {
  ParticleSystem* original = system.get();
  if (!original || original->gameObject().activeInHierarchy()) return;
  ParticleSystem* copy = Instantiate(*original, &parent);
  if (!copy) return;
  if (scale) copy->transform().localScale(*scale);
  // Written through the reference, so the manager's field now holds the copy; once that is active
  // in the scene, later calls return at the test above instead of copying again.
  system = copy;
}

// (foot x, height above the hit, foot z): effects sit on the ground under the foot.
Vector3 OnGroundUnder(const Transform& foot, const RaycastHit& hit, float offset) {
  const Vector3 at = foot.position();
  // A foot at (2, 0.3, 5) over a hit at height 0.1 with offset 0.02 gives (2, 0.12, 5).
  return Vector3(at.x, hit.point.y + offset, at.z);
}

}  // namespace

void StepsManager::EnterStep(StepTrigger* foot, float wait) {
  if (!foot) {
    _Vantle::LogSetUpError("StepsManager", "EnterStep", "no foot given");
    return;
  }
  // With a wait of 0.2, the other foot landing 0.1 s later is ignored.
  if (waitrack) return;
  waitforNextStep = wait;
  // Started before the checks below, so a contact that produces no step still uses up the
  // interval.
  StartCoroutine(Throttle(wait));
  InstanceTemplates();
  // StepTrigger updates hastrack only after this call, so here it still tells whether the foot was
  // already inside a volume.
  if (!active || foot->hastrack) return;

  const std::vector<Ref<AudioClip>>* sounds = nullptr;
  // Water is tried only when the ground ray misses, so ground within reach wins over water.
  if (!StepOnGround(*foot, sounds) && !StepInWater(*foot, sounds)) return;
  if (!sounds) return;  // a ground step without its clips, reported
  PlayStep(*foot, *sounds);
}

Routine StepsManager::Throttle(float wait) {
  waitrack = true;
  co_await Seconds(wait);
  waitrack = false;
}

void StepsManager::InstanceTemplates() {
  InstanceIfTemplate(Tracks, transform(), &Scale);
  InstanceIfTemplate(Dust, transform(), &Scale);
  InstanceIfTemplate(WaterSplash, transform(), nullptr);
}

// The result says whether ground was hit, not whether a sound was found; missing clips still
// return true, which keeps EnterStep from trying water.
bool StepsManager::StepOnGround(const StepTrigger& foot,
                                const std::vector<Ref<AudioClip>>*& sounds) {
  const Transform& at = foot.transform();
  RaycastHit hit;
  // Cast along the character's down axis, as the foot itself tilts while walking, and for at most
  // 1 unit.
  if (!Physics::Raycast(at.position(), -transform().up(), hit, 1.f, GroundLayer)) return false;

  // The foot's own rotation applies first, then the turn that brings its backward axis onto the
  // ground normal, so the print follows both the foot's heading and the slope.
  const Quaternion turn = Quaternion::FromToRotation(-at.forward(), hit.normal) * at.rotation();
  const Vector3 place = OnGroundUnder(at, hit, trackOffset);
  if (ParticleSystem* tracks = Tracks.get()) {
    EmitParams params;
    params.position = place;
    params.rotation3D = turn.eulerAngles();
    tracks->Emit(params, 1);
  }
  if (ParticleSystem* dust = Dust.get()) {
    dust->transform().position(place);
    dust->transform().rotation(turn);
    // Has to follow the rotation set above, which would otherwise overwrite it.
    dust->transform().Rotate(Vector3(-90, 0, 0));
    dust->Emit(DustParticles);
  }
  if (clips.empty()) {
    // One line per character, not one per step.
    if (!m_reportedNoClips)
      _Vantle::LogSetUpError(
          "StepsManager", "EnterStep",
          "no ground step clips (clips) on '" + gameObject().name + "'; ground steps stay silent");
    m_reportedNoClips = true;
    sounds = nullptr;
    return true;
  }
  sounds = &clips;
  return true;
}

bool StepsManager::StepInWater(const StepTrigger& foot,
                               const std::vector<Ref<AudioClip>>*& sounds) {
  const Transform& at = foot.transform();
  RaycastHit hit;
  if (!Physics::Raycast(at.position(), -transform().up(), hit, 1.f, WaterMask)) return false;
  if (ParticleSystem* splash = WaterSplash.get()) {
    splash->transform().position(OnGroundUnder(at, hit, trackOffset));
    // DustParticles sets the size of the splash as well as that of the dust.
    splash->Emit(DustParticles);
  }
  sounds = &WaterClips;
  return true;
}

void StepsManager::PlayStep(StepTrigger& foot, const std::vector<Ref<AudioClip>>& sounds) {
  AudioSource* source = foot.StepAudio.get();
  // An empty WaterClips list ends here, leaving a splash without sound.
  if (!source || sounds.empty()) return;
  // The integer range leaves out its upper bound: three clips give 0, 1 or 2, so the index stays
  // inside the list.
  const int pick = Random::Range(0, static_cast<int>(sounds.size()));
  source->clip(sounds[static_cast<std::size_t>(pick)].get());
  source->Play();
}

void StepsManager::Describe(TypeInfo<StepsManager>& t) {
  t.field("Tracks", &StepsManager::Tracks)
      .field("Dust", &StepsManager::Dust)
      .field("WaterSplash", &StepsManager::WaterSplash)
      .field("StepsVolume", &StepsManager::StepsVolume)
      .field("waitforNextStep", &StepsManager::waitforNextStep)
      .field("DustParticles", &StepsManager::DustParticles)
      .field("GroundLayer", &StepsManager::GroundLayer)
      .field("WaterMask", &StepsManager::WaterMask)
      .field("Scale", &StepsManager::Scale)
      .field("clips", &StepsManager::clips)
      .field("WaterClips", &StepsManager::WaterClips)
      .field("trackOffset", &StepsManager::trackOffset)
      .method<void(bool)>("EnableSteps", &StepsManager::EnableSteps);
}

REGISTER_TYPE(StepsManager);
