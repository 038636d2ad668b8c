#include "meta/SceneDataHandler.h"

#include "framework/SingletonAccess.h"
#include "platform/core.h"

Ref<SceneDataHandler> SceneDataHandler::_Instance;

SceneDataHandler* SceneDataHandler::Instance() {
  return InstanceWithSearch(_Instance);
}

void SceneDataHandler::Awake() {
  Initialized();
}

void SceneDataHandler::Initialized() {
  if (_Instance && _Instance.get() != this) {
    // Every reload of the first scene brings a copy; the first handler keeps serving.
    Destroy(&gameObject());
    return;
  }
  _Instance = Ref<SceneDataHandler>(this);
  DontDestroyOnLoad(&gameObject());
}

void SceneDataHandler::Describe(TypeInfo<SceneDataHandler>& t) {
  t.field("scenesData", &SceneDataHandler::scenesData);
}

REGISTER_TYPE(SceneDataHandler);
