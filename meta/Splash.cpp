#include "meta/Splash.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void Splash::Start() {
  if (loadingBar) loadingBar->fillAmount(0);
}

void Splash::Update() {
  timer += Time::deltaTime();
  // A load time of 0 (or less) is full at once rather than a division by zero; summed frame
  // steps a hair short of the load time count as full, as every wait does.
  const float fill = TimeReached(timer, loadTime) ? 1.f : std::clamp(timer / loadTime, 0.f, 1.f);
  Load = timer * loadTime;
  if (!loadingBar || !LoadPercentage) {
    if (!m_missingLogged) {
      m_missingLogged = true;
      _Vantle::LogSetUpError("Splash", "Update", "no loadingBar or LoadPercentage; not shown");
    }
  }
  if (loadingBar) loadingBar->fillAmount(fill);
  if (LoadPercentage)
    LoadPercentage->text("Game Assets Loading...   " +
                         std::to_string(static_cast<long long>(std::lround(Load))) +
                         ",    Please wait!");
  if (fill >= 1.f) onLoadingComplete.Invoke();
}

void Splash::LoadMainMenu() {
  SceneManager::LoadScene(1, LoadSceneMode::Single);
}

void Splash::Describe(TypeInfo<Splash>& t) {
  t.field("loadingBar", &Splash::loadingBar)
      .field("loadTime", &Splash::loadTime)
      .field("Load", &Splash::Load)
      .field("LoadPercentage", &Splash::LoadPercentage)
      .field("timer", &Splash::timer)
      .event("onLoadingComplete", &Splash::onLoadingComplete)
      .method<void()>("LoadMainMenu", &Splash::LoadMainMenu);
}

REGISTER_TYPE(Splash);
