#pragma once
// A hash of a playing world's state, so two runs can be told to have played the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/log.h"

class World;

class StateHash {
 public:
  // Log lines written from now on are part of the hash. The log keeps printing.
  StateHash();

  // The hash of `world` as it is now: every object's transform (local pose) and active flag, by
  // scene, path and order; every preference and save-package value; and every log line so far,
  // with the data folder written as "<data>" so runs on different folders compare.
  // The preference store cannot list its keys, so it is saved first and read back from its file
  // (a save writes only when something changed).
  std::uint64_t Of(World& world);

 private:
  LogCapture m_log;
  std::uint64_t m_logHash;
  std::size_t m_logSeen = 0;
};

// Sixteen hex digits.
std::string FormatStateHash(std::uint64_t hash);
