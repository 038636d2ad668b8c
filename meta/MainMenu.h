#pragma once
// The main menu: background music on, the sound button that matches the volume, the first-run
// grant, store and policy addresses, quit, an interstitial, and the way on to the next scene
// behind a loading overlay.
#include <memory>
#include <string>

#include "framework/SceneLoadingOverlay.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class AsyncOperation;
class AudioClip;
class Image;
class SceneDataHandler;

class MainMenu : public Behaviour {
 public:
  Ref<GameObject> SoundOnButton;
  Ref<GameObject> SoundOffButton;
  std::string RateUsLink;
  std::string MoreGamesLink;
  std::string PrivacyPolicyLink;
  Ref<AudioClip> ButtonSound;
  Ref<GameObject> Loading;
  Ref<Image> LoadingSlider;

  void Start() override;
  void SceneLoad(std::string scene);
  // The listener's volume for the rest of the run (0 off, 1 on); not stored.
  void Sound(float value);
  void MoreGames();
  void RateUs();
  void OpenPrivacy();
  void Exit();
  // Asks the ads layer for an interstitial; whatever goes wrong there is dropped silently.
  void ShowAds();
  void Analytics(std::string Msg) { (void)Msg; }
  void PressButton();

  static void Describe(TypeInfo<MainMenu>& t);

 private:
  void GrantFirstRun();
  Routine LoadingScene(std::string scene);
  _Vantle::SceneLoadingOverlay loadingOverlay_{"MainMenu",
                                               _Vantle::SceneLoadingOverlay::Bar::Expected};
  std::shared_ptr<AsyncOperation> operation;
  Ref<SceneDataHandler> DataHandler;
};
