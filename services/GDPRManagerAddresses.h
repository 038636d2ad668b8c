#pragma once
// The privacy-policy addresses the consent dialog links to, as settings of the live World.
#include <string>

struct GDPRManagerAddresses {
  // Empty until the build sets them; an empty link opens nothing.
  static std::string adNetworkPrivacyPolicy();
  static void adNetworkPrivacyPolicy(std::string value);
  static std::string publisherPrivacyPolicy();
  static void publisherPrivacyPolicy(std::string value);
  static std::string developerPrivacyPolicy();
  static void developerPrivacyPolicy(std::string value);
};
