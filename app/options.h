#pragma once
// The program's command line: what to play and how, a designer tool to run, or a request for the
// usage.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

struct ProgramOptions {
  std::string command;
  std::optional<double> seconds;
  std::optional<std::string> dataFolder;
  std::string contentFolder;
  bool realtime = false;
  std::uint32_t seed = 1;
  // Print a hash of the final state, to compare runs.
  bool hash = false;
  // Where to write a top-down picture of the level when the run ends.
  std::optional<std::string> map;
  // `tool`: which one ("convert" or "colliders"), on which object of which scene.
  std::string tool;
  std::string scene;
  std::string object;
  // colliders: remove them instead of adding.
  bool remove = false;
};

struct ParsedCommandLine {
  ProgramOptions options;
  // Set when the program stops without playing: 0 after the usage was asked for (printed to
  // `out`), 2 after a wrong command line (why, and the usage, printed to `err`).
  std::optional<int> exitCode;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::string defaultContent,
                                   std::ostream& out, std::ostream& err);

// What --help prints.
std::string Usage();
