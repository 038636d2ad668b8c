#pragma once
// Subscribing a LevelPlay handler at most once: Init and every load subscribe again.
#include <utility>

#include "platform/ads_sdk/sdk_event.h"

namespace LevelPlaySubscribe {

// Drops any earlier subscription of that owner and name, then adds the handler.
template <class... Args, class Handler>
void Once(SdkEvent<Args...>& event, const void* owner, const char* name, Handler handler) {
  while (event.Remove(owner, name)) {
  }
  event.Add(owner, name, std::move(handler));
}

// Every subscription of that owner on each of the events.
template <class... Events>
void DropAll(const void* owner, Events&... events) {
  (events.RemoveAll(owner), ...);
}

}  // namespace LevelPlaySubscribe
