/*
 * Keeps both addresses in one service of the current World, so a change lasts no longer than that
 * service. Without one, the getters return an empty string and the setters drop the value.
 */
#include "ads/AdsAddresses.h"

#include <utility>

#include "platform/core/world.h"

namespace {

struct Addresses : WorldServiceOf<Addresses> {
  explicit Addresses(World&) {}
  std::string geoIp = "https://ipapi.co/json/";
  std::string privacyPolicy;
};

}  // namespace

std::string AdsAddresses::geoIp() {
  Addresses* a = Addresses::Current();
  return a ? a->geoIp : std::string();
}

void AdsAddresses::geoIp(std::string value) {
  if (Addresses* a = Addresses::Current()) a->geoIp = std::move(value);
}

std::string AdsAddresses::privacyPolicy() {
  Addresses* a = Addresses::Current();
  return a ? a->privacyPolicy : std::string();
}

void AdsAddresses::privacyPolicy(std::string value) {
  if (Addresses* a = Addresses::Current()) a->privacyPolicy = std::move(value);
}
