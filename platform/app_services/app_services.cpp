/*
 * Wires the services to one journal and two dispatchers, and simulates the SDK's start-up calls.
 * Remote configuration gets the main-thread dispatcher; messaging and the dependency check use the
 * worker.
 */
#include "platform/app_services/app_services.h"

#include <utility>

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// Members are built in the header's declaration order, so the journal and both dispatchers must
// stay declared before the services that take references to them. Destruction runs the other way,
// services first.
AppServices::AppServices(World& world)
    : m_main(world, DeliveryThread::Main),
      m_worker(world, DeliveryThread::Worker),
      analytics(journal, world.DataFolder() / "analytics.jsonl"),
      remoteConfig(journal, m_main),
      crashLog(journal),
      messaging(m_worker) {}

AppServices::~AppServices() {
  // Nothing may call back into the services while they go.
  m_worker.Shutdown();
  m_main.Shutdown();
}

void AppServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continueWith) {
  journal.Record("App.CheckAndFixDependenciesAsync");
  // A call without a continuation is still journaled.
  if (!continueWith) return;
  // The status is copied now, so changing dependencyStatus during the delay does not affect this
  // call.
  m_worker.Schedule(dependencyDelay,
                    [status = dependencyStatus, cb = std::move(continueWith)] { cb(status); });
}

const AppInstance& AppServices::DefaultInstance() {
  journal.Record("App.DefaultInstance");
  return m_app;
}

void AppServices::SetLogLevel(AppServicesLogLevel level) {
  // Journaled as the enumerator's number, so Info is "2".
  journal.Record("App.SetLogLevel", std::to_string(static_cast<int>(level)));
  std::lock_guard lock(m_mutex);
  m_logLevel = level;
}

AppServicesLogLevel AppServices::LogLevel() const {
  std::lock_guard lock(m_mutex);
  return m_logLevel;
}
