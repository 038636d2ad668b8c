#pragma once
// Native mode: while this component is enabled the banners are hidden and blocked and the native ad
// is asked for; disabling it returns to banners. Several enabled at once share the one pair of
// gates.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class NativeAdsController : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<NativeAdsController>& t);
};
