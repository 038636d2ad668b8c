/*
 * Decides whether a URL may be used, by parsing it with libcurl and checking its scheme and host:
 * https to a host passes, plain http only to this machine. A refusal puts its reason in `why`,
 * which is left untouched on success.
 */
#include "platform/http/http_address.h"

#include <curl/curl.h>

#include <memory>

namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
// Strings from curl_url_get belong to the caller and must go back through curl_free.
struct CurlStringDeleter {
  void operator()(char* s) const { curl_free(s); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

// Null means the URL lacks this part or it couldn't be read.
CurlString Part(CURLU* url, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(url, part, &value, 0) != CURLUE_OK) return nullptr;
  return CurlString(value);
}

// Whole names are compared, so "localhost.example.com" doesn't match. libcurl returns an IPv6 host
// with its brackets.
bool IsLoopbackHost(std::string_view host) {
  return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

}  // namespace

bool HttpAddressAllowed(std::string_view url, std::string& why) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) {
    why = "out of memory";
    return false;
  }
  const std::string text(url);
  // No guessing of a missing scheme: "example.com" is not an address here.
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    why = "not an address: " + text;
    return false;
  }
  CurlString scheme = Part(parsed.get(), CURLUPART_SCHEME);
  CurlString host = Part(parsed.get(), CURLUPART_HOST);
  const std::string_view s = scheme ? scheme.get() : "";
  if (s == "https" && host) return true;
  if (s == "http" && host && IsLoopbackHost(host.get())) return true;
  why = s == "http" ? "plain http is allowed only to this machine: " + text
                    : "only https addresses are allowed: " + text;
  return false;
}
