// quorvelle: plays the demo game headless, driven by content/assets/autoplay.json, or runs a
// designer tool on a scene of the content folder.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/options.h"
#include "app/play.h"
#include "app/tool.h"

#ifndef QV_DEFAULT_CONTENT
#define QV_DEFAULT_CONTENT "content"
#endif

int main(int argc, char** argv) {
  const ParsedCommandLine parsed =
      ParseCommandLine(argc, argv, QV_DEFAULT_CONTENT, std::cout, std::cerr);
  if (parsed.exitCode) return *parsed.exitCode;
  try {
    if (parsed.options.command == "tool") return RunTool(parsed.options, std::cout, std::cerr);
    return Play(parsed.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvelle: %s\n", e.what());
    return 1;
  }
}
