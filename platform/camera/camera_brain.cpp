/*
 * Drives the real camera from virtual ones. Each Step first lets an override take the camera;
 * otherwise it asks the CameraSystem for the best virtual camera, starts a blend or cuts when that
 * differs from the live one, and hands the resulting pose to Apply. Apply also keeps the pose in
 * m_output, from which a later blend can start. The CameraSystem calls Step while the brain is
 * enabled, and ManualUpdate can call it at other times.
 */
#include "platform/camera/camera_brain.h"

#include <algorithm>

#include "platform/camera/camera_system.h"
#include "platform/content/content_enums.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/rendering/camera.h"

void CameraBrain::ManualUpdate() {
  Step(World::Current().DeltaTime());
}

int CameraBrain::SetCameraOverride(int overrideId, VirtualCamera* from, VirtualCamera* to,
                                   float weight) {
  auto it = std::find_if(m_overrides.begin(), m_overrides.end(),
                         [&](const Override& o) { return o.id == overrideId; });
  // An id that is zero, negative or not in the list gets a new entry with a fresh id, so the
  // caller must keep the returned one. Updating a known id leaves its place in the list, and so
  // its rank, as it was.
  if (overrideId <= 0 || it == m_overrides.end()) {
    m_overrides.push_back({m_nextOverrideId++, {}, {}, 1.f});
    it = m_overrides.end() - 1;
  }
  it->from = from;
  it->to = to;
  it->weight = weight;
  return it->id;
}

void CameraBrain::ReleaseCameraOverride(int overrideId) {
  std::erase_if(m_overrides, [&](const Override& o) { return o.id == overrideId; });
}

bool CameraBrain::ApplyOverride() {
  // Newest first. An override with neither camera left is passed over, so an older one or the
  // normal live camera shows.
  for (auto it = m_overrides.rbegin(); it != m_overrides.rend(); ++it) {
    VirtualCamera* from = it->from.get();
    VirtualCamera* to = it->to.get();
    if (!from && !to) continue;
    CameraState state;
    if (from && to)
      state = CameraState::Blend(from->UpdateState(), to->UpdateState(), it->weight);
    else
      state = (from ? from : to)->UpdateState();
    // Afterwards the live camera counts as changed, so the brain blends back from here.
    DropLive();
    Apply(state);
    return true;
  }
  return false;
}

void CameraBrain::Step(double deltaTime) {
  if (ApplyOverride()) return;
  CameraSystem* system = CameraSystem::Current();
  VirtualCamera* best = system ? system->Best() : nullptr;
  if (!best) {
    // Nothing to show: the camera stays where it is.
    DropLive();
    return;
  }
  if (best != m_live.get()) {
    VirtualCamera* previous = m_live.get();
    // With no earlier output there is no pose to blend from, so the first camera is cut to.
    if (!m_hasOutput || defaultBlend.IsCut()) {
      m_blending = false;
    } else {
      // Interrupting a blend starts the next one from where the camera is now.
      m_from = m_blending ? nullptr : previous;
      // Used as it stands when there is no outgoing camera to follow: after an interrupted blend
      // or an override, or once that camera is gone.
      m_fromState = m_output;
      m_blend = defaultBlend;
      m_blending = true;
      m_elapsed = 0;
      if (m_blend.style == CameraBlendDefinition::Style::Custom &&
          m_blend.customCurve.length() == 0)
        Log::Warning("CameraBrain on " + gameObject().name +
                     ": custom blend without a curve; blending linearly");
    }
    m_live = best;
  } else if (m_blending) {
    // Time is added only when the live camera stays the same, so the update that starts a blend
    // evaluates it at time zero.
    m_elapsed += deltaTime;
  }

  CameraState target = best->UpdateState();
  if (!m_blending) {
    Apply(target);
    return;
  }
  if (VirtualCamera* from = m_from.get()) m_fromState = from->UpdateState();
  const double length = m_blend.time;
  if (TimeReached(m_elapsed, length)) {
    m_blending = false;
    m_from = nullptr;
    m_weight = 1.f;
    Apply(target);
    return;
  }
  // The length is above zero here, because IsCut keeps blends of no length from starting. With a
  // time of 2 and 0.5 elapsed, EaseInOut gets 0.25 and gives about 0.156.
  m_weight = m_blend.Weight(static_cast<float>(m_elapsed / length));
  Apply(CameraState::Blend(m_fromState, target, m_weight));
}

void CameraBrain::DropLive() {
  m_live = nullptr;
  m_blending = false;
  m_from = nullptr;
}

void CameraBrain::Apply(const CameraState& state) {
  m_output = state;
  m_hasOutput = true;
  transform().SetPositionAndRotation(state.position, state.rotation);
  if (Camera* camera = GetComponent<Camera>()) {
    camera->fieldOfView(state.fieldOfView);
  } else if (!m_warnedNoCamera) {
    m_warnedNoCamera = true;
    Log::Warning("CameraBrain on " + gameObject().name + " has no Camera; only its pose is set");
  }
}

void CameraBrain::OnEnable() {
  // Coming back on: the first update cuts to the live camera.
  DropLive();
  m_hasOutput = false;
  if (CameraSystem* system = CameraSystem::Current()) system->Add(*this);
}

void CameraBrain::OnDisable() {
  if (CameraSystem* system = CameraSystem::Existing()) system->Remove(*this);
}

void CameraBrain::Describe(TypeInfo<CameraBrain>& t) {
  t.field("updateMethod", &CameraBrain::updateMethod)
      .field("defaultBlend", &CameraBrain::defaultBlend)
      .method<void(UpdateMethod)>("SetUpdateMethod", &CameraBrain::SetUpdateMethod)
      .method<void()>("ManualUpdate", &CameraBrain::ManualUpdate);
}
REGISTER_TYPE(CameraBrain);
REGISTER_ENUM_NAMES(CameraBrain::UpdateMethod);
REGISTER_ENUM_NAMES(CameraBlendDefinition::Style);
