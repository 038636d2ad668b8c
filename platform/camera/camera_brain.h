#pragma once
// Sits on the main camera's object and shows the live virtual camera on it, blending with the
// default blend whenever it notices that the live camera changed.
#include <utility>
#include <vector>

#include "platform/camera/blend_definition.h"
#include "platform/camera/camera_state.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class CameraBrain : public Behaviour {
 public:
  // FixedUpdate: after each fixed step (and not at the camera step); LateUpdate and SmartUpdate:
  // at the camera step of every frame.
  enum class UpdateMethod { FixedUpdate, LateUpdate, SmartUpdate };

  UpdateMethod updateMethod = UpdateMethod::SmartUpdate;
  // Read when a change of live camera is noticed; a blend under way keeps the one it began with.
  CameraBlendDefinition defaultBlend;

  VirtualCamera* ActiveVirtualCamera() const { return m_live.get(); }
  bool IsBlending() const { return m_blending; }
  // Weight of the live camera in the blend under way; 1 when not blending.
  float BlendWeight() const { return m_blending ? m_weight : 1.f; }
  // The blend under way (the definition it began with), when there is one.
  const CameraBlendDefinition* ActiveBlend() const { return m_blending ? &m_blend : nullptr; }
  // The pose last given to the camera.
  const CameraState& CurrentState() const { return m_output; }

  // Updates now with this frame's delta time, whatever the update method.
  void ManualUpdate();
  // One update over `deltaTime` seconds: picks the live camera, advances the blend, moves the
  // camera.
  void Step(double deltaTime);

  // A timeline's camera track takes the brain over while it plays: the camera shows `from`
  // blended toward `to` by `weight` (0..1; a missing camera leaves the other alone). Returns the
  // override's id (pass 0 for a new one); the newest override wins. When released, the brain
  // blends back to the live camera with its default blend.
  int SetCameraOverride(int overrideId, VirtualCamera* from, VirtualCamera* to, float weight);
  void ReleaseCameraOverride(int overrideId);
  bool IsOverridden() const { return !m_overrides.empty(); }

  void SetUpdateMethod(UpdateMethod method) { updateMethod = method; }
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<CameraBrain>& t);

 private:
  struct Override {
    int id = 0;
    Ref<VirtualCamera> from;
    Ref<VirtualCamera> to;
    float weight = 1.f;
  };
  void Apply(const CameraState& state);
  bool ApplyOverride();
  // No live camera and no blend: the next one found is a change of camera.
  void DropLive();

  Ref<VirtualCamera> m_live;
  bool m_hasOutput = false;
  CameraState m_output;
  bool m_blending = false;
  CameraBlendDefinition m_blend;
  double m_elapsed = 0;
  float m_weight = 1.f;
  // The outgoing camera, followed while it lives; else the pose it left from.
  Ref<VirtualCamera> m_from;
  CameraState m_fromState;
  bool m_warnedNoCamera = false;
  std::vector<Override> m_overrides;
  int m_nextOverrideId = 1;
};

template <>
struct EnumNames<CameraBrain::UpdateMethod> {
  using M = CameraBrain::UpdateMethod;
  static constexpr std::pair<M, const char*> values[] = {{M::FixedUpdate, "FixedUpdate"},
                                                         {M::LateUpdate, "LateUpdate"},
                                                         {M::SmartUpdate, "SmartUpdate"}};
};
