/*
 * Works out where a virtual camera stands and looks, and mixes two such poses for the brain. State
 * computes the pose without changing anything, while UpdateState also moves the camera's own
 * transform there. Enabling and disabling join and leave the CameraSystem, which picks the live
 * camera.
 */
#include "platform/camera/virtual_camera.h"

#include "platform/camera/camera_system.h"
#include "platform/math/mathf.h"

CameraState CameraState::Blend(const CameraState& from, const CameraState& to, float w) {
  w = Mathf::Clamp01(w);
  return {Vector3::Lerp(from.position, to.position, w),
          Quaternion::Slerp(from.rotation, to.rotation, w),
          Mathf::Lerp(from.fieldOfView, to.fieldOfView, w)};
}

CameraState VirtualCamera::State() const {
  CameraState s;
  const Transform& own = transform();
  s.fieldOfView = fieldOfView;
  if (const Transform* f = follow.get()) {
    // The offset turns with the target, so the camera keeps to the same side of it whichever way
    // it faces.
    s.position = f->position() + f->rotation() * followOffset;
    s.rotation = f->rotation();
  } else {
    s.position = own.position();
    s.rotation = own.rotation();
  }
  if (const Transform* target = lookAt.get()) {
    // Measured from the pose's position, offset included, so the camera aims from where it will
    // stand.
    Vector3 toTarget = target->position() - s.position;
    // Standing on the target leaves nothing to aim along: keep the other rotation.
    if (toTarget.sqrMagnitude() > 1e-10f) s.rotation = Quaternion::LookRotation(toTarget);
  }
  return s;
}

CameraState VirtualCamera::UpdateState() {
  CameraState s = State();
  // With neither a follow nor a look-at target this writes the camera's own pose back to it.
  transform().SetPositionAndRotation(s.position, s.rotation);
  return s;
}

void VirtualCamera::OnEnable() {
  if (CameraSystem* system = CameraSystem::Current()) system->Add(*this);
}

void VirtualCamera::OnDisable() {
  if (CameraSystem* system = CameraSystem::Existing()) system->Remove(*this);
}

void VirtualCamera::Describe(TypeInfo<VirtualCamera>& t) {
  t.field("priority", &VirtualCamera::priority)
      .field("follow", &VirtualCamera::follow)
      .field("lookAt", &VirtualCamera::lookAt)
      .field("followOffset", &VirtualCamera::followOffset)
      .field("fieldOfView", &VirtualCamera::fieldOfView)
      .method<void(int)>("SetPriority", &VirtualCamera::SetPriority);
}
REGISTER_TYPE(VirtualCamera);
