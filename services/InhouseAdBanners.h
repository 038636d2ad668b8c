#pragma once
// The network banners an in-house cover keeps out of sight while it is up, and the banner it
// asks for again when it closes.
#include <bitset>
#include <string>
#include <string_view>

class InhouseAdBanners {
 public:
  explicit InhouseAdBanners(std::string_view owner) : m_owner(owner) {}

  // Hides the AdMob, then the MAX, then the LevelPlay banner; an adapter that is not loaded is
  // reported once and passed over.
  void HideAll();
  // Asks the ad manager for the banner again.
  void ShowAgain();

 private:
  enum Missing { kGoogle, kMax, kLevelPlay, kAdsManager, kCount };
  // Whether `present`; reports the absent one once.
  bool Present(bool present, Missing which, std::string_view operation, std::string_view what);

  std::string m_owner;
  std::bitset<kCount> m_reported;
};
