#pragma once
// The demo game as the program starts it, with its content from the source tree.
#include "platform/content/content.h"
#include "platform/core.h"

struct DemoWorld {
  World world{Options()};

  // Loaded and run past loading and level start-up.
  DemoWorld() {
    InstallContent(world);
    SceneManager::LoadScene(0);
    world.RunFor(5);
  }

 private:
  static WorldOptions Options() {
    WorldOptions options;
    options.contentFolder = QV_CONTENT;
    return options;
  }
};
