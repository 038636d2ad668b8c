#include "app/autoplay_actions.h"

#include "app/autoplay.h"
#include "platform/core.h"
#include "platform/input/input_injector.h"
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

}  // namespace

void AddGameActions(Autoplay& script) {
  script.AddAction("click", Click);
  script.AddAction("axis", Axis);
  script.AddAction("press", Press);
  script.AddAction("drag", Drag);
}
