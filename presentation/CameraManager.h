#pragma once
#include "platform/camera/camera_brain.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace _Vantle {

// The camera singleton of the controller scene: the brain that drives the main camera and the
// pivot the player's virtual camera follows.
class CameraManager : public Behaviour {
 public:
  bool InitFromGameManager = true;
  Ref<::CameraBrain> CameraBrain;
  Ref<Transform> FollowTarget;
  Ref<GameObject> MainCameraIndoor;
  Ref<GameObject> MainCameraOutdoor;

  static CameraManager* Instance();
  void Awake() override;
  void Start() override;
  void Init();
  // Turns the camera's follow target to look along the player's forward direction.
  void CameraResetBack();

  static void Describe(TypeInfo<CameraManager>& t);

 private:
  static Ref<CameraManager> _Instance;
};

}  // namespace _Vantle
