/*
 * Activates the referenced environment object as this component wakes, or logs a set-up error when
 * the reference is empty.
 */
#include "levels/EnvironmentLoader.h"

#include "framework/SetUpError.h"
#include "platform/core.h"

void EnvironmentLoader::Awake() {
  if (Environment)
    Environment->SetActive(true);
  else
    _Vantle::LogSetUpError("EnvironmentLoader", "Awake", "no Environment to show");
}

void EnvironmentLoader::Describe(TypeInfo<EnvironmentLoader>& t) {
  t.field("Environment", &EnvironmentLoader::Environment);
}

REGISTER_TYPE(EnvironmentLoader);
