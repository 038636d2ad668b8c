#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct ProgramOptions {
  std::string command;
  std::optional<double> seconds;
  std::optional<std::string> dataFolder;
  std::string contentFolder;
  bool realtime = false;
  std::uint32_t seed = 1;
};

// Parses the command line; on a bad one returns nullopt after printing why.
std::optional<ProgramOptions> ParseOptions(int argc, char** argv, std::string defaultContent);
