/*
 * Fetches a URL with libcurl, blocking the calling thread. RunHttpGet loops over the hops: it
 * checks the address, lets Exchange perform one request on a fresh handle, and goes on while a
 * redirect target comes back in `next`. The hops share one deadline and one cancel flag. The body
 * gathers in a Sink, which Write caps and through which Progress sees the flag.
 */
#include "platform/http/http_transfer.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

#include "platform/http/http_address.h"

namespace {

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

struct Sink {
  std::string body;
  std::size_t limit = 0;
  bool overLimit = false;
  const std::atomic<bool>* cancel = nullptr;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const std::size_t n = size * count;
  // Compares with the room left, which can't wrap because the body never grows past the limit.
  // With a limit of 10 and 8 bytes held, a chunk of 2 fits and one of 3 ends the transfer.
  if (n > sink.limit - sink.body.size()) {
    sink.overLimit = true;
    return 0;  // curl ends the transfer with a write error
  }
  sink.body.append(data, n);
  return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Nonzero makes curl stop with CURLE_ABORTED_BY_CALLBACK.
  return static_cast<Sink*>(user)->cancel->load() ? 1 : 0;
}

using Clock = std::chrono::steady_clock;

// One exchange with `url`; the redirect target, if the answer is one, goes to `next`.
HttpResult Exchange(const std::string& url, const HttpSettings& settings,
                    const std::atomic<bool>& cancel, Clock::time_point deadline,
                    std::string& next) {
  HttpResult result;
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) {
    result.error = "cannot start a request";
    return result;
  }
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Zero must not reach CURLOPT_TIMEOUT_MS, where it means no timeout at all.
  if (left <= 0) {
    result.error = "timed out";
    return result;
  }
  Sink sink;
  sink.limit = settings.maxBodyBytes;
  sink.cancel = &cancel;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* c = easy.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for timeouts, which don't mix with transfers on several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
  // Stops early when the server announces too large a size; Write covers bodies of unannounced
  // length.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // Progress callbacks are off by default, and cancelling depends on them.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  // Proxies from the environment would send loopback requests elsewhere.
  curl_easy_setopt(c, CURLOPT_PROXY, "");

  const CURLcode code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  // Comes before the general check, since a refusal by Write would otherwise read as a plain write
  // error.
  if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "body larger than " + std::to_string(settings.maxBodyBytes) + " bytes";
    return result;
  }
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.error = "cancelled";
    return result;
  }
  if (code == CURLE_OPERATION_TIMEDOUT) {
    result.error = "timed out";
    return result;
  }
  if (code != CURLE_OK) {
    result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    return result;
  }
  if (result.status >= 300 && result.status < 400) {
    char* location = nullptr;
    curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
    if (location) {
      // The string belongs to the curl handle, so it is copied before the handle is freed. A 3xx
      // answer without a target falls through to the HTTP error below.
      next = location;
      return result;
    }
  }
  if (result.status < 200 || result.status >= 300)
    result.error = "HTTP error " + std::to_string(result.status);
  result.body = std::move(sink.body);
  return result;
}

}  // namespace

void HttpGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult RunHttpGet(const std::string& url, const HttpSettings& settings,
                      const std::atomic<bool>& cancel) {
  HttpGlobalInit();
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(settings.timeoutSeconds));
  std::string current = url;
  for (int hop = 0;; ++hop) {
    HttpResult refused;
    if (!HttpAddressAllowed(current, refused.error)) {
      if (hop > 0) refused.error = "redirect refused: " + refused.error;
      return refused;
    }
    std::string next;
    HttpResult result = Exchange(current, settings, cancel, deadline, next);
    if (next.empty() || !result.ok()) return result;
    // With maxRedirects at 5, hops 0 to 5 are fetched, six requests in all; a redirect answered at
    // hop 5 fails.
    if (hop >= settings.maxRedirects) {
      result.error = "too many redirects";
      return result;
    }
    current = std::move(next);
  }
}
