/*
 * Both public overloads hand over to one coroutine and differ only in whether a missing bar is
 * reported. It restores the time scale, shows the overlay, waits, starts the load and then polls
 * it once a frame until it is done.
 */
#include "framework/LoadingScene.h"

#include <string>
#include <utility>

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/math/mathf.h"
#include "platform/ui/image.h"

namespace _Vantle {

namespace {
constexpr double kLoadingDelay = 2.5;  // seconds of real time

enum class Bar { Expected, None };

// The scene name and references are taken by value because they are used after the waits. The
// characters behind component must outlive the routine as well, since a string_view does not own
// them.
Routine LoadBehindOverlay(std::string scene, Ref<GameObject> loading, Ref<Image> slider, Bar bar,
                          std::shared_ptr<AsyncOperation>& operation, std::string_view component) {
  // Ends a pause left by the caller. The wait below counts real time and would pass without this.
  Time::timeScale(1);
  std::string missing;
  if (!loading) missing += "Loading";
  // With both unset the text reads "Loading, LoadingSlider"; with Bar::None a null slider is not
  // mentioned.
  if (!slider && bar == Bar::Expected)
    missing += missing.empty() ? "LoadingSlider" : ", LoadingSlider";
  if (!missing.empty())
    LogSetUpError(component, "LoadingScene",
                  "not set: " + missing + "; the load runs without them");
  if (loading) loading->SetActive(true);
  co_await RealSeconds(kLoadingDelay);
  operation = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
  while (operation && !operation->isDone()) {
    // Progress 0.45 fills half the bar and 0.9 fills it; the clamp keeps 1.0, which would give
    // 1.11, at full.
    if (slider) slider->fillAmount(Mathf::Clamp01(operation->progress() / 0.9f));
    co_await NextFrame();
  }
  if (operation && !operation->error().empty()) {
    // Nothing was loaded: give the screen under the overlay back to the player.
    LogSetUpError(component, "LoadingScene",
                  "could not load \"" + scene + "\": " + operation->error());
    if (loading) loading->SetActive(false);
  }
}

}  // namespace

Routine LoadSceneBehindOverlay(std::string scene, Ref<GameObject> loading, Ref<Image> slider,
                               std::shared_ptr<AsyncOperation>& operation,
                               std::string_view component) {
  return LoadBehindOverlay(std::move(scene), std::move(loading), std::move(slider), Bar::Expected,
                           operation, component);
}

Routine LoadSceneBehindOverlay(std::string scene, Ref<GameObject> loading,
                               std::shared_ptr<AsyncOperation>& operation,
                               std::string_view component) {
  return LoadBehindOverlay(std::move(scene), std::move(loading), nullptr, Bar::None, operation,
                           component);
}

}  // namespace _Vantle
