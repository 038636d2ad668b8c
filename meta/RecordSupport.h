#pragma once
// What the game-data records have in common.
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A string of a record, shared by identity as the file shares it: copying the pointer keeps one
// string object (written once, referenced after); making a new one adds a string to the file.
// A null pointer is an empty member, a real state of the file.
using RecordString = std::shared_ptr<const std::string>;

inline RecordString ShareString(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

// Records are held by value; an empty optional is an empty member or slot. An array member of
// records: nullopt is an empty member, a nullopt element an empty slot.
template <class T>
using RecordArray = std::optional<std::vector<std::optional<T>>>;

// Arrays longer than this cannot be saved, so constructors never make them.
inline constexpr int kMaxRecordSlots = 65536;

// Picks the constructor that leaves every member empty, for filling in from a file.
struct BlankRecord {
  explicit BlankRecord() = default;
};

// Equal when both are empty or both hold the same text, shared or not.
inline bool SameText(const RecordString& a, const RecordString& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

// Clamps a slot count given to a record constructor; logs a count out of range.
int CheckedSlotCount(int size, const char* record);
