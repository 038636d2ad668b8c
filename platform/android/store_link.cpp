/*
 * Builds the details link from a host held per World and an id that must first pass the package
 * name check.
 */
#include "platform/android/store_link.h"

#include "platform/core/world.h"

namespace {

struct StoreState : WorldServiceOf<StoreState> {
  explicit StoreState(World&) {}
  std::string host = "play.google.com";
};

// Compares fixed ranges, so the result doesn't depend on the locale and bytes outside ASCII are
// refused.
bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// RFC 3986: unreserved characters stay, every other byte becomes %XX.
std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
      continue;
    }
    // Going through unsigned char keeps the shift and the mask in 0 to 15 for bytes above 127:
    // 0xE9 becomes %E9.
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
  return out;
}

}  // namespace

std::string StoreLink::host() {
  StoreState* s = StoreState::Current();
  return s ? s->host : std::string();
}

void StoreLink::host(std::string value) {
  if (StoreState* s = StoreState::Current()) s->host = std::move(value);
}

// One pass with one flag, which is true while a segment still needs its first letter. "a.b1" ends
// with it false and passes; "a..b" fails at the second dot and "a.1b" at the digit.
bool StoreLink::IsPackageName(std::string_view id) {
  bool segmentStart = true;
  for (char c : id) {
    if (segmentStart) {
      if (!IsAsciiLetter(c)) return false;
      segmentStart = false;
    } else if (c == '.') {
      segmentStart = true;
    } else if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') {
      return false;
    }
  }
  // Also refuses the empty id and a trailing dot.
  return !segmentStart;
}

std::optional<std::string> StoreLink::AppDetails(std::string_view id) {
  if (!IsPackageName(id)) return std::nullopt;
  return "https://" + host() + "/store/apps/details?id=" + PercentEncoded(id);
}
