// Reads arbitrary bytes as a game-data file. Whatever is accepted must write, read back to an
// equal graph, and write again to the same bytes. One codec serves every input, as in the game,
// and must answer as a new one would, and as the full reader's tables do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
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
  static GameDataCodec::Codec codec;
  static std::string written;
  static std::string again;

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const GameDataCodec::DecodeResult first = codec.Decode(bytes);
  const GameDataCodec::DecodeResult fresh = GameDataCodec::Decode(bytes);
  if (first.status != fresh.status || first.error != fresh.error)
    Broken("a kept codec answers otherwise than a new one");
  const GameDataCodec::DecodeResult tables = codec.DecodeThroughTables(bytes);
  if (first.status != tables.status || first.error != tables.error)
    Broken("reading straight into the records answers otherwise than the tables");
  if (tables.data && (!first.data || !(*first.data == *tables.data)))
    Broken("reading straight into the records gives another graph than the tables");
  if (first.status != GameDataCodec::DecodeStatus::Decoded) return 0;
  if (!first.data || !fresh.data) Broken("decoded without a graph");
  if (!(*first.data == *fresh.data)) Broken("a kept codec reads another graph");

  if (!codec.Encode(*first.data, written)) Broken("an accepted graph does not write");
  const GameDataCodec::DecodeResult second = codec.Decode(written);
  if (second.status != GameDataCodec::DecodeStatus::Decoded || !second.data)
    Broken("a written graph does not read back");
  if (!(*second.data == *first.data)) Broken("the graph read back differs");
  if (!codec.Encode(*second.data, again) || again != written)
    Broken("writing again gives other bytes");
  return 0;
}
