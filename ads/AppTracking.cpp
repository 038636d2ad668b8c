#include "ads/AppTracking.h"

#include "framework/SingletonAccess.h"

Ref<AppTracking> AppTracking::_Instance;

void AppTracking::Awake() {
  ClaimInstance(_Instance, this);
}

void AppTracking::Describe(TypeInfo<AppTracking>& t) {
  t.method<void()>("ShowTracking", &AppTracking::ShowTracking);
}
REGISTER_TYPE(AppTracking);
