#pragma once
// The app-services SDK stand-in: its start-up (the dependency check, the default app, the log
// level) and its services: analytics, remote configuration, the crash log and messaging.
#include <functional>
#include <mutex>

#include "platform/ads_sdk/sdk_dispatcher.h"
#include "platform/ads_sdk/sdk_journal.h"
#include "platform/app_services/analytics.h"
#include "platform/app_services/crash_log.h"
#include "platform/app_services/messaging.h"
#include "platform/app_services/remote_config.h"
#include "platform/core/world.h"

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

enum class AppServicesLogLevel { Verbose, Debug, Info, Warning, Error, Assert };

// The default app instance the services hang off.
struct AppInstance {
  std::string Name = "__DEFAULT__";
};

class AppServices : public WorldServiceOf<AppServices> {
 public:
  explicit AppServices(World& world);
  ~AppServices() override;

  // The continuation runs on a worker thread of the SDK after `dependencyDelay`.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continueWith);
  const AppInstance& DefaultInstance();
  void SetLogLevel(AppServicesLogLevel level);
  AppServicesLogLevel LogLevel() const;

  SdkJournal journal;

 private:
  SdkDispatcher m_main;
  SdkDispatcher m_worker;

 public:
  Analytics analytics;
  RemoteConfig remoteConfig;
  CrashLog crashLog;
  Messaging messaging;

  // ---- Simulation
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  double dependencyDelay = 0.1;
  SdkDispatcher& MainThreadDelivery() { return m_main; }
  SdkDispatcher& WorkerDelivery() { return m_worker; }

 private:
  mutable std::mutex m_mutex;
  AppInstance m_app;
  AppServicesLogLevel m_logLevel = AppServicesLogLevel::Info;
};
