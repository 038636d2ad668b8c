/*
 * Joins a component, an optional operation and a message into one line and writes it to the error
 * log.
 */
#include "framework/SetUpError.h"

#include <string>

#include "platform/core/log.h"

namespace _Vantle {

void LogSetUpError(std::string_view component, std::string_view operation, std::string_view what) {
  std::string line(component);
  if (!operation.empty()) {
    line += '.';
    line += operation;
  }
  line += ": ";
  line += what;
  Log::Error(line);
}

}  // namespace _Vantle
