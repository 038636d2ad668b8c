#pragma once
// The one log line a component writes when a designer's set-up error makes it skip an operation.
#include <string_view>

namespace _Vantle {

// Logs "component.operation: what" as an error, or "component: what" when there is no operation.
void LogSetUpError(std::string_view component, std::string_view operation, std::string_view what);

}  // namespace _Vantle
