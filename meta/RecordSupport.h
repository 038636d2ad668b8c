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

// An array member of records: nullopt is an empty member, a null pointer an empty slot.
template <class T>
using RecordArray = std::optional<std::vector<std::shared_ptr<T>>>;

// Arrays longer than this cannot be saved, so constructors never make them.
inline constexpr int kMaxRecordSlots = 65536;

// Picks the constructor that leaves every member empty, for filling in from a file.
struct BlankRecord {
  explicit BlankRecord() = default;
};

// Deep comparison: equal when both are empty or both hold equal records.
template <class T>
bool SameRecord(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

template <class T>
bool SameRecords(const RecordArray<T>& a, const RecordArray<T>& b) {
  if (!a || !b) return !a && !b;
  if (a->size() != b->size()) return false;
  for (std::size_t i = 0; i < a->size(); ++i)
    if (!SameRecord((*a)[i], (*b)[i])) return false;
  return true;
}

// Clamps a slot count given to a record constructor; logs a count out of range.
int CheckedSlotCount(int size, const char* record);
