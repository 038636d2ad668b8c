#include "levels/WorldToScreen.h"

#include "platform/core.h"
#include "platform/rendering/camera.h"

void WorldToScreen::Update() {
  Camera* camera = Camera::main();
  if (!ObjectToFollow || !camera) return;
  // Behind the camera it still goes to the projected point.
  Vector3 screen = camera->WorldToScreenPoint(ObjectToFollow->position());
  screen.z = 0;
  transform().position(screen);
}

void WorldToScreen::Describe(TypeInfo<WorldToScreen>& t) {
  t.field("ObjectToFollow", &WorldToScreen::ObjectToFollow);
}

REGISTER_TYPE(WorldToScreen);
