// Reads arbitrary bytes as a game-data file. Whatever is accepted must write, read back to an
// equal graph, and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "meta/GameDataCodec.h"
#include "platform/core/log.h"

namespace {
[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "fuzz_gamedata: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const GameDataCodec::DecodeResult first = GameDataCodec::Decode(bytes);
  if (first.status != GameDataCodec::DecodeStatus::Decoded) return 0;
  if (!first.data) Broken("decoded without a graph");

  const Nrbf::WriteResult written = GameDataCodec::Encode(*first.data);
  if (!written.bytes) Broken("an accepted graph does not write");
  const GameDataCodec::DecodeResult second = GameDataCodec::Decode(*written.bytes);
  if (second.status != GameDataCodec::DecodeStatus::Decoded || !second.data)
    Broken("a written graph does not read back");
  if (!(*second.data == *first.data)) Broken("the graph read back differs");
  const Nrbf::WriteResult again = GameDataCodec::Encode(*second.data);
  if (!again.bytes || *again.bytes != *written.bytes) Broken("writing again gives other bytes");
  return 0;
}
