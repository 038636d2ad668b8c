#pragma once
// A cross-promotion placement: the part the ads layer calls (show and hide).
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class InHouseManager : public Behaviour {
 public:
  virtual void ShowAd() {}
  virtual void HideInhouseAd() {}

  static void Describe(TypeInfo<InHouseManager>& t);
};
