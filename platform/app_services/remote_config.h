#pragma once
// The app-services remote-configuration stand-in: fetch, activate, string values by key, the
// last fetch's status and time. Its continuations run on the main thread.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class SdkDispatcher;
class SdkJournal;

enum class LastFetchStatus { Success, Failure, Pending };
const char* LastFetchStatusName(LastFetchStatus status);

// How the service answers a fetch.
enum class FetchAnswer {
  Success,       // the values arrive
  Failure,       // the fetch fails
  NotCompleted,  // the continuation runs with a task that has not completed
  Silence,       // the continuation never runs
};

// A date and time as the service reports it; shown in the invariant culture's general form,
// "MM/dd/yyyy HH:mm:ss".
struct ConfigDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::string ToString() const;
  // "YYYY-MM-DD HH:MM:SS" (or with a "T"); nullopt when it is not one.
  static std::optional<ConfigDateTime> Parse(std::string_view text);
  static ConfigDateTime NowUtc();
};

struct FetchTask {
  bool IsCompleted = true;
  bool IsFaulted = false;
};

struct ConfigInfo {
  ::LastFetchStatus LastFetchStatus = ::LastFetchStatus::Pending;
  ConfigDateTime FetchTime;
};

struct ConfigValue {
  std::string StringValue;
};

struct RemoteConfigScript {
  FetchAnswer answer = FetchAnswer::Success;
  double delay = 0.2;  // seconds of real time until the continuation
  std::map<std::string, std::string, std::less<>> values;
  std::optional<ConfigDateTime> fetchTime;  // absent: the clock's time of the answer
};

class RemoteConfig {
 public:
  RemoteConfig(SdkJournal& journal, SdkDispatcher& mainThread);

  void FetchAsync(double cacheExpirationSeconds,
                  std::function<void(const FetchTask&)> continueOnMainThread);
  void ActivateAsync(std::function<void(bool changed)> continueOnMainThread);
  // The activated value; "" for an unknown key.
  ConfigValue GetValue(std::string_view key) const;
  ConfigInfo Info() const;

  void SetScript(RemoteConfigScript script);

 private:
  SdkJournal& m_journal;
  SdkDispatcher& m_main;
  mutable std::mutex m_mutex;
  RemoteConfigScript m_script;
  std::map<std::string, std::string, std::less<>> m_fetched;
  std::map<std::string, std::string, std::less<>> m_active;
  ConfigInfo m_info;
};
