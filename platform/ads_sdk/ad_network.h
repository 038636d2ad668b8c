#pragma once
// The shared core of the three ad-network stand-ins: journal, script, delivery and the walk of a
// full-screen show.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ads_sdk/ad_script.h"
#include "platform/ads_sdk/sdk_dispatcher.h"
#include "platform/ads_sdk/sdk_journal.h"

class World;

// A network's own codes and texts for the answers a script leaves open.
struct NetworkDefaults {
  std::string source;  // the ad source it reports
  int noFillCode;
  std::string noFillMessage;
  int errorCode;
  std::string errorMessage;
  int showErrorCode;
  std::string showErrorMessage;
};

struct AdFailure {
  int code;
  std::string message;
};

// The callbacks of one full-screen show, in the order the SDK raises them; any may be empty.
struct ShowSteps {
  std::function<void(const AdFailure&)> failed;
  std::function<void()> opened;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void(bool withValue)> paid;
  std::function<void()> reward;
  std::function<void()> closed;
};

class AdNetwork {
 public:
  AdNetwork(World& world, DeliveryThread thread, NetworkDefaults defaults);

  SdkJournal& Journal() { return m_journal; }
  AdScript& Script() { return m_script; }
  SdkDispatcher& Delivery() { return m_dispatcher; }

  void Record(std::string call, std::string detail = {}) {
    m_journal.Record(std::move(call), std::move(detail));
  }
  AdOutcome Next(AdFormat format, std::string_view unit) { return m_script.Next(format, unit); }
  void After(double delaySeconds, std::function<void()> callback) {
    m_dispatcher.Schedule(delaySeconds, std::move(callback));
  }

  AdFailure LoadFailure(const AdOutcome& outcome) const;
  AdFailure ShowFailure(const AdOutcome& outcome) const;
  std::string Source(const AdOutcome& outcome) const;

  // Schedules a show as the outcome has it: a failure at once, or the open, impression, click
  // and paid report at once, then the rewards and the close `showDuration` later.
  void PlayShow(const AdOutcome& outcome, bool rewarded, ShowSteps steps);

  void Shutdown() { m_dispatcher.Shutdown(); }

 private:
  NetworkDefaults m_defaults;
  SdkJournal m_journal;
  AdScript m_script;
  SdkDispatcher m_dispatcher;
};
