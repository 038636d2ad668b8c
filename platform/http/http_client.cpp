/*
 * Runs each GET on a thread of its own, or on the caller's when settings.blocking is set. Either
 * way the answer goes through MainThread::Post, and the posted callback fills the Exchange that
 * Get returned. Threads stay in m_workers, under m_mutex, until a later Get or the destructor
 * joins them.
 */
#include "platform/http/http_client.h"

#include <utility>

#include "platform/core/main_thread.h"
#include "platform/http/http_transfer.h"

HttpClient::~HttpClient() {
  // Set before the joins, so running transfers abort instead of using up their timeout.
  m_cancel = true;
  std::vector<Worker> workers;
  {
    std::lock_guard lock(m_mutex);
    workers.swap(m_workers);
  }
  for (auto& w : workers) w.thread.join();
}

std::shared_ptr<http_detail::Exchange> HttpClient::Get(std::string url) {
  JoinFinished();
  auto exchange = std::make_shared<http_detail::Exchange>();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  HttpGlobalInit();
  url = settings.Mirrored(url);
  if (settings.blocking) {
    HttpResult result = RunHttpGet(url, settings, m_cancel);
    MainThread::Post([exchange, result = std::move(result)]() mutable {
      exchange->result = std::move(result);
      exchange->done = true;
    });
    return exchange;
  }
  // The worker gets a copy of the settings, so later changes don't reach it; `this` serves
  // m_cancel and outlives the thread through the destructor's join.
  std::thread thread([this, exchange, finished, url = std::move(url), copy = settings] {
    HttpResult result = RunHttpGet(url, copy, m_cancel);
    // Posted before the World's queue goes: the client is destroyed first and waits for us.
    MainThread::Post([exchange, result = std::move(result)]() mutable {
      exchange->result = std::move(result);
      exchange->done = true;
    });
    *finished = true;
  });
  std::lock_guard lock(m_mutex);
  m_workers.push_back({std::move(thread), std::move(finished)});
  return exchange;
}

std::size_t HttpClient::InFlight() const {
  std::lock_guard lock(m_mutex);
  std::size_t n = 0;
  for (const auto& w : m_workers) n += *w.finished ? 0 : 1;
  return n;
}

void HttpClient::JoinFinished() {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_workers, [](Worker& w) {
    if (!*w.finished) return false;
    w.thread.join();
    return true;
  });
}
