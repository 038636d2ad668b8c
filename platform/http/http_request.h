#pragma once
// An HTTP GET that a routine awaits:
//   HttpResult r = co_await HttpRequest::Get(url);
//   if (!r.ok()) Log::Error("download failed: " + r.error);
// The request runs on a worker thread; its answer is handed to the main thread and the routine
// goes on in the frame it arrives. An address that breaks the rules (see http_address.h) fails
// at once, without a request.
#include <coroutine>
#include <memory>
#include <string>

#include "platform/core/routine.h"
#include "platform/http/http_client.h"

class HttpRequest : public CustomWait {
 public:
  // Starts at once with the settings of the live World's client. Without a World it fails.
  static HttpRequest Get(std::string url);

  bool isDone() const override { return m_exchange->done; }
  // Meaningful once done.
  const HttpResult& result() const { return m_exchange->result; }

  bool await_ready() const noexcept { return isDone(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    routine_detail::SetWait(h.promise().state, h, WaitKind::Custom, 0, nullptr, this);
  }
  HttpResult await_resume() const { return result(); }

 private:
  explicit HttpRequest(std::shared_ptr<http_detail::Exchange> e) : m_exchange(std::move(e)) {}
  std::shared_ptr<http_detail::Exchange> m_exchange;
};
