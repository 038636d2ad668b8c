// Reads arbitrary bytes as a data asset of the content folder (an animator controller, say).
// Whatever the bytes, loading it, and checking a controller's graph, must not crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/animation/runtime_animator_controller.h"
#include "platform/content/content.h"
#include "platform/core.h"
#include "tests/fuzz/scratch_folder.h"

namespace {
struct Fixture {
  ScratchFolder folder{"asset"};
  std::unique_ptr<World> world;
  Fixture() {
    Log::SetEcho(false);
    // The demo's own assets, for references to reach.
    std::error_code ec;
    std::filesystem::copy(std::filesystem::path(QV_CONTENT) / "assets", folder.Path() / "assets",
                          std::filesystem::copy_options::recursive, ec);
    WorldOptions options;
    options.contentFolder = folder.Path();
    world = std::make_unique<World>(options);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  fixture.folder.Write("assets/fuzz.json", data, size);
  // A cache per input, so every input is read afresh.
  AssetCache cache(*fixture.world);
  if (auto* controller = cache.Load<RuntimeAnimatorController>("assets/fuzz.json"))
    (void)controller->Graph();
  return 0;
}
