#pragma once
// The in-game UI of a level: HUD, end panels, reward text, hints, loading screen and the shared
// UI focus. It turns the end of a level into UI and moves the game on to another level.
#include <memory>
#include <string>
#include <vector>

#include "framework/IUpdateOptimizer.h"
#include "framework/SceneLoadingOverlay.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

class AudioClip;
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
class TouchControlRig;
class Tween;
class SceneDataHandler;

namespace _Vantle {

class GameManager;

class UIManager : public Behaviour, public IUpdateOptimizer {
 public:
  bool InitFromGameManager = true;
  Ref<CanvasGroup> ControlsGroup;
  Ref<CanvasGroup> HUDIndicatorGroup;
  Ref<GameObject> GameplayCanvas;
  std::vector<Ref<GameObject>> PlayerControls;
  Ref<Slider> CameraSenstivity;
  Ref<Slider> heightSlider;
  Ref<TouchControlRig> InputRig;
  Ref<Text> LevelRewardText;
  Ref<Text> HintText;
  Ref<GameObject> LevelCompletePanel;
  Ref<GameObject> LevelFailedPanel;
  Ref<GameObject> PausePanel;
  Ref<GameObject> FaderPanel;
  // The hint panel's tween component; ChangeHint restarts its tweens with the id "Open".
  Ref<Tween> HintPanel;
  Ref<AudioClip> ButtonSound;
  Ref<Button> ActionButton;
  Ref<Button> SkipLevelBtn;
  Ref<Button> PauseButton;
  Ref<Button> InfoButton;
  Ref<GameObject> Loading;
  Ref<Image> LoadingSlider;
  Ref<Text> LoadingText;

  // Run-time state.
  std::shared_ptr<AsyncOperation> operation;
  Ref<GameManager> gameManager;
  Ref<SceneDataHandler> DataHandler;
  bool isFocus = false;
  int DoubleCoins = 0;

  // Searches the loaded scenes when the stored instance is gone.
  static UIManager* Instance();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void AddUpdate() final;
  void RemoveUpdate() final;
  // The HUD fade.
  void TickUpdate() final;

  // The last call wins: the controls stop taking input at once and fade over a second.
  void Focus(bool focus);
  // Focus, and the pause, info and skip buttons leave the controls group while focused.
  void onFocusCamera(bool focus);

  void LevelComplete(int Coins);
  void LevelSkip(int Coins);
  void LevelFailed();

  void Restart();
  void Next();
  void RandomLevel();
  void SkipLevel();
  void PlayerRespawn();
  void Resume();
  void GameplayCanvasHandle(bool State);
  void LoadScene(std::string str);
  // Time scale 1, the loading screen, 2.5 s of real time, then the single load of `scene`.
  Routine LoadingScene(std::string scene);
  _Vantle::SceneLoadingOverlay loadingOverlay_{"UIManager",
                                               _Vantle::SceneLoadingOverlay::Bar::Expected};

  void ChangeHint(std::string str);
  void InputRigState(bool state);
  void PressButton();
  float BoolFloat(bool Value, float PositiveValue, float NegativeValue);
  bool FloatBool(float value, float PositiveValue, float NegativeValue);

  static void Describe(TypeInfo<UIManager>& t);

 private:
  // Both end-of-level panels of completion and skip; `rewarded` picks the ad request.
  void ShowCompletePanel(int Coins, bool rewarded, const char* operation);
  // Loads the scene the scene table names for `levelIndex`; false (logged) when there is none.
  bool LoadLevelScene(int levelIndex, const char* operation);
  // The scene name of table row `levelIndex`, or null with a log line.
  const std::string* SceneNameAt(int levelIndex, const char* operation);
  GameManager* ResolveGameManager();
  SceneDataHandler* ResolveDataHandler();
  void MoveButtonsUnder(Transform& parent);

  static Ref<UIManager> _Instance;
};

}  // namespace _Vantle
