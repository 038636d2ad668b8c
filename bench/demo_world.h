#pragma once
// The demo game's level road, with its content from the source tree.
#include "platform/content/content.h"
#include "platform/core.h"

struct DemoWorld {
  World world{Options()};

  // The level road loaded by name, as level selection loads it, and run past loading and level
  // start-up.
  DemoWorld() {
    InstallContent(world);
    SceneManager::LoadScene("Gameplay");
    world.RunFor(5);
  }

 private:
  static WorldOptions Options() {
    WorldOptions options;
    options.contentFolder = QV_CONTENT;
    return options;
  }
};
