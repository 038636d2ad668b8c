#include "ads/AppTracking.h"

#include "framework/SingletonAccess.h"

Ref<AppTracking> AppTracking::_Instance;

void AppTracking::Awake() {
  ClaimInstance(_Instance, this);
}

void AppTracking::Start() {
  StartCoroutine(Tracking());
}

// On Android the wait leads to nothing; the step is kept so the timing matches other platforms.
Routine AppTracking::Tracking() {
  if (Manual) co_return;
  co_await Seconds(DelayInTracking);
}

void AppTracking::Describe(TypeInfo<AppTracking>& t) {
  t.field("DelayInTracking", &AppTracking::DelayInTracking)
      .field("Manual", &AppTracking::Manual)
      .method<void()>("ShowTracking", &AppTracking::ShowTracking);
}
REGISTER_TYPE(AppTracking);
