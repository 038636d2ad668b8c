/*
 * Turns a URL into an awaitable request, started by the live World's client. A refusal gives an
 * exchange that is already done, so awaiting it doesn't suspend.
 */
#include "platform/http/http_request.h"

#include "platform/core/log.h"
#include "platform/http/http_address.h"

HttpRequest HttpRequest::Get(std::string url) {
  auto failed = [](std::string why) {
    auto e = std::make_shared<http_detail::Exchange>();
    e->done = true;
    e->result.error = std::move(why);
    return HttpRequest(std::move(e));
  };
  std::string why;
  // RunHttpGet checks again, after mirrors are applied.
  if (!HttpAddressAllowed(url, why)) return failed(std::move(why));
  HttpClient* client = HttpClient::Current();
  if (!client) {
    Log::Error("An HTTP request was made with no World live: " + url);
    return failed("no World is live");
  }
  return HttpRequest(client->Get(std::move(url)));
}
