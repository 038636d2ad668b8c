#pragma once
// The AdMob SDK stand-in: start-up, request configuration, the main-thread executor and the
// app-state notifier. Its callbacks arrive on a thread of its own.
#include <functional>
#include <memory>

#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/admob_ads.h"
#include "platform/ads_sdk/admob_types.h"
#include "platform/ads_sdk/sdk_event.h"
#include "platform/core/world.h"

class MobileAds : public WorldServiceOf<MobileAds> {
 public:
  explicit MobileAds(World& world);
  ~MobileAds() override;

  void SetRequestConfiguration(const RequestConfiguration& configuration);
  RequestConfiguration GetRequestConfiguration() const;
  // The completion callback comes on the SDK's thread after the script's start-up delay.
  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  void SetiOSAppPauseOnBackground(bool pause);
  // The SDK's main-thread executor: runs `action` at the next frame.
  void ExecuteInUpdate(std::function<void()> action);

  // The app-state notifier; raised on the SDK's thread.
  SdkEvent<AppState> AppStateChanged;
  // The app went to the background or came back (the device layer or a test says so).
  void NotifyAppState(AppState state);

  // ---- Simulation
  AdNetwork& Network() { return *m_network; }
  std::weak_ptr<AdNetwork> NetworkHandle() const { return m_network; }
  double initializeDelay = 0.1;

 private:
  std::shared_ptr<AdNetwork> m_network;
  mutable std::mutex m_mutex;
  RequestConfiguration m_configuration;
};
