#pragma once
// The AdMob stand-in's value types: requests, errors, paid values, rewards, sizes, positions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A fresh ad request: no keywords, extras or targeting.
struct AdRequest {};

struct AdError {
  int code = 0;
  std::string message;
  int GetCode() const { return code; }
  const std::string& GetMessage() const { return message; }
};

struct LoadAdError : AdError {};

// A paid impression: the amount in micro-units of the currency.
struct AdValue {
  enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
  std::int64_t Value = 0;
  std::string CurrencyCode;
  PrecisionType Precision = PrecisionType::Unknown;
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

struct AdSize {
  enum class Type { Standard, AnchoredAdaptive };
  static constexpr int FullWidth = -1;
  int Width = 320;
  int Height = 50;
  Type type = Type::Standard;

  static AdSize Banner() { return {320, 50, Type::Standard}; }
  static AdSize MediumRectangle() { return {300, 250, Type::Standard}; }
  // The SDK picks the height; FullWidth stands for the screen's width.
  static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    return {width, 0, Type::AnchoredAdaptive};
  }
  bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, Landscape };
enum class AppState { Background, Foreground };
enum class TagForChildDirectedTreatment { Unspecified, False, True };

struct RequestConfiguration {
  std::vector<std::string> TestDeviceIds;
  std::optional<TagForChildDirectedTreatment> ChildDirectedTreatment;
};

struct InitializationStatus {};

inline const char* AdPositionName(AdPosition position) {
  constexpr const char* kNames[] = {"top",         "bottom",       "top-left", "top-right",
                                    "bottom-left", "bottom-right", "centre"};
  return kNames[static_cast<int>(position)];
}

// The SDK's name of a state ("Background", "Foreground").
inline const char* AppStateName(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}
