/*
 * Logs a bad component index and returns a per-thread float, zeroed on each call, to absorb stray
 * writes.
 */
#include "platform/math/vector_index.h"

#include <string>

#include "platform/core/log.h"

namespace math_detail {
float& BadIndex(std::string_view type, int index) {
  Log::Error(std::string(type) + " index out of range: " + std::to_string(index));
  thread_local float scratch = 0.f;
  scratch = 0.f;
  return scratch;
}
}  // namespace math_detail
