#pragma once
// What an HTTP request is allowed to do, and what it brings back.
#include <cstddef>
#include <string>
#include <vector>

struct HttpSettings {
  // A body past this many bytes ends the request with an error; nothing of it is kept.
  std::size_t maxBodyBytes = std::size_t{8} << 20;
  // The whole exchange, redirects included.
  double timeoutSeconds = 30;
  int maxRedirects = 5;

  // Addresses that start with `from` are fetched from `to` + the rest instead: the program's demo
  // stands its own web content in for the game's servers. The result is held to the usual rules.
  struct Mirror {
    std::string from;
    std::string to;
  };
  std::vector<Mirror> mirrors;
  // Runs each request on the calling thread. The answer still arrives at step 4 of the next
  // frame, but always that one, so a replayed run sees it in the same frame.
  bool blocking = false;

  // `url` with the first matching mirror applied.
  std::string Mirrored(const std::string& url) const {
    for (const Mirror& m : mirrors)
      if (!m.from.empty() && url.compare(0, m.from.size(), m.from) == 0)
        return m.to + url.substr(m.from.size());
    return url;
  }
};

struct HttpResult {
  // The last answer's status; 0 when no answer came.
  long status = 0;
  std::string body;
  // Empty on success (an answer in 200..299); otherwise why the request failed.
  std::string error;

  bool ok() const { return error.empty(); }
};
