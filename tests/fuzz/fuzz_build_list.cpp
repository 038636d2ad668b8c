// Reads arbitrary bytes as content/build.json. Whatever the bytes, the build list names each scene
// once at most, and a scene with no file in it is a content error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/content/content.h"
#include "platform/core.h"
#include "tests/fuzz/scratch_folder.h"

namespace {
struct Fixture {
  ScratchFolder folder{"build-list"};
  std::unique_ptr<World> world;
  Fixture() {
    Log::SetEcho(false);
    // The scene files only need to exist: the list is read before any scene is.
    for (const char* scene : {"scenes/Gameplay.json", "scenes/Controller.json"})
      folder.Write(scene, reinterpret_cast<const std::uint8_t*>("{}"), 2);
    WorldOptions options;
    options.contentFolder = folder.Path();
    world = std::make_unique<World>(options);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  fixture.folder.Write("build.json", data, size);
  ContentLoader loader(*fixture.world);
  const int errorsBefore = ContentErrorCount();
  loader.Install();
  const std::vector<std::string> scenes = loader.SceneNames();
  const std::vector<std::string>& list = fixture.world->BuildList();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->empty()) continue;
    if (std::find(it + 1, list.end(), *it) != list.end())
      ScratchFolder::Broken("the build list names a scene twice");
    if (std::find(scenes.begin(), scenes.end(), *it) == scenes.end() &&
        ContentErrorCount() == errorsBefore)
      ScratchFolder::Broken("a scene with no file passed without a content error");
  }
  return 0;
}
