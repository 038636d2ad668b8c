#pragma once
// Record and type codes of the MS-NRBF format, shared by the reader and the writer.
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/serialization/nrbf_graph.h"

namespace Nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
};

enum class BinaryType : std::uint8_t { Primitive = 0, String = 1, Class = 4 };
enum class PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8 };
inline constexpr std::uint8_t kSingleArray = 0;  // BinaryArrayType Single

// How a class record types a member of each kind.
constexpr BinaryType BinaryTypeOf(MemberKind kind) {
  switch (kind) {
    case MemberKind::Int32:
    case MemberKind::Boolean:
      return BinaryType::Primitive;
    case MemberKind::String:
      return BinaryType::String;
    case MemberKind::Object:
    case MemberKind::Array:
      break;
  }
  return BinaryType::Class;
}

// The primitive type of an Int32 or Boolean member.
constexpr PrimitiveType PrimitiveTypeOf(MemberKind kind) {
  return kind == MemberKind::Boolean ? PrimitiveType::Boolean : PrimitiveType::Int32;
}

inline constexpr std::int32_t kRootId = 1;
inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

// A 7-bit-encoded length takes at most this many bytes for a 31-bit value.
inline constexpr int kMaxLengthPrefixBytes = 5;

// Integers are little-endian in the format.
inline void StoreInt32(char* at, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &bits, sizeof bits);
  } else {
    for (int i = 0; i < 4; ++i, bits >>= 8) at[i] = static_cast<char>(bits & 0xff);
  }
}

inline std::int32_t LoadInt32(const char* at) {
  std::uint32_t bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, at, sizeof bits);
  } else {
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t{static_cast<std::uint8_t>(at[i])} << (8 * i);
  }
  return static_cast<std::int32_t>(bits);
}

}  // namespace Nrbf
