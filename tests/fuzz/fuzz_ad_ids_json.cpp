// Reads arbitrary bytes as a downloaded ad-id JSON and applies its records. Whatever the body,
// it must be applied or refused without a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdsConfigLoader.h"
#include "ads/AdsManager.h"
#include "ads/MaxAdsManager.h"
#include "platform/core.h"

namespace {
struct Fixture {
  std::unique_ptr<World> world;
  AdsConfigAndroid android;
  AdsConfigLoader* loader = nullptr;
  Fixture() {
    Log::SetEcho(false);
    world = std::make_unique<World>();
    GameObject* ads = GameObject::Create("Ads");
    ads->AddComponent<AdsManager>();
    ads->AddComponent<MaxAdsManager>();
    loader = ads->AddComponent<AdsConfigLoader>();
    loader->adsConfigAndroid = &android;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  std::string why;
  fixture.loader->ApplyAdIdsJson(std::string_view(reinterpret_cast<const char*>(data), size), why);
  return 0;
}
