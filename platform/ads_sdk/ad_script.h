#pragma once
// What a simulated ad network answers: an outcome per load, scripted per format and per ad unit.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, MRec };

// The script's name of a format ("interstitial", "rewarded", "rewardedInterstitial", "appOpen",
// "banner", "mrec"), and back.
std::string_view AdFormatName(AdFormat format);
std::optional<AdFormat> AdFormatFromName(std::string_view name);

// The answer to a load.
enum class LoadResult {
  Fill,    // an ad
  NoFill,  // a load failure with the network's no-fill code, unless the outcome gives one
  Error,   // a load failure with the outcome's code and message
  Empty,   // an answer with neither ad nor error (where the SDK has such an answer)
  Silent,  // no answer at all
};

// A paid impression's report.
enum class PaidReport {
  Value,    // with its revenue
  NoValue,  // the callback comes without a value (where the SDK can send one)
  None,     // no paid callback
};

struct AdOutcome {
  LoadResult result = LoadResult::Fill;
  std::optional<int> errorCode;  // absent: the network's own code for the result
  std::string errorMessage;      // empty: the network's own message
  double loadDelay = 0.1;        // seconds of real time until the load is answered

  PaidReport paid = PaidReport::Value;
  double revenue = 0.0001;  // in `currency`
  std::string currency = "USD";
  std::string precision = "estimated";
  std::string network;  // the ad source the SDK reports; empty: the network's own name

  bool showFails = false;
  std::optional<int> showErrorCode;
  std::string showErrorMessage;
  bool clicked = false;          // the player taps the ad while it is up
  bool reward = true;            // rewarded formats: the reward is earned before the close
  bool duplicateReward = false;  // the reward callback comes twice
  double rewardAmount = 1;
  std::string rewardType = "coins";
  bool neverCloses = false;   // the ad stays up: no close callback
  double showDuration = 0.5;  // seconds of real time from the open to the close
};

// Per format and per ad unit, a list of outcomes taken one per load, the last one repeating. A
// unit's list wins over its format's, which wins over the default.
class AdScript {
 public:
  void SetDefault(AdOutcome outcome);
  void SetFormat(AdFormat format, std::vector<AdOutcome> outcomes);
  void SetUnit(std::string unit, std::vector<AdOutcome> outcomes);
  void Reset();

  // Takes the outcome of the next load of `unit` (of `format`).
  AdOutcome Next(AdFormat format, std::string_view unit);

 private:
  struct Sequence {
    std::vector<AdOutcome> outcomes;
    std::size_t next = 0;
    AdOutcome Take();
  };
  std::mutex m_mutex;
  AdOutcome m_default;
  std::map<AdFormat, Sequence> m_formats;
  std::map<std::string, Sequence, std::less<>> m_units;
};
