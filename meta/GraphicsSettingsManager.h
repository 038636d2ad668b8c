#pragma once
// The graphics-quality picker: button i chooses quality level i, kept in the preference
// "GraphicsSettings", applied to the engine and marked on its button.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Button;
class Image;

class GraphicsSettingsManager : public Behaviour {
 public:
  Ref<GameObject> FakeLoading;  // shown after a change
  std::vector<Ref<Button>> SettingButtons;
  std::vector<Ref<Image>> Toggle;  // mark i belongs to button i

  void Start() override;
  void SaveGraphicsSettings(int index);

  static void Describe(TypeInfo<GraphicsSettingsManager>& t);

 private:
  void Init();
};
