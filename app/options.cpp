#include "app/options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {
void Usage() {
  std::fprintf(
      stderr,
      "usage: quorvelle play [--seconds N] [--data DIR] [--content DIR] [--realtime] [--seed N]\n");
}

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && *end == '\0' && end != text;
}
}  // namespace

std::optional<ProgramOptions> ParseOptions(int argc, char** argv, std::string defaultContent) {
  ProgramOptions o;
  o.contentFolder = std::move(defaultContent);
  if (argc < 2 || std::string_view(argv[1]) != "play") {
    Usage();
    return std::nullopt;
  }
  o.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", name);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--seconds" || a == "--seed") {
      const char* v = value(argv[i]);
      double n = 0;
      if (!v || !ParseNumber(v, n) || n < 0) {
        std::fprintf(stderr, "%s takes a non-negative number\n", std::string(a).c_str());
        return std::nullopt;
      }
      if (a == "--seconds")
        o.seconds = n;
      else
        o.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--data" || a == "--content") {
      const char* v = value(argv[i]);
      if (!v) return std::nullopt;
      if (a == "--data")
        o.dataFolder = v;
      else
        o.contentFolder = v;
    } else {
      std::fprintf(stderr, "unknown option %s\n", std::string(a).c_str());
      Usage();
      return std::nullopt;
    }
  }
  return o;
}
