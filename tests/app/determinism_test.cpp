// The demo plays the same way every time from the same seed, and the state hash sees what
// differs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/play.h"
#include "app/state_hash.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"
#include "platform/persistence/save_package.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each run's game data, removed at the end.
class Folders {
 public:
  Folders() : m_root(fs::temp_directory_path() / ("qv-determinism-" + std::to_string(::getpid()))) {
    fs::remove_all(m_root);
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }
  std::string Next() { return (m_root / std::to_string(m_count++)).string(); }

 private:
  fs::path m_root;
  int m_count = 0;
};

struct Played {
  int exitCode = -1;
  std::string printedHash;
  std::int64_t frames = 0;
};

// Plays the demo with --hash; `onFrame` sees each frame's hash. The log is silenced after the
// first frame (the script's capture turns the echo on).
Played PlayDemo(Folders& folders, std::uint32_t seed,
                const std::function<void(std::int64_t frame, std::uint64_t hash)>& onFrame) {
  ProgramOptions options;
  options.command = "play";
  options.contentFolder = QV_CONTENT;
  options.dataFolder = folders.Next();
  options.seed = seed;
  options.hash = true;
  Played played;
  testing::internal::CaptureStdout();
  played.exitCode = Play(options, [&](World&, std::uint64_t hash) {
    Log::SetEcho(false);
    onFrame(played.frames++, hash);
  });
  const std::string out = testing::internal::GetCapturedStdout();
  std::smatch match;
  if (std::regex_search(out, match, std::regex("Quorvelle: state hash ([0-9a-f]{16})\n$")))
    played.printedHash = match[1];
  return played;
}

TEST(Determinism, TheSameSeedPlaysTheSameStateAtEveryFrameAnotherSeedDoesNot) {
  Folders folders;
  std::vector<std::uint64_t> first;
  const Played a = PlayDemo(folders, 1, [&](std::int64_t, std::uint64_t h) { first.push_back(h); });
  ASSERT_EQ(a.exitCode, 0);
  ASSERT_EQ(a.printedHash.size(), 16u) << "play --hash prints the final hash last";

  std::optional<std::int64_t> firstDifference;
  const Played again = PlayDemo(folders, 1, [&](std::int64_t frame, std::uint64_t h) {
    const bool same = frame < static_cast<std::int64_t>(first.size()) &&
                      first[static_cast<std::size_t>(frame)] == h;
    if (!same && !firstDifference) firstDifference = frame;
  });
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.frames, a.frames);
  EXPECT_FALSE(firstDifference) << "the runs part at frame " << *firstDifference;
  EXPECT_EQ(again.printedHash, a.printedHash);

  // The seed reaches the game through the last level's random pick (the "Level" preference);
  // these two seeds pick different levels.
  bool differs = false;
  const Played other = PlayDemo(folders, 2, [&](std::int64_t frame, std::uint64_t h) {
    if (frame >= static_cast<std::int64_t>(first.size()) ||
        first[static_cast<std::size_t>(frame)] != h)
      differs = true;
  });
  ASSERT_EQ(other.exitCode, 0);
  EXPECT_TRUE(differs || other.frames != a.frames);
  EXPECT_NE(other.printedHash, a.printedHash);
}

// ---- What the hash covers: each change on the same small world moves it.

struct Change {
  const char* what;
  std::function<void(World&, GameObject& child)> apply;
};

std::uint64_t HashAfter(const std::function<void(World&, GameObject& child)>& apply) {
  StateHash hash;
  World world;
  Log::SetEcho(false);
  world.LoadSceneNow("Small", [] {
    GameObject* parent = GameObject::Create("Parent");
    GameObject::Create("Child", &parent->transform());
    GameObject::Create("Other");
  });
  PlayerPrefs::SetInt("Level", 1);
  Debug::Log("data in " + world.DataFolder().string());
  GameObject* child = GameObject::Find("Child");
  if (!child) return 0;
  if (apply) apply(world, *child);
  return hash.Of(world);
}

TEST(StateHash, EveryPartOfTheStateMovesTheHash) {
  const std::uint64_t base = HashAfter({});
  // Each World has a temporary data folder of its own, named in a log line.
  ASSERT_EQ(HashAfter({}), base) << "the same world on another data folder hashes the same";
  const std::vector<Change> changes = {
      {"local position",
       [](World&, GameObject& c) {
         c.transform().localPosition({0, 0, 1e-6f});
       }},
      {"local rotation",
       [](World&, GameObject& c) {
         c.transform().localEulerAngles({0, 0.01f, 0});
       }},
      {"local scale",
       [](World&, GameObject& c) {
         c.transform().localScale({1, 2, 1});
       }},
      {"active flag", [](World&, GameObject& c) { c.SetActive(false); }},
      {"object name", [](World&, GameObject& c) { c.name = "Child2"; }},
      {"parent", [](World&, GameObject& c) { c.transform().SetParent(nullptr); }},
      {"a preference", [](World&, GameObject&) { PlayerPrefs::SetInt("Level", 2); }},
      {"a new preference", [](World&, GameObject&) { PlayerPrefs::SetString("Name", ""); }},
      {"the save package", [](World&, GameObject&) { SavePackage::SaveBool("isCheck2", true); }},
      {"a log line", [](World&, GameObject&) { Debug::Log("one more"); }},
      {"a log level", [](World&, GameObject&) { Debug::LogWarning("one more"); }},
  };
  for (const Change& c : changes) EXPECT_NE(HashAfter(c.apply), base) << c.what;
}

}  // namespace
