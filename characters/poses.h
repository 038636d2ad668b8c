#pragma once
// Gives a character's animator its idle pose: the designer's, or a random one of 1 to 11 when
// that is unset or out of range (12 is a pose of its own).
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class poses : public Behaviour {
 public:
  int pose = 0;

  void Start() override;

  static void Describe(TypeInfo<poses>& t);
};
