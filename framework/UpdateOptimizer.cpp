#include "framework/GameManager.h"
#include "framework/IUpdateOptimizer.h"
#include "platform/core/component.h"

void IUpdateOptimizer::JoinTickList(Component& self) {
  if (auto* gm = _Vantle::GameManager::Instance())
    gm->m_TickUpdate.Add(static_cast<Object*>(&self), this, &IUpdateOptimizer::TickUpdate);
}

void IUpdateOptimizer::LeaveTickList(Component&) {
  if (auto* gm = _Vantle::GameManager::Instance())
    gm->m_TickUpdate.Remove(this, &IUpdateOptimizer::TickUpdate);
}
