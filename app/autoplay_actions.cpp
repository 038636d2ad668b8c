#include "app/autoplay_actions.h"

#include "app/autoplay.h"
#include "platform/ads_sdk/admob_sdk.h"
#include "platform/core.h"
#include "platform/device/app_info.h"
#include "platform/input/input_injector.h"
#include "platform/rendering/camera.h"
#include "platform/ui/ui_input.h"

namespace {

bool Click(const nlohmann::json& json, std::string& message) {
  const std::string name = StepObject(json).String("click");
  GameObject* target = FindScriptObject(name);
  if (!target) {
    message = "no active object " + name;
    return false;
  }
  if (!UiInput::Click(*target)) {
    message = "the click on " + name + " was refused";
    return false;
  }
  Debug::Log("Autoplay: clicked " + name);
  return true;
}

bool Axis(const nlohmann::json& json, std::string&) {
  const StepObject axis = StepObject(json).Object("axis");
  InputInjector::SetAxis(axis.String("name"), axis.Float("value"));
  return true;
}

bool Press(const nlohmann::json& json, std::string&) {
  InputInjector::PressButton(StepObject(json).String("press"));
  return true;
}

bool Drag(const nlohmann::json& json, std::string&) {
  const StepObject drag = StepObject(json).Object("drag");
  InputInjector::DragFor(drag.String("axis"), drag.Float("total"), drag.Number("seconds", 0.5));
  return true;
}

// Where the main camera sees the named object, in screen pixels.
bool ScreenPointOf(const std::string& name, const Camera& camera, Vector3& out,
                   std::string& message) {
  GameObject* target = FindScriptObject(name);
  if (!target) {
    message = "no active object " + name;
    return false;
  }
  out = camera.WorldToScreenPoint(target->transform().position());
  out.z = 0;
  return true;
}

// A finger or mouse press on one object, moved onto another and let go there.
bool Pointer(const nlohmann::json& json, std::string& message) {
  const StepObject pointer = StepObject(json).Object("pointer");
  const std::string from = pointer.String("from");
  const std::string to = pointer.String("to", from);
  const Camera* camera = Camera::main();
  if (!camera) {
    message = "no main camera to aim the pointer with";
    return false;
  }
  Vector3 start, end;
  if (!ScreenPointOf(from, *camera, start, message) || !ScreenPointOf(to, *camera, end, message))
    return false;
  InputInjector::StrokePointer(start, end, pointer.Number("seconds", 0.5));
  Debug::Log("Autoplay: pointer from " + from + " to " + to);
  return true;
}

// The app losing or getting back the focus, as the device reports it; losing it sends the app to
// the background too unless "pauses" is false. The AdMob SDK hears the trips to the background
// and back, as its app-state notifier would on a phone.
bool Focus(const nlohmann::json& json, std::string&) {
  const StepObject step(json);
  const bool hasFocus = step.Bool("focus");
  const bool pauses = step.Bool("pauses", true);
  const bool wasPaused = AppInfo::isPaused();
  Debug::Log(std::string("Autoplay: focus ") + (hasFocus ? "gained" : "lost") +
             (hasFocus || pauses ? "" : " without pause"));
  AppInfo::SetFocus(hasFocus, pauses);
  MobileAds* admob = MobileAds::Existing();
  if (!admob) return true;
  if (!wasPaused && AppInfo::isPaused()) admob->NotifyAppState(AppState::Background);
  if (wasPaused && !AppInfo::isPaused()) admob->NotifyAppState(AppState::Foreground);
  return true;
}

}  // namespace

void AddGameActions(Autoplay& script) {
  script.AddAction("click", Click);
  script.AddAction("axis", Axis);
  script.AddAction("press", Press);
  script.AddAction("drag", Drag);
  script.AddAction("pointer", Pointer);
  script.AddAction("focus", Focus);
}
