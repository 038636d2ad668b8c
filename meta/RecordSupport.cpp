/*
 * Brings a requested slot count into 0 to kMaxRecordSlots: -3 gives 0, 70000 gives 65536, and both
 * are logged.
 */
#include "meta/RecordSupport.h"

#include <string>

#include "platform/core/log.h"

int CheckedSlotCount(int size, const char* record) {
  if (size >= 0 && size <= kMaxRecordSlots) return size;
  const int clamped = size < 0 ? 0 : kMaxRecordSlots;
  Log::Error(std::string(record) + ": " + std::to_string(size) + " slots asked, " +
             std::to_string(clamped) + " made");
  return clamped;
}
