#pragma once
// A goal marker: while one is enabled, the guide line leads the player to it.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class PathTarget : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<PathTarget>& t);

 private:
  void Show(bool value, const char* hook);
  bool m_loggedNoManager = false;
};
