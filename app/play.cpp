/*
 * Builds a World from the options, loads the script, the simulated answers and the content, then
 * plays frames until the script ends or time runs out. Setup returns 2 at the first input that
 * cannot be used. After the loop the preferences, the map and the hash are dealt with before the
 * failure checks, so a run that failed still gives them.
 */
#include "app/play.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay.h"
#include "app/autoplay_actions.h"
#include "app/demo_web.h"
#include "app/level_map.h"
#include "app/state_hash.h"
#include "platform/ads_sdk/sim_script.h"
#include "platform/content/content.h"
#include "platform/core.h"
#include "platform/http/http_client.h"
#include "platform/persistence/files.h"
#include "platform/persistence/preferences.h"

namespace {

// Sleeps until a deadline that moves on by one frame per call, so the frame's own work is taken
// off the sleep: at 60 fps, 5 ms of work leaves about 11.7 ms. When the deadline is already past,
// the call returns without sleeping.
void Pace(std::chrono::steady_clock::time_point& next, double frame) {
  next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(frame));
  std::this_thread::sleep_until(next);
}

}  // namespace

int Play(const ProgramOptions& options, const FrameCallback& onFrame) {
  // Made before the World, so the hash sees every line the run logs.
  std::optional<StateHash> hash;
  // The loop dereferences the hash for onFrame without a check, so a callback alone must create it
  // too.
  if (options.hash || onFrame) hash.emplace();

  WorldOptions wo;
  wo.dataFolder = Files::ResolveDataFolder(options.dataFolder);
  wo.contentFolder = options.contentFolder;
  wo.seed = options.seed;
  World world(wo);
  Debug::Log("Quorvelle: data in " + world.DataFolder().string());

  std::string error;
  auto script = Autoplay::Load(world.ContentFolder() / "assets" / "autoplay.json", error);
  if (!script) {
    std::fprintf(stderr, "quorvelle: %s\n", error.c_str());
    return 2;
  }
  AddGameActions(*script);
  // What the simulated ad networks and app services answer.
  auto sim = SimScript::Load(world.ContentFolder() / "assets" / "sim.json", error);
  if (!sim) {
    std::fprintf(stderr, "quorvelle: %s\n", error.c_str());
    return 2;
  }
  sim->Apply(world);
  // The game's web content comes from content/web/ on this machine, so downloads run end to end
  // with no network; a replayed run gets each answer in the same frame.
  DemoWeb web(world.ContentFolder() / "web");
  web.Attach(world);
  world.Service<HttpClient>().settings.blocking = !options.realtime;
  InstallContent(world);
  if (world.BuildList().empty()) {
    std::fprintf(stderr, "quorvelle: no scenes in %s/build.json\n",
                 world.ContentFolder().string().c_str());
    return 2;
  }
  SceneManager::LoadScene(0);

  std::optional<level_map::Recorder> map;
  if (options.map) map.emplace();

  const bool scripted = !script->Empty();
  // With no time given, a script plays until it ends, and a run without one lasts 10 seconds of
  // game time.
  const double seconds = options.seconds.value_or(scripted ? 1e9 : 10.0);
  auto next = std::chrono::steady_clock::now();
  bool running = true;
  // The margin absorbs rounding: frames of 1/60 that sum to just under 10 do not earn one more.
  while (running && Time::timeAsDouble() < seconds - 1e-9) {
    double frame = 1.0 / 60.0;
    if (options.realtime) {
      int fps = Application::targetFrameRate();
      if (fps > 0) frame = 1.0 / fps;
      Pace(next, frame);
    }
    world.Tick(frame);
    // A false here ends the loop only after this pass, so the last frame is still sampled and
    // reported.
    if (scripted) running = script->Step();
    if (map) map->Sample();
    if (onFrame) onFrame(world, hash->Of(world));
    // Game time alone would never end such a run, so unscaled time caps it, at 610 for a 10-second
    // one.
    if (!scripted && Time::unscaledTimeAsDouble() > seconds + 600) break;  // game time stood still
  }
  PlayerPrefs::Save();
  std::string mapError;
  // A failure here is reported last, after script, content and save errors.
  const bool mapFailed = map && !map->Write(*options.map, mapError);
  if (map && !mapFailed) Debug::Log("Quorvelle: level map written to " + *options.map);
  Debug::Log("Quorvelle: stopped after " + std::to_string(Time::frameCount()) + " frames");
  if (options.hash)
    std::printf("Quorvelle: state hash %s\n", FormatStateHash(hash->Of(world)).c_str());
  if (script->Failed()) {
    std::fprintf(stderr, "quorvelle: autoplay failed: %s\n", script->Failure().c_str());
    return 1;
  }
  if (ContentErrorCount() > 0) {
    std::fprintf(stderr, "quorvelle: %d content error(s), see the log\n", ContentErrorCount());
    return 1;
  }
  // A run that could not keep what it saved must not look like a success.
  const std::vector<std::string> failedSaves = Files::FailedSaves();
  if (!failedSaves.empty()) {
    std::fprintf(stderr, "quorvelle: %zu save(s) failed, the last: %s\n", failedSaves.size(),
                 failedSaves.back().c_str());
    return 1;
  }
  if (mapFailed) {
    std::fprintf(stderr, "quorvelle: %s\n", mapError.c_str());
    return 1;
  }
  return 0;
}
