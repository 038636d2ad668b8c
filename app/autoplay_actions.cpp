#include "app/autoplay_actions.h"

#include "app/autoplay.h"
#include "platform/core.h"
#include "platform/input/input_injector.h"
#include "platform/ui/ui_input.h"

namespace {

bool Click(const nlohmann::json& step, std::string& message) {
  std::string name = step["click"].get<std::string>();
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

bool Axis(const nlohmann::json& step, std::string&) {
  const auto& a = step["axis"];
  InputInjector::SetAxis(a.at("name").get<std::string>(), a.at("value").get<float>());
  return true;
}

bool Press(const nlohmann::json& step, std::string&) {
  InputInjector::PressButton(step["press"].get<std::string>());
  return true;
}

bool Drag(const nlohmann::json& step, std::string&) {
  const auto& d = step["drag"];
  InputInjector::DragFor(d.at("axis").get<std::string>(), d.at("total").get<float>(),
                         d.value("seconds", 0.5));
  return true;
}

}  // namespace

void AddGameActions(Autoplay& script) {
  script.AddAction("click", Click);
  script.AddAction("axis", Axis);
  script.AddAction("press", Press);
  script.AddAction("drag", Drag);
}
