#pragma once
// The game-data records as one MS-NRBF message: the closed schema of the file, and the codec
// that writes records straight into a message and reads them straight out of one.
#include <memory>
#include <string>
#include <string_view>

#include "meta/GameData.h"
#include "platform/serialization/nrbf_graph.h"
#include "platform/serialization/nrbf_writer.h"

namespace GameDataCodec {

// Written into every file; any library name is accepted when reading.
inline constexpr std::string_view kLibraryName =
    "Quorvelle.Meta, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The eight record classes with their members in file order.
const Nrbf::Schema& Schema();

enum class DecodeStatus {
  Decoded,      // `data` holds the graph
  NotGameData,  // a valid message whose root is another record class
  Corrupt,      // refused; `error` says why
};

struct DecodeResult {
  DecodeStatus status = DecodeStatus::Corrupt;
  std::shared_ptr<GameData> data;
  std::string error;
};

// Keeps its working tables from one call to the next, so a round trip after the first allocates
// only what the decoded graph itself holds.
class Codec {
 public:
  Codec();
  ~Codec();
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;

  // Every record becomes its own object in the message, even one held in two places after a
  // read; strings are shared by pointer. Fails only for graphs the file cannot hold (an array
  // over the limit): `out` is then empty and error() says why. `out` keeps its memory.
  bool Encode(const GameData& data, std::string& out, std::string_view libraryName = kLibraryName);
  const std::string& error() const;

  // An object referenced from two places is read into both. A file as writers make it is read
  // straight into the records; any other goes through the full reader's tables.
  DecodeResult Decode(std::string_view bytes);
  // The same answer, always by way of the full reader's tables rather than straight into the
  // records: what Decode falls back on, kept apart so that the two can be compared.
  DecodeResult DecodeThroughTables(std::string_view bytes);

 private:
  struct Scratch;
  std::unique_ptr<Scratch> m_scratch;
};

// One-off forms of the above.
DecodeResult Decode(std::string_view bytes);
Nrbf::WriteResult Encode(const GameData& data, std::string_view libraryName = kLibraryName);

}  // namespace GameDataCodec
