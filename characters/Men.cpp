/*
 * While follow is on, keeps the camera at the animator's position plus offset and turns this
 * object with the horizontal axis; SetTrigger works whether or not it follows.
 */
#include "characters/Men.h"

#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/core.h"
#include "platform/input/input.h"
#include "platform/rendering/camera.h"

void Men::Update() {
  if (!follow) return;
  if (!animator || !mainCamera) {
    if (!m_missingLogged) {
      m_missingLogged = true;
      _Vantle::LogSetUpError("Men", "Update", "no animator or mainCamera to follow with");
    }
    return;
  }
  // The offset is added unrotated, so turning the character does not swing the camera around it.
  mainCamera->transform().position(animator->transform().position() + offset);
  // Half axis at speed 100 over 0.02 s turns it by 1 degree.
  transform().Rotate(
      Vector3(0, Input::GetAxis("Horizontal") * rotationSpeed * Time::deltaTime(), 0));
}

void Men::SetTrigger(std::string animeName) {
  if (!animator) {
    _Vantle::LogSetUpError("Men", "SetTrigger", "no animator");
    return;
  }
  animator->SetTrigger(animeName);
}

void Men::Describe(TypeInfo<Men>& t) {
  t.field("animator", &Men::animator)
      .field("mainCamera", &Men::mainCamera)
      .field("offset", &Men::offset)
      .field("follow", &Men::follow)
      .field("rotationSpeed", &Men::rotationSpeed)
      .method<void(std::string)>("SetTrigger", &Men::SetTrigger);
}

REGISTER_TYPE(Men);
