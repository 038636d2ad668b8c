#pragma once
// Turns the player's touch controls into moves of their character.
#include "framework/IUpdateOptimizer.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"

class Transform;

namespace _Vantle {

class CharacterController;

// The player's touch controls into the mover, camera-relative, once per tick of the game
// manager's tick list.
class ControllerInputManager : public Behaviour, public IUpdateOptimizer {
 public:
  // False freezes the player (scene content writes it; the orbit camera reads it).
  bool CanControl = true;
  Ref<CharacterController> m_Character;
  Ref<Transform> m_Cam;
  Vector3 m_CamForward;
  Vector3 m_Move;
  bool m_Jump = false;
  bool m_Run = false;

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Describe(TypeInfo<ControllerInputManager>& t);

 private:
  // Wiring target for scene content that freezes or frees the player.
  void SetCanControl(bool value) { CanControl = value; }

  bool m_LoggedNoGameManager = false;
};

}  // namespace _Vantle
