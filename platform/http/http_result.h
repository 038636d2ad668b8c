#pragma once
// What an HTTP request is allowed to do, and what it brings back.
#include <cstddef>
#include <string>

struct HttpSettings {
  // A body past this many bytes ends the request with an error; nothing of it is kept.
  std::size_t maxBodyBytes = std::size_t{8} << 20;
  // The whole exchange, redirects included.
  double timeoutSeconds = 30;
  int maxRedirects = 5;
};

struct HttpResult {
  // The last answer's status; 0 when no answer came.
  long status = 0;
  std::string body;
  // Empty on success (an answer in 200..299); otherwise why the request failed.
  std::string error;

  bool ok() const { return error.empty(); }
};
