#pragma once
// A character ability as a data asset: Init hands it the character's parts, Move does its work.
// The base does nothing; Swiming only says so. Nothing in the game creates or calls them yet.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Animator;
class CapsuleCollider;
class Transform;

class CharacterAbility : public ScriptableObject {
 public:
  virtual void Init(Transform* transform, Animator* animator, CapsuleCollider* charactercontroller);
  virtual void Move() {}

  static void Describe(TypeInfo<CharacterAbility>& t);

 protected:
  Ref<Transform> m_Transform;
  Ref<Animator> m_Animator;
  // The capsule of the engine's own character controller.
  Ref<CapsuleCollider> m_Controller;
};

class Swiming : public CharacterAbility {
 public:
  void Move() override;

  static void Describe(TypeInfo<Swiming>& t);
};
