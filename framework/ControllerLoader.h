#pragma once
// Brings the gameplay controller scene into an environment scene and starts its level.
#include <memory>
#include <string>

#include "framework/CameraMode.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

class Slider;
class Text;

namespace _Vantle {

// Sits in each environment scene: adds the controller scene on top of it with a loading panel,
// then starts the stored level, hands the gameplay canvas to the UI and picks the main camera.
class ControllerLoader : public Behaviour {
 public:
  std::string sceneName = "Controller";
  CameraMode m_CameraMode = CameraMode::OutDoor;
  Ref<GameObject> Loading;
  Ref<Slider> LoadingSlider;
  Ref<Text> LoadingText;

  static ControllerLoader* Instance();

  void Awake() override;
  void Start() override;

  // The same load as at start, for another scene.
  void LoadScene(std::string str);

  static void Describe(TypeInfo<ControllerLoader>& t);

 private:
  Routine LoadingScene(std::string scene);
  void ShowProgress(float progress);
  void CompleteLoad();
  void InitLevelManager();
  void ApplyCameraMode();

  static Ref<ControllerLoader> _Instance;
  std::shared_ptr<AsyncOperation> operation;
};

}  // namespace _Vantle
