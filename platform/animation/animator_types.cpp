/*
 * Hashes names with a table-driven CRC-32 and answers a state snapshot's name and tag queries by
 * comparing hashes, not text.
 */
#include "platform/animation/animator_types.h"

#include <array>
#include <cstdint>

#include "platform/content/content_enums.h"

REGISTER_ENUM_NAMES(HumanBodyBones);
REGISTER_ENUM_NAMES(AnimatorControllerParameterType);
REGISTER_ENUM_NAMES(AnimatorConditionMode);

namespace {
// Entry i is byte i pushed through eight shifts of the reflected polynomial, so hashing costs one
// lookup per character.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();
}  // namespace

int AnimatorNameHash(std::string_view name) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : name) crc = kCrcTable[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
  return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// A zero shortNameHash means the snapshot holds no state; without that test an empty name, which
// hashes to 0, would match a default snapshot.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = AnimatorNameHash(name);
  return shortNameHash != 0 && (hash == shortNameHash || hash == fullPathHash);
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
  return shortNameHash != 0 && AnimatorNameHash(tag) == tagHash;
}

const char* HumanBoneName(HumanBodyBones bone) {
  for (const auto& [value, name] : EnumNames<HumanBodyBones>::values)
    if (value == bone) return name;
  return nullptr;
}
