#pragma once
// The table from level index to environment scene. The first handler lives for the whole run;
// a later copy destroys its whole object when it is created.
#include <vector>

#include "meta/SceneData.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class SceneDataHandler : public Behaviour {
 public:
  std::vector<SceneData> scenesData;

  static SceneDataHandler* Instance();

  void Awake() override;

  static void Describe(TypeInfo<SceneDataHandler>& t);

 private:
  void Initialized();

  static Ref<SceneDataHandler> _Instance;
};
