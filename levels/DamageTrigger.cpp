/*
 * Lets a volume kill the player: a collider tagged Player raises onDeath, then the InstanceManager
 * carries out the death. Without a GameManager neither happens.
 */
#include "levels/DamageTrigger.h"

#include "framework/GameManager.h"
#include "framework/InstanceManager.h"
#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/physics/collider.h"

void DamageTrigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (!_Vantle::GameManager::Instance()) {
    _Vantle::LogSetUpError("DamageTrigger", "OnTriggerEnter", "no GameManager; nothing happens");
    return;
  }
  onDeath.Invoke();
  // onDeath has already been raised here, so a missing InstanceManager loses only the PlayerDie
  // call.
  if (auto* instances = _Vantle::InstanceManager::Instance())
    instances->PlayerDie();
  else
    _Vantle::LogSetUpError("DamageTrigger", "OnTriggerEnter", "no InstanceManager; nobody dies");
}

void DamageTrigger::Describe(TypeInfo<DamageTrigger>& t) {
  t.field("Player", &DamageTrigger::Player).event("onDeath", &DamageTrigger::onDeath);
}

REGISTER_TYPE(DamageTrigger);
