/*
 * Serves a folder over HTTP from a background thread on a loopback port, and redirects a World's
 * HTTP client to it. The constructor mounts the folder, binds a port and then starts listening,
 * and it returns at the first step that fails. A joinable thread is therefore the one sign that
 * serving was started, and Attach and the destructor rely on it.
 */
#include "app/demo_web.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "ads/AdsAddresses.h"
#include "platform/core/log.h"
#include "platform/http/http_client.h"

struct DemoWeb::Server {
  httplib::Server http;
  std::thread thread;
  int port = -1;
};

DemoWeb::DemoWeb(const std::filesystem::path& folder) : m_server(std::make_unique<Server>()) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  // The mount refuses paths that climb out of the folder.
  if (!m_server->http.set_mount_point("/", folder.string())) return;
  // Binding before the thread starts lets BaseUrl read the port without any locking.
  m_server->port = m_server->http.bind_to_any_port("127.0.0.1");
  if (m_server->port < 0) {
    Log::Error("Quorvelle: the demo's web files cannot be served: no port on 127.0.0.1");
    return;
  }
  m_server->thread = std::thread([this] { m_server->http.listen_after_bind(); });
  // A stop before the server runs would be lost and the join would hang.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!m_server->http.is_running() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

DemoWeb::~DemoWeb() {
  if (!m_server->thread.joinable()) return;
  // The stop must precede the join, since it is what makes listen_after_bind return.
  m_server->http.stop();
  m_server->thread.join();
}

bool DemoWeb::Running() const {
  return m_server->thread.joinable();
}

std::string DemoWeb::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(m_server->port) + "/";
}

void DemoWeb::Attach(World& world) const {
  if (!Running()) return;
  world.Service<HttpClient>().settings.mirrors.push_back({kPublicBase, BaseUrl()});
  AdsAddresses::geoIp(std::string(kPublicBase) + "geo/json");
}
