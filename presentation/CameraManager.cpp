#include "presentation/CameraManager.h"

#include "framework/GameManager.h"
#include "framework/SingletonAccess.h"
#include "platform/core/registry.h"

namespace _Vantle {

Ref<CameraManager> CameraManager::_Instance;

CameraManager* CameraManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void CameraManager::Awake() {
  ClaimInstance(_Instance, this);
  if (InitFromGameManager)
    if (GameManager* gm = GameManager::Instance())
      gm->m_InitAllBehavior.Add(this, &CameraManager::Init);
}

void CameraManager::Start() {
  if (!InitFromGameManager) Init();
}

void CameraManager::Init() {}

void CameraManager::CameraResetBack() {}

void CameraManager::Describe(TypeInfo<CameraManager>& t) {
  t.field("InitFromGameManager", &CameraManager::InitFromGameManager)
      .field("CameraBrain", &CameraManager::CameraBrain)
      .field("FollowTarget", &CameraManager::FollowTarget)
      .field("MainCameraIndoor", &CameraManager::MainCameraIndoor)
      .field("MainCameraOutdoor", &CameraManager::MainCameraOutdoor)
      .method<void()>("CameraResetBack", &CameraManager::CameraResetBack);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::CameraManager, CameraManager);
