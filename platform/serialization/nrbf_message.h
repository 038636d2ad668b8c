#pragma once
// One checked MS-NRBF message as the reader keeps it: flat tables that refer to each other by
// index, with strings pointing into the bytes read. A decoder builds its own records straight
// from these tables; nothing here owns any text.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Nrbf {

// One member value of an object. The tables are filled in place: their records have
// constructors so that a new entry is written where it lives rather than copied there.
struct Cell {
  enum class Kind : std::uint8_t { Null, Int32, Boolean, String, Object, Array };
  Cell() = default;
  Cell(Kind kind, std::int32_t number, std::size_t index)
      : kind(kind), number(number), index(index) {}
  Kind kind = Kind::Null;
  std::int32_t number = 0;  // Int32; Boolean as 0 or 1
  std::size_t index = 0;    // String: into strings; Object: into objects; Array: into arrays
};

// Array slots in file order: a run of `nulls` empty slots, or (nulls == 0) one object.
struct SlotEntry {
  SlotEntry() = default;
  SlotEntry(std::int32_t nulls, std::size_t object) : nulls(nulls), object(object) {}
  std::int32_t nulls = 0;
  std::size_t object = 0;  // into objects
};

struct ObjectEntry {
  ObjectEntry(std::size_t classIndex, std::size_t firstCell, std::size_t cellCount)
      : classIndex(classIndex), firstCell(firstCell), cellCount(cellCount) {}
  std::size_t classIndex = 0;  // into Schema::classes
  std::size_t firstCell = 0;   // its members, in class order, start here
  std::size_t cellCount = 0;
};

struct ArrayEntry {
  ArrayEntry(std::size_t elementClass, std::int32_t length, std::size_t firstSlot,
             std::size_t slotCount)
      : elementClass(elementClass), length(length), firstSlot(firstSlot), slotCount(slotCount) {}
  std::size_t elementClass = 0;
  std::int32_t length = 0;
  std::size_t firstSlot = 0;  // adjacent null runs are merged
  std::size_t slotCount = 0;
};

struct Message {
  std::size_t root = 0;  // into objects
  std::vector<ObjectEntry> objects;
  std::vector<ArrayEntry> arrays;
  std::vector<Cell> cells;
  std::vector<SlotEntry> slots;
  std::vector<std::string_view> strings;  // one per string id, into the bytes read

  std::span<const Cell> Members(const ObjectEntry& object) const {
    return std::span<const Cell>(cells).subspan(object.firstCell, object.cellCount);
  }
  std::span<const SlotEntry> Slots(const ArrayEntry& array) const {
    return std::span<const SlotEntry>(slots).subspan(array.firstSlot, array.slotCount);
  }
};

}  // namespace Nrbf
