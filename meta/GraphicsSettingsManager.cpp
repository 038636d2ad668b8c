/*
 * Applies the stored quality level and shows it on the picker. Init does both from the preference
 * alone, at start and again after each choice, so the preference is the single source for what the
 * buttons show. The chosen button is the one that cannot be pressed.
 */
#include "meta/GraphicsSettingsManager.h"

#include <string>

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"
#include "platform/rendering/quality_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {
const char* const kKey = "GraphicsSettings";

// Marks may be fewer than buttons or left unset; such a mark is skipped.
void ShowMark(const std::vector<Ref<Image>>& marks, std::size_t i, bool shown) {
  if (i < marks.size() && marks[i]) marks[i]->gameObject().SetActive(shown);
}
}  // namespace

void GraphicsSettingsManager::Start() {
  Init();
}

void GraphicsSettingsManager::Init() {
  const int stored = PlayerPrefs::GetInt(kKey, 0);
  QualitySettings::SetQualityLevel(stored, true);
  // Everything is reset first because the previous choice is not remembered anywhere.
  for (std::size_t i = 0; i < SettingButtons.size(); ++i) {
    if (SettingButtons[i]) SettingButtons[i]->interactable = true;
    ShowMark(Toggle, i, false);
  }
  // A stored value from another build (or a hand-edited file) marks nothing.
  if (stored < 0 || static_cast<std::size_t>(stored) >= SettingButtons.size()) {
    _Vantle::LogSetUpError(
        "GraphicsSettingsManager", "Init",
        "\"GraphicsSettings\" " + std::to_string(stored) + " has no quality button");
    return;
  }
  const auto q = static_cast<std::size_t>(stored);
  if (SettingButtons[q]) SettingButtons[q]->interactable = false;
  ShowMark(Toggle, q, true);
}

void GraphicsSettingsManager::SaveGraphicsSettings(int index) {
  // Has to come before Init, which reads the value back: storing 2 leaves button 2 disabled and
  // mark 2 shown.
  PlayerPrefs::SetInt(kKey, index);
  QualitySettings::SetQualityLevel(index, true);
  Init();
  if (FakeLoading) FakeLoading->SetActive(true);
}

void GraphicsSettingsManager::Describe(TypeInfo<GraphicsSettingsManager>& t) {
  t.field("FakeLoading", &GraphicsSettingsManager::FakeLoading)
      .field("SettingButtons", &GraphicsSettingsManager::SettingButtons)
      .field("Toggle", &GraphicsSettingsManager::Toggle)
      .method<void(int)>("SaveGraphicsSettings", &GraphicsSettingsManager::SaveGraphicsSettings);
}

REGISTER_TYPE(GraphicsSettingsManager);
