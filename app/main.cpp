// quorvelle: plays the demo game headless.
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/options.h"
#include "platform/core.h"
#include "platform/persistence/files.h"

#ifndef QV_DEFAULT_CONTENT
#define QV_DEFAULT_CONTENT "content"
#endif

namespace {

// Until scenes come from content files, the program runs a small world built here.
class Heartbeat : public Behaviour {
 public:
  void Start() override { StartCoroutine(Beat()); }
  Routine Beat() {
    for (int n = 1;; ++n) {
      co_await Seconds(1);
      Debug::Log("Heartbeat " + std::to_string(n) + " at frame " +
                 std::to_string(Time::frameCount()));
    }
  }
};

void BuildDemo() {
  GameObject* root = GameObject::Create("Heart");
  root->AddComponent<Heartbeat>();
}

void Pace(std::chrono::steady_clock::time_point& next, double frame) {
  next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(frame));
  std::this_thread::sleep_until(next);
}

}  // namespace

int main(int argc, char** argv) {
  auto options = ParseOptions(argc, argv, QV_DEFAULT_CONTENT);
  if (!options) return 2;
  try {
    WorldOptions wo;
    wo.dataFolder = Files::ResolveDataFolder(options->dataFolder);
    wo.contentFolder = options->contentFolder;
    wo.seed = options->seed;
    World world(wo);
    Debug::Log("Quorvelle: data in " + world.DataFolder().string());
    world.RegisterScene("Demo", BuildDemo);
    world.SetBuildList({"Demo"});
    SceneManager::LoadScene(0);

    const double seconds = options->seconds.value_or(10.0);
    auto next = std::chrono::steady_clock::now();
    while (Time::timeAsDouble() < seconds - 1e-9) {
      double frame = 1.0 / 60.0;
      if (options->realtime) {
        int fps = Application::targetFrameRate();
        if (fps > 0) frame = 1.0 / fps;
        Pace(next, frame);
      }
      world.Tick(frame);
      if (Time::timeScale() == 0 && !options->realtime &&
          Time::unscaledTimeAsDouble() > seconds + 600) {
        std::fprintf(stderr,
                     "quorvelle: game time stood still for ten minutes of play; stopping\n");
        return 1;
      }
    }
    Debug::Log("Quorvelle: stopped after " + std::to_string(Time::frameCount()) + " frames");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvelle: %s\n", e.what());
    return 1;
  }
  return 0;
}
