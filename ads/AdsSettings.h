#pragma once
// A marker component for the ads set-up in scene data; it has no fields and does nothing.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class AdsSettings : public Behaviour {
 public:
  static void Describe(TypeInfo<AdsSettings>& t);
};
