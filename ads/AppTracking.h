#pragma once
// The app-tracking hook: the step AdsManager runs at start-up. Android has no tracking question.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class AppTracking : public Behaviour {
 public:
  // The first instance created; read directly, never searched for.
  static Ref<AppTracking> _Instance;
  static AppTracking* Instance() { return _Instance.get(); }

  // Seconds of game time before the tracking step when it is not left to ShowTracking.
  float DelayInTracking = 4;
  // The tracking step is left to ShowTracking.
  bool Manual = true;

  void Awake() override;
  void Start() override;

  // Nothing to ask on Android.
  virtual void ShowTracking() {}

  static void Describe(TypeInfo<AppTracking>& t);

 private:
  Routine Tracking();
};
