#pragma once
// The orbit camera of the controller scene: brain, follow pivot, sensitivity and scene setters.
#include "platform/camera/blend_definition.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class ImpulseSource;
class Volume;
class VolumeProfile;

namespace _Vantle {

class ControllerInputManager;
class GameManager;

// The camera singleton of the controller scene: the brain that drives the main camera and the
// pivot the player's virtual camera follows, turned each frame by the look pad.
class CameraManager : public Behaviour {
 public:
  bool InitFromGameManager = true;
  Ref<::CameraBrain> CameraBrain;
  // Authored as a child of the player; Init frees it and it is placed every frame.
  Ref<Transform> FollowTarget;
  // The pivot's authored local position, used afterwards as a world-space offset from the player.
  Vector3 FollowTargetOffset;
  Ref<ImpulseSource> DefaultCameraShaker;
  Ref<Volume> GlobalVolume;
  // Degrees of turn per unit of look axis per frame.
  float m_TurnSpeed = 1.5f;
  float m_TurnSmoothing = 0.f;
  float m_LookAngle = 0.f;
  float m_TiltAngle = 0.f;
  Quaternion m_PivotTargetRot = Quaternion::identity();
  Ref<GameManager> gameManager;
  Ref<ControllerInputManager> Controller;
  float x = 0.f;
  float y = 0.f;
  Ref<GameObject> MainCameraIndoor;
  Ref<GameObject> MainCameraOutdoor;

  // Searches the loaded scenes when the stored instance is gone.
  static CameraManager* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;

  void Init();
  // Slider value into the turn speed; the preference keeps it truncated to a whole number (held
  // at the int range's ends). A value that is not finite is refused and changes nothing.
  void ChangeSenstivity();
  void Shake();
  void ChangeCameraUpdateMode(::CameraBrain::UpdateMethod m_UpdateMethod);
  void BlendModeChange(CameraBlendDefinition Blend);
  // The form scene wiring reaches: the definition held by a blend asset.
  void BlendModeChange(CameraBlendAsset* Blend);
  void ChangeGlobalProfile(VolumeProfile* profile);
  // Turns the pivot to look the way the player faces (after the player is placed).
  void CameraResetBack();
  void CameraRotateTo(float X);
  void CameraReset();
  // The per-frame step: place the pivot at the player and turn it by the look axes.
  void CameraInputCheck();

  // Keeps a pitch (local Euler x, 0..360) between 20 degrees up (340) and 40 down (40).
  static float ClampPitch(float pitch);

  static void Describe(TypeInfo<CameraManager>& t);

 private:
  bool ControlBlocked() const;

  static Ref<CameraManager> _Instance;
};

}  // namespace _Vantle
