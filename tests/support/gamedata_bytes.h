#pragma once
// Helpers for tests that spell out MS-NRBF bytes by hand.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

class NrbfBytes {
 public:
  NrbfBytes& u8(std::uint8_t b) {
    bytes.push_back(static_cast<char>(b));
    return *this;
  }
  NrbfBytes& i32(std::int32_t v) {
    const auto bits = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  // A length-prefixed string.
  NrbfBytes& str(std::string_view text) {
    auto n = static_cast<std::uint32_t>(text.size());
    while (n >= 0x80) {
      u8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    u8(static_cast<std::uint8_t>(n));
    return raw(text);
  }
  NrbfBytes& raw(std::string_view text) {
    bytes.append(text);
    return *this;
  }
  NrbfBytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  NrbfBytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
  NrbfBytes& reference(std::int32_t id) { return u8(9).i32(id); }
  NrbfBytes& end() { return u8(11); }

  operator std::string() const { return bytes; }
  std::string bytes;
};

inline std::string ReadFixture(const std::string& relative) {
  std::ifstream in(std::string(QV_FIXTURES) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `text` with the one occurrence of `from` replaced by `to`; empty when `from` is not there once,
// so a test built on a stale pattern fails instead of testing nothing.
inline std::string ReplaceOnce(const std::string& text, const std::string& from,
                               const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) return {};
  std::string out = text;
  out.replace(at, from.size(), to);
  return out;
}
