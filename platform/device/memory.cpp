/*
 * Counts ClearMemory calls in the current World's state and frees nothing; without a state the
 * count reads as 0.
 */
#include "platform/device/memory.h"

#include "platform/core/world.h"

namespace {
struct MemoryState : WorldServiceOf<MemoryState> {
  explicit MemoryState(World&) {}
  int clearRequests = 0;
};
}  // namespace

void Memory::ClearMemory() {
  if (MemoryState* s = MemoryState::Current()) ++s->clearRequests;
}

int Memory::clearRequests() {
  MemoryState* s = MemoryState::Existing();
  return s ? s->clearRequests : 0;
}
