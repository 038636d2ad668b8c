#pragma once
// The main-thread queue, so other threads hand work back to game code safely.
#include <functional>

// The one way back to game state from another thread: work posted here runs at step 4 of the
// current World's next frame, first posted first.
struct MainThread {
  static void Post(std::function<void()> work);
  static bool IsCurrent();
};
