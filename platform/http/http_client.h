#pragma once
// The World's HTTP client: its settings, and the worker threads of the requests in flight.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/world.h"
#include "platform/http/http_result.h"

namespace http_detail {
// Shared by a request and its worker. The worker never touches it: its answer reaches the main
// thread through the World's queue, so nothing here is written by two threads.
struct Exchange {
  bool done = false;
  HttpResult result;
};
}  // namespace http_detail

class HttpClient : public WorldServiceOf<HttpClient> {
 public:
  explicit HttpClient(World&) {}
  // Cancels what is still in flight and waits for the workers, so none outlives the World.
  ~HttpClient() override;

  // Read when a request starts.
  HttpSettings settings;

  // Starts a GET on a worker thread; the exchange is done at step 4 of a later frame.
  std::shared_ptr<http_detail::Exchange> Get(std::string url);

  std::size_t InFlight() const;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  void JoinFinished();

  std::atomic<bool> m_cancel{false};
  mutable std::mutex m_mutex;
  std::vector<Worker> m_workers;
};
