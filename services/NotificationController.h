#pragma once
// Places the notification objects under itself at start and clears what is still pending.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class NotificationController : public Behaviour {
 public:
  // An object template.
  Ref<GameObject> NotificationsPrefab;

  void Start() override;
  void Init();

  static void Describe(TypeInfo<NotificationController>& t);
};
