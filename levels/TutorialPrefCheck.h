#pragma once
// Raises IfFirstTime at start while the integer preference Pref reads 0 (never written, or 0).
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"

class TutorialPrefCheck : public Behaviour {
 public:
  std::string Pref;
  Event<> IfFirstTime;

  void Start() override;
  void ChangeStatus(int status);

  static void Describe(TypeInfo<TutorialPrefCheck>& t);
};
