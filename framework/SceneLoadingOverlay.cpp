/*
 * Runs the scene load behind an overlay as a coroutine member. It reads bar_ and component_ after
 * its waits too, so this object must outlive the routine, as must the caller's operation.
 */
#include "framework/SceneLoadingOverlay.h"

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/math/mathf.h"
#include "platform/ui/image.h"

namespace _Vantle {

namespace {
constexpr double kLoadingDelay = 2.5;  // seconds of real time
}  // namespace

Routine SceneLoadingOverlay::Load(std::string scene, Ref<GameObject> loading, Ref<Image> slider,
                                  std::shared_ptr<AsyncOperation>& operation) {
  Time::timeScale(1);
  std::string missing;
  if (!loading) missing += "Loading";
  if (!slider && bar_ == Bar::Expected)
    missing += missing.empty() ? "LoadingSlider" : ", LoadingSlider";
  // With Bar::None only the overlay can be missing, so the message ends in "it"; with
  // Bar::Expected it ends in "them", even for one name.
  if (!missing.empty())
    LogSetUpError(
        component_, "LoadingScene",
        "not set: " + missing + "; the load runs without " +
            (missing.find(',') == std::string::npos && bar_ == Bar::None ? "it" : "them"));
  if (loading) loading->SetActive(true);
  co_await RealSeconds(kLoadingDelay);
  operation = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
  // A null operation skips both the polling and the error report, leaving the overlay up.
  while (operation && !operation->isDone()) {
    if (slider) slider->fillAmount(Mathf::Clamp01(operation->progress() / 0.9f));
    co_await NextFrame();
  }
  // The loop also ends for a load that failed, so the error text tells the two outcomes apart.
  if (operation && !operation->error().empty()) {
    // Nothing was loaded: give the screen under the overlay back to the player.
    LogSetUpError(component_, "LoadingScene",
                  "could not load \"" + scene + "\": " + operation->error());
    if (loading) loading->SetActive(false);
  }
}

}  // namespace _Vantle
