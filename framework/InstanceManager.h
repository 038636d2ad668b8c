#pragma once
// The environment scene's link to the running game: tasks, death and respawn.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Text;
class Transform;

namespace _Vantle {

// The environment scene's link to the running game: task line, player death and respawn, and
// scene-bound switches forwarded to the gameplay UI, the camera and the player.
class InstanceManager : public Behaviour {
 public:
  Ref<GameObject> GameplayCanvas;
  Ref<Text> TaskText;        // carries the tweens with the id "Task"
  Ref<GameObject> Controls;  // parent of the HUD's pause, info and skip buttons while focused
  Ref<GameObject> ZiplineHandler;
  // Set when a death has failed the level, cleared on respawn.
  bool playerIsDead = false;

  // The stored instance only; no scene search.
  static InstanceManager* Instance();

  void Awake() override;
  void Start() override;

  void ChangeTask(std::string str);
  void ChangeHint(std::string str);
  void StartGame();
  void LoadScene(std::string str);
  void SwitchPlayer(bool State);
  void InputRigState(bool state);
  void SetPlayerPosition(Transform* t);
  void ChangeCameraState(bool state);
  void onFocusCamera(bool focus);
  void ActionButtonState(bool state);
  void RespawnPlayer();
  void PlayerDie();

  static void Describe(TypeInfo<InstanceManager>& t);

 private:
  Routine HandOverZipLine();
  Routine die();
  // The saved checkpoint pose on the scratch transform, else the level's start pose; null when
  // neither exists. `saved` tells which one it was.
  Transform* RespawnPose(bool& saved);
  Transform& ScratchTransform();

  static Ref<InstanceManager> _Instance;
  Ref<Transform> m_scratch;
};

}  // namespace _Vantle
