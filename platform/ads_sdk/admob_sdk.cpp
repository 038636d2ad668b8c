/*
 * Journals SDK-level calls in an AdNetwork that delivers on a worker thread, and sends completion
 * and app-state callbacks through it. ExecuteInUpdate posts to the main thread instead, which is
 * how a worker callback gets back there.
 */
#include "platform/ads_sdk/admob_sdk.h"

#include <string>
#include <utility>

#include "platform/core/main_thread.h"

namespace {
NetworkDefaults AdMobDefaults() {
  return {"AdMob", 3, "No fill.", 0, "Internal error.", 0, "The ad failed to show."};
}
}  // namespace

MobileAds::MobileAds(World& world)
    : m_network(std::make_shared<AdNetwork>(world, DeliveryThread::Worker, AdMobDefaults())) {}

// Runs before any member is destroyed, while AppStateChanged, which queued app-state tasks reach
// through this, still exists.
MobileAds::~MobileAds() {
  m_network->Shutdown();
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
  std::string detail;
  // Two devices A and B with the child-directed tag True give "test device A; test device B;
  // child-directed 2". An unset tag adds nothing.
  for (const std::string& id : configuration.TestDeviceIds) detail += "test device " + id + "; ";
  if (configuration.ChildDirectedTreatment)
    detail +=
        "child-directed " + std::to_string(static_cast<int>(*configuration.ChildDirectedTreatment));
  m_network->Record("MobileAds.SetRequestConfiguration", detail);
  std::lock_guard lock(m_mutex);
  m_configuration = configuration;
}

RequestConfiguration MobileAds::GetRequestConfiguration() const {
  std::lock_guard lock(m_mutex);
  return m_configuration;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  m_network->Record("MobileAds.Initialize");
  // The call is journaled even when nobody waits for completion.
  if (!onComplete) return;
  m_network->After(initializeDelay, [cb = std::move(onComplete)] { cb(InitializationStatus{}); });
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
  m_network->Record("MobileAds.SetiOSAppPauseOnBackground", pause ? "true" : "false");
}

void MobileAds::ExecuteInUpdate(std::function<void()> action) {
  m_network->Record("MobileAdsEventExecutor.ExecuteInUpdate");
  if (action) MainThread::Post(std::move(action));
}

void MobileAds::NotifyAppState(AppState state) {
  m_network->After(0, [this, state] { AppStateChanged.Raise(state); });
}
