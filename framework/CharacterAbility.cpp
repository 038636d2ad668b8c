/*
 * Stores the character parts handed to Init for subclasses to use, so Init has to come before any
 * Move that reads them. Swiming's Move only logs and needs none of them.
 */
#include "framework/CharacterAbility.h"

#include "platform/animation/animator.h"
#include "platform/core.h"
#include "platform/physics/capsule_collider.h"

void CharacterAbility::Init(Transform* transform, Animator* animator,
                            CapsuleCollider* charactercontroller) {
  m_Transform = transform;
  m_Animator = animator;
  m_Controller = charactercontroller;
}

void CharacterAbility::Describe(TypeInfo<CharacterAbility>&) {}

REGISTER_TYPE(CharacterAbility);

void Swiming::Move() {
  Debug::Log("Swiming");
}

void Swiming::Describe(TypeInfo<Swiming>& t) {
  t.base<CharacterAbility>();
}

REGISTER_TYPE(Swiming);
