#pragma once
// Hands an SDK callback from the SDK's thread to a component's method on the main thread.
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/main_thread.h"
#include "platform/core/ref.h"

// A handler for an SDK event that runs nothing on the SDK's thread but copies its arguments and
// posts the call; at the next frame the method runs on the main thread, in the order the
// callbacks arrived, unless the owner is gone by then.
template <class T, class... Args>
std::function<void(Args...)> HandToMainThread(T& owner, void (T::*method)(Args...)) {
  Ref<T> ref(owner);
  return [ref, method](Args... args) {
    MainThread::Post([ref, method, ... copies = std::decay_t<Args>(args)]() mutable {
      if (T* target = ref.get()) (target->*method)(copies...);
    });
  };
}
