#pragma once
// The level-selection screen: publishes the number of levels, unlocks the buttons of the levels
// reached, and on a level button stores the level and loads "Gameplay"; Back returns to
// "MainMenu".
#include <memory>
#include <string>
#include <vector>

#include "framework/SceneLoadingOverlay.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class AsyncOperation;
class AudioClip;
class Button;
class Image;
class SceneDataHandler;

class LevelSelection : public Behaviour {
 public:
  // One per level, in order. Unlocking shows a button's first child and hides its second.
  std::vector<Ref<Button>> levels;
  Ref<GameObject> Fader;
  Ref<AudioClip> ButtonSound;
  Ref<GameObject> Loading;
  Ref<Image> LoadingSlider;

  void Start() override;
  void PlayLevel(int levelnumber);
  void BackButton();
  void SceneLoad(std::string str);
  void PressButton();
  void ShowAds() {}
  void ShowRewardedAds() {}

  static void Describe(TypeInfo<LevelSelection>& t);

 private:
  void Unlock(std::size_t index);
  Routine LoadingScene(std::string scene);
  _Vantle::SceneLoadingOverlay loadingOverlay_{"LevelSelection",
                                               _Vantle::SceneLoadingOverlay::Bar::Expected};
  std::shared_ptr<AsyncOperation> operation;
  int UnlockedLevelNumber = 0;
  Ref<SceneDataHandler> DataHandler;
};
