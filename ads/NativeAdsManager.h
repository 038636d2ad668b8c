#pragma once
// The two display gates every network adapter tests before it asks for a banner or a native
// (medium-rectangle) ad. Both start open each run; nothing stores them.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class NativeAdsManager : public Behaviour {
 public:
  // The first instance created; read directly, never searched for.
  static Ref<NativeAdsManager> _Instance;
  static NativeAdsManager* Instance() { return _Instance.get(); }

  bool CanShowBanner = true;
  bool CanShowNative = true;

  void Awake() override;

  // The gates as the adapters read them: open when no gate holder is loaded.
  static bool BannerAllowed();
  static bool NativeAllowed();

  static void Describe(TypeInfo<NativeAdsManager>& t);
};
