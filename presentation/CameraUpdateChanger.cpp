/*
 * Passes the designer's update method to the CameraManager singleton, looked up at the time of the
 * event because it may live in another scene; without one, the request is logged and dropped.
 */
#include "presentation/CameraUpdateChanger.h"

#include "platform/core/log.h"
#include "presentation/CameraManager.h"

void CameraUpdateChanger::ChangeCameraUpdateMode() {
  _Vantle::CameraManager* manager = _Vantle::CameraManager::Instance();
  if (!manager) {
    Log::Error("CameraUpdateChanger.ChangeCameraUpdateMode: no CameraManager");
    return;
  }
  manager->ChangeCameraUpdateMode(m_UpdateMethod);
}

void CameraUpdateChanger::Describe(TypeInfo<CameraUpdateChanger>& t) {
  t.field("m_UpdateMethod", &CameraUpdateChanger::m_UpdateMethod)
      .method<void()>("ChangeCameraUpdateMode", &CameraUpdateChanger::ChangeCameraUpdateMode);
}

REGISTER_TYPE(CameraUpdateChanger);
