// Reads arbitrary bytes as an ad-id text asset into both ad-id assets. Whatever the text, every
// line must be applied or skipped without a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdsConfigLoader.h"
#include "platform/core.h"

namespace {
struct Fixture {
  std::unique_ptr<World> world;
  AdsConfigLoader* loader = nullptr;
  Fixture() {
    Log::SetEcho(false);
    world = std::make_unique<World>();
    loader = GameObject::Create("Ads")->AddComponent<AdsConfigLoader>();
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  TextAsset text;
  text.text.assign(reinterpret_cast<const char*>(data), size);
  AdsConfigAndroid android;
  AdsConfigIOS ios;
  fixture.loader->LoadIdsFromTextFile(&text, &android);
  fixture.loader->LoadIdsFromTextFile(&text, &ios);
  return 0;
}
