// Reads arbitrary bytes as a scene file of the demo content: whatever the bytes, building the
// scene and running a few frames of it must not crash.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"

namespace {
World& FuzzWorld() {
  static std::unique_ptr<World> world = [] {
    Log::SetEcho(false);
    WorldOptions options;
    options.contentFolder = QV_CONTENT;
    return std::make_unique<World>(options);
  }();
  return *world;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  World& world = FuzzWorld();
  nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
  if (document.is_discarded()) return 0;
  world.LoadSceneNow(
      "Fuzz", [&] { SceneReader(world, "scenes/Fuzz.json").Build(document); }, LoadSceneMode::Single);
  world.RunFrames(3);
  return 0;
}
