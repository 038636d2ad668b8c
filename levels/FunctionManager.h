#pragma once
// Two player operations for event wiring: show or hide the player, and place it.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class Transform;

class FunctionManager : public Behaviour {
 public:
  void SwitchPlayer(bool State);
  void ChangePlayerPosition(Transform* T);

  static void Describe(TypeInfo<FunctionManager>& t);
};
