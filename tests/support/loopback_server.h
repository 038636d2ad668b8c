#pragma once
// An HTTP server on 127.0.0.1 inside the test binary: an ephemeral port, a table of paths.
//   LoopbackServer server;
//   server.Serve("/ids.json", {200, R"({"Android": []})"});
//   server.Serve("/slow", {200, "late", 5.0});
//   server.Redirect("/old", "https://example.invalid/new");
//   HttpRequest::Get(server.Url("/ids.json"));
// Unknown paths answer 404. A delayed answer gives up its wait when the server stops.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/world.h"

class LoopbackServer {
 public:
  struct Route {
    Route() = default;
    Route(int status_, std::string body_, double delay = 0, std::string location_ = {})
        : status(status_),
          body(std::move(body_)),
          delaySeconds(delay),
          location(std::move(location_)) {}
    int status = 200;
    std::string body;
    double delaySeconds = 0;
    std::string location;  // for a redirect
  };

  LoopbackServer() {
    m_server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Route route;
      {
        std::lock_guard lock(m_mutex);
        ++m_requests[req.path];
        auto it = m_routes.find(req.path);
        route = it == m_routes.end() ? Route(404, "not found") : it->second;
      }
      const auto until = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(route.delaySeconds));
      while (!m_stopping && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.status = route.status;
      if (!route.location.empty()) res.set_header("Location", route.location);
      res.set_content(route.body, "application/octet-stream");
    });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // A stop before the server runs would be lost and the join would hang.
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    m_stopping = true;
    m_server.stop();
    m_thread.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Serve(const std::string& path, Route route) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(route);
  }
  void Redirect(const std::string& path, const std::string& location, int status = 302) {
    Serve(path, {status, "", 0, location});
  }

  int port() const { return m_port; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  int Requests(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_requests.find(path);
    return it == m_requests.end() ? 0 : it->second;
  }

 private:
  httplib::Server m_server;
  std::thread m_thread;
  std::atomic<bool> m_stopping{false};
  int m_port = 0;
  mutable std::mutex m_mutex;
  std::map<std::string, Route> m_routes;
  std::map<std::string, int> m_requests;
};

// Frames of 1/60 s until `done` holds, sleeping a little between them so worker threads get
// their answers in; false when it still does not hold after `wallSeconds` of real time.
template <class Done>
bool TickUntil(World& world, Done done, double wallSeconds = 10) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(wallSeconds));
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Tick(1.0 / 60.0);
  }
  return true;
}
