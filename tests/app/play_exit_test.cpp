// The program's exit code tells a run that could not keep its saves from one that did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/play.h"
#include "platform/core.h"

namespace {

namespace fs = std::filesystem;

TEST(PlayExit, AStoreThatCouldNotBeSavedEndsTheRunWithAFailure) {
  const fs::path data = fs::temp_directory_path() / ("qv-play-exit-" + std::to_string(::getpid()));
  fs::remove_all(data);
  // A folder where the preferences file belongs: the store is left alone and never written.
  fs::create_directories(data / "prefs.json");

  ProgramOptions options;
  options.command = "play";
  options.contentFolder = QV_CONTENT;
  options.dataFolder = data.string();
  testing::internal::CaptureStderr();
  const int code = Play(options, [](World&, std::uint64_t) { Log::SetEcho(false); });
  const std::string stderrText = testing::internal::GetCapturedStderr();
  Log::SetEcho(true);

  EXPECT_EQ(code, 1);
  EXPECT_NE(stderrText.find("save(s) failed"), std::string::npos) << stderrText;
  EXPECT_TRUE(fs::is_directory(data / "prefs.json"));
  fs::remove_all(data);
}

}  // namespace
