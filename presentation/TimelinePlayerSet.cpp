/*
 * Chooses one of several targets by a stored preference and gives it to a camera once, at Start.
 * The checks run in order, camera, index range, then the target itself, and the first failure is
 * logged and ends the method before the camera is touched.
 */
#include "presentation/TimelinePlayerSet.h"

#include <string>

#include "framework/SetUpError.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"

namespace {

constexpr const char* kCharacterKey = "Character";

void SetUpError(const std::string& what) {
  _Vantle::LogSetUpError("TimelinePlayerSet", "Start", what);
}

}  // namespace

void TimelinePlayerSet::Start() {
  VirtualCamera* camera = Camera.get();
  if (!camera) {
    SetUpError("Camera is not set on " + gameObject().name);
    return;
  }
  // A preference not yet saved gives 0, the first target.
  const int index = PlayerPrefs::GetInt(kCharacterKey, 0);
  // The size is cast to int so that a negative index is compared as signed. With three targets 0
  // to 2 pass and 3 is refused; an empty list refuses even 0.
  if (index < 0 || index >= static_cast<int>(Targets.size())) {
    SetUpError("the \"Character\" preference " + std::to_string(index) + " is outside the " +
               std::to_string(Targets.size()) + " targets of " + gameObject().name +
               "; the camera keeps its targets");
    return;
  }
  Transform* target = Targets[static_cast<std::size_t>(index)].get();
  if (!target) {
    SetUpError("target " + std::to_string(index) + " of " + gameObject().name +
               " is not set; the camera keeps its targets");
    return;
  }
  // The flags are independent; with both off the camera stays as it is.
  if (LookAt) camera->lookAt = Ref<Transform>(target);
  if (Follow) camera->follow = Ref<Transform>(target);
}

void TimelinePlayerSet::Describe(TypeInfo<TimelinePlayerSet>& t) {
  t.field("Camera", &TimelinePlayerSet::Camera)
      .field("Targets", &TimelinePlayerSet::Targets)
      .field("LookAt", &TimelinePlayerSet::LookAt)
      .field("Follow", &TimelinePlayerSet::Follow);
}

REGISTER_TYPE(TimelinePlayerSet);
