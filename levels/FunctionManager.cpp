/*
 * Forwards two player operations to the framework singletons, looking them up on each call instead
 * of keeping them. When the one it needs is absent, the call logs a set-up error and changes
 * nothing.
 */
#include "levels/FunctionManager.h"

#include "framework/GameManager.h"
#include "framework/InstanceManager.h"
#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/core.h"

void FunctionManager::SwitchPlayer(bool State) {
  _Vantle::GameManager* gm = _Vantle::GameManager::Instance();
  // Either the manager or its player may be absent, so both are tested before the player is
  // dereferenced.
  if (!gm || !gm->Player) {
    _Vantle::LogSetUpError("FunctionManager", "SwitchPlayer", "no GameManager player");
    return;
  }
  gm->Player->gameObject().SetActive(State);
}

void FunctionManager::ChangePlayerPosition(Transform* T) {
  if (auto* instances = _Vantle::InstanceManager::Instance())
    instances->SetPlayerPosition(T);
  else
    _Vantle::LogSetUpError("FunctionManager", "ChangePlayerPosition", "no InstanceManager");
}

void FunctionManager::Describe(TypeInfo<FunctionManager>& t) {
  t.method<void(bool)>("SwitchPlayer", &FunctionManager::SwitchPlayer)
      .method<void(Transform*)>("ChangePlayerPosition", &FunctionManager::ChangePlayerPosition);
}

REGISTER_TYPE(FunctionManager);
