/*
 * Puts an object's TickUpdate on the GameManager's shared tick list and takes it off again.
 * Joining without a manager is logged and leaves the object unticked; leaving without one is
 * silent.
 */
#include "framework/GameManager.h"
#include "framework/IUpdateOptimizer.h"
#include "platform/core/component.h"
#include "platform/core/log.h"

void IUpdateOptimizer::JoinTickList(Component& self) {
  auto* gm = _Vantle::GameManager::Instance();
  if (!gm) {
    Log::Error(TypeNameOf(self) + ".AddUpdate: no GameManager to tick '" + self.DisplayName() +
               "'");
    return;
  }
  gm->m_TickUpdate.Add(static_cast<Object*>(&self), this, &IUpdateOptimizer::TickUpdate);
}

void IUpdateOptimizer::LeaveTickList(Component&) {
  if (auto* gm = _Vantle::GameManager::Instance())
    gm->m_TickUpdate.Remove(this, &IUpdateOptimizer::TickUpdate);
}
