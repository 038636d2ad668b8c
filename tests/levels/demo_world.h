#pragma once
// What the tests of the demo's own content share: a World on the game's content folder, and the
// look-ups and frame steps they read it with.
#include <filesystem>
#include <functional>

#include "app/demo_web.h"
#include "platform/content/object_ids.h"
#include "platform/core.h"
#include "platform/http/http_client.h"

namespace demo_test {

inline WorldOptions DemoOptions() {
  WorldOptions options;
  options.contentFolder = QV_CONTENT;
  return options;
}

// The demo's web files served to `world` as the program serves them, answers in the next frame.
struct DemoWebFor {
  DemoWeb web{std::filesystem::path(QV_CONTENT) / "web"};
  explicit DemoWebFor(World& world) {
    web.Attach(world);
    world.Service<HttpClient>().settings.blocking = true;
  }
};

// The object with that content id, or null.
inline GameObject* Find(World& world, const char* id) {
  return world.Service<ContentObjectIds>().Find(id);
}

inline bool Shown(World& world, const char* id) {
  GameObject* go = Find(world, id);
  return go && go->activeInHierarchy();
}

// Frames of 1/60 s until `done` holds, at most `seconds` of game time.
inline void RunUntil(World& world, const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) world.Tick(1.0 / 60.0);
}

}  // namespace demo_test
