#pragma once
// One blocking GET through libcurl, redirects followed by hand so each target is checked.
#include <atomic>
#include <string>

#include "platform/http/http_result.h"

// Runs on a worker thread. Ends early, with an error, once `cancel` is set.
HttpResult RunHttpGet(const std::string& url, const HttpSettings& settings,
                      const std::atomic<bool>& cancel);

// Once per process, before the first transfer on any thread.
void HttpGlobalInit();
