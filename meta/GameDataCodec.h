#pragma once
// The game-data records as one MS-NRBF message: the closed schema of the file and the mapping
// between GameData and the neutral graph.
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

DecodeResult Decode(std::string_view bytes);

// Each record object becomes its own object in the file, whoever else points at it; strings are
// shared by pointer. Fails only for graphs the file cannot hold (an array over the limit).
Nrbf::WriteResult Encode(const GameData& data, std::string_view libraryName = kLibraryName);

}  // namespace GameDataCodec
