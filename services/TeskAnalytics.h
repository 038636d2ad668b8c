#pragma once
// The one door for plain analytics events: cleans their names, counts app starts and listens to
// push messaging once the app services are available.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

struct MessageReceivedEventArgs;
struct TokenReceivedEventArgs;

class TeskAnalytics : public Behaviour {
 public:
  ~TeskAnalytics() override;

  static TeskAnalytics* Instance();

  void Awake() override;
  void Start() override;

  // Sends the cleaned name as an event without parameters, then logs it.
  void LogEvent(std::string_view str);
  // Leading full stops, digits and blanks go; blanks become "_"; every other run of characters
  // outside [a-zA-Z0-9_] becomes one "_".
  static std::string Filter(std::string_view str);
  // The text unchanged to the crash report, the cleaned text to the log.
  void LogCrashReport(std::string_view str);

  void OnTokenReceived(const void* sender, const TokenReceivedEventArgs& token);
  void OnMessageReceived(const void* sender, const MessageReceivedEventArgs& e);

 private:
  void InitializeCrashReport();

  // The dependency check answers on another thread, maybe after this component is gone: it
  // subscribes only while this says the component is there.
  struct Presence {
    std::mutex mutex;
    bool present = true;
  };
  std::shared_ptr<Presence> m_presence = std::make_shared<Presence>();

  static Ref<TeskAnalytics> _Instance;
};
