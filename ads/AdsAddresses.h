#pragma once
// Addresses the ad manager opens or asks, as settings of the live World.
#include <string>

struct AdsAddresses {
  // The geo-IP service's JSON endpoint; its answer holds the country code in "country".
  static std::string geoIp();
  static void geoIp(std::string value);
  // Empty: the privacy-policy link opens nothing.
  static std::string privacyPolicy();
  static void privacyPolicy(std::string value);
};
