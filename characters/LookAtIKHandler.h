#pragma once
// The player's head look: on while the gameplay camera stands behind or beside the character
// and the player is not running, faded in and out through the look-at solver's weight.
#include "framework/IUpdateOptimizer.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Camera;
class LookAtIK;
class Rigidbody;

namespace _Vantle {

class LookAtIKHandler : public Behaviour, public IUpdateOptimizer {
 public:
  Ref<Camera> camera;
  float viewAngle = 150;  // degrees, 150..360
  Ref<LookAtIK> LIK;
  Ref<Rigidbody> m_RigidBody;
  bool look = false;
  float w = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

  static void Describe(TypeInfo<LookAtIKHandler>& t);

 private:
  bool m_LoggedSetUp = false;
  bool m_LoggedNoGameManager = false;
};

}  // namespace _Vantle
