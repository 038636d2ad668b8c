/*
 * Sends analytics events under cleaned names, counts starts in the preferences and subscribes to
 * push messages once a dependency check succeeds. Start raises the count, sends it as an event and
 * then begins the check. The callback subscribes while it holds the presence mutex, and the
 * destructor lowers the flag under the same mutex before it removes the handlers, so no
 * subscription can follow the removal.
 */
#include "services/TeskAnalytics.h"

#include "framework/SingletonAccess.h"
#include "platform/app_services/app_services.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/persistence/preferences.h"

Ref<TeskAnalytics> TeskAnalytics::_Instance;

namespace {
// Plain ASCII ranges, so the locale has no say and each byte of a multi-byte UTF-8 character is
// refused.
bool Kept(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

TeskAnalytics::~TeskAnalytics() {
  {
    std::lock_guard lock(m_presence->mutex);
    m_presence->present = false;
  }
  if (AppServices* services = AppServices::Existing()) {
    services->messaging.TokenReceived.RemoveAll(this);
    services->messaging.MessageReceived.RemoveAll(this);
  }
}

TeskAnalytics* TeskAnalytics::Instance() {
  return InstanceWithSearch(_Instance);
}

void TeskAnalytics::Awake() {
  ClaimInstance(_Instance, this);
}

void TeskAnalytics::Start() {
  PlayerPrefs::SetInt("Session", PlayerPrefs::GetInt("Session", 0) + 1);
  const int n = PlayerPrefs::GetInt("Session", 0);
  // The first start finds no stored count, takes 0 and so sends "Session_1", the blank being
  // replaced by Filter.
  LogEvent("Session " + std::to_string(n));
  InitializeCrashReport();
}

std::string TeskAnalytics::Filter(std::string_view str) {
  // "1. Level 5: won!!" starts at the "L" and becomes "Level_5__won_". A text made only of digits,
  // stops and blanks, such as "2048", gives an empty name.
  const std::size_t start = str.find_first_not_of(".0123456789 ");
  if (start == std::string_view::npos) return {};
  std::string out;
  bool inRun = false;
  for (char c : str.substr(start)) {
    // Done before the test below, so a blank counts as a kept character and ends a run: two blanks
    // give "__", while "!!" gives one "_".
    if (c == ' ') c = '_';
    if (Kept(static_cast<unsigned char>(c))) {
      out += c;
      inRun = false;
    } else if (!inRun) {
      out += '_';
      inRun = true;
    }
  }
  return out;
}

void TeskAnalytics::LogEvent(std::string_view str) {
  const std::string name = Filter(str);
  if (AppServices* services = AppServices::Current()) services->analytics.LogEvent(name);
  Debug::Log(name);
}

void TeskAnalytics::LogCrashReport(std::string_view str) {
  if (AppServices* services = AppServices::Current()) services->crashLog.Log(str);
  Debug::Log(Filter(str));
}

void TeskAnalytics::InitializeCrashReport() {
  AppServices* services = AppServices::Current();
  if (!services) return;
  // The shared pointer keeps the mutex alive when the component is gone. The bare self pointer may
  // be used only after present has been read as true under the lock.
  services->CheckAndFixDependenciesAsync([services, self = this,
                                          presence = m_presence](DependencyStatus status) {
    if (status != DependencyStatus::Available) {
      Debug::LogError(std::string("Could not resolve all app-services dependencies: ") +
                      DependencyStatusName(status));
      return;
    }
    // Held until both handlers are added, so a destructor running at the same time waits and then
    // removes them.
    std::lock_guard lock(presence->mutex);
    if (!presence->present) return;
    services->DefaultInstance();
    services->messaging.TokenReceived.Add(
        self, "OnTokenReceived", [self](const void* sender, const TokenReceivedEventArgs& token) {
          self->OnTokenReceived(sender, token);
        });
    services->messaging.MessageReceived.Add(
        self, "OnMessageReceived", [self](const void* sender, const MessageReceivedEventArgs& e) {
          self->OnMessageReceived(sender, e);
        });
  });
  services->SetLogLevel(AppServicesLogLevel::Debug);
}

void TeskAnalytics::OnTokenReceived(const void*, const TokenReceivedEventArgs&) {}

void TeskAnalytics::OnMessageReceived(const void*, const MessageReceivedEventArgs& e) {
  Debug::Log("Received a new message from: " + e.Message.From);
}

REGISTER_TYPE(TeskAnalytics);
