/*
 * Looks up the virtual camera on its own object at start and keeps the reference.
 */
#include "framework/iPADChecker.h"

#include "platform/camera/virtual_camera.h"
#include "platform/core.h"

void iPADChecker::Start() {
  m_camera = GetComponent<VirtualCamera>();
}

void iPADChecker::Describe(TypeInfo<iPADChecker>& t) {
  t.method<void()>("checkDevice", &iPADChecker::checkDevice);
}

REGISTER_TYPE(iPADChecker);
