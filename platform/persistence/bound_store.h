#pragma once
// The store that the static preference and save-package calls act on: the one the live World
// bound, else an in-memory one, so a call with no World changes no file.
#include <atomic>

template <class Store>
class BoundStore {
 public:
  static void Bind(Store* store) { s_bound = store; }
  static Store& Bound() {
    static Store memoryOnly;
    Store* bound = s_bound.load();
    return bound != nullptr ? *bound : memoryOnly;
  }

 private:
  static inline std::atomic<Store*> s_bound{nullptr};
};
