/*
 * Raises the manager's show flag when the marker is enabled and lowers it when disabled; hook only
 * names the caller in the log.
 */
#include "characters/PathTarget.h"

#include <string>

#include "characters/PathManager.h"
#include "platform/core/log.h"

void PathTarget::OnEnable() {
  Show(true, "OnEnable");
}

void PathTarget::OnDisable() {
  Show(false, "OnDisable");
}

void PathTarget::Show(bool value, const char* hook) {
  _Vantle::PathManager* manager = _Vantle::PathManager::Instance();
  if (!manager) {
    if (!m_loggedNoManager) {
      m_loggedNoManager = true;
      Log::Error(std::string("PathTarget.") + hook + ": no PathManager in the loaded scenes");
    }
    return;
  }
  // With a player present, the manager's next LateUpdate overwrites this from the targets it
  // finds.
  manager->show = value;
}

void PathTarget::Describe(TypeInfo<PathTarget>& t) {
  t.method<void(bool)>("enabled", &Behaviour::enabled);
}
REGISTER_TYPE(PathTarget);
