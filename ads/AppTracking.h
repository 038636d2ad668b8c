#pragma once
// The app-tracking hook: the part AdsManager calls at start-up.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class AppTracking : public Behaviour {
 public:
  // The first instance created; read directly, never searched for.
  static Ref<AppTracking> _Instance;
  static AppTracking* Instance() { return _Instance.get(); }
  void Awake() override;

  // Nothing to ask on Android.
  virtual void ShowTracking() {}

  static void Describe(TypeInfo<AppTracking>& t);
};
