#pragma once
// A map from message ids (or object addresses) to small values that keeps its memory from one
// message to the next: clearing is one counter step, so a reader or writer used again and again
// allocates nothing once it has seen its largest message. Small keys, such as the ids a
// serializer hands out one by one, index an array directly; others are hashed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Nrbf {

template <class Value>
class IdTable {
 public:
  void Clear() {
    m_hashedCount = 0;
    if (++m_generation != 0) return;
    // The stamp wrapped: old entries could look current again.
    for (Slot& slot : m_dense) slot.generation = 0;
    for (HashedSlot& slot : m_hashed) slot.slot.generation = 0;
    m_generation = 1;
  }

  // The value stored for `key`, or null.
  const Value* Find(std::uint64_t key) const {
    if (key < m_denseCount) {
      const Slot& slot = m_dense[key];
      return slot.generation == m_generation ? &slot.value : nullptr;
    }
    return key < kDenseKeys ? nullptr : FindHashed(key);
  }

  // Stores `value` for `key` unless the key is there already. Returns the stored value (valid
  // until the next Insert) and whether it is the one just given.
  std::pair<Value*, bool> Insert(std::uint64_t key, Value value) {
    if (key >= m_denseCount) return InsertSlowly(key, std::move(value));
    Slot& slot = m_dense[key];
    if (slot.generation == m_generation) return {&slot.value, false};
    slot = {m_generation, std::move(value)};
    return {&slot.value, true};
  }

 private:
  static constexpr std::uint64_t kDenseKeys = 1 << 16;

  struct Slot {
    std::uint32_t generation = 0;  // live when equal to the table's; 0 never is
    Value value{};
  };
  struct HashedSlot {
    std::uint64_t key = 0;
    Slot slot;
  };

  std::size_t Mask() const { return m_hashed.size() - 1; }
  // Fibonacci hashing: the top bits of the product spread keys that differ in any bit.
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
  }

  const Value* FindHashed(std::uint64_t key) const {
    if (m_hashed.empty()) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
      const HashedSlot& entry = m_hashed[i];
      if (entry.slot.generation != m_generation) return nullptr;
      if (entry.key == key) return &entry.slot.value;
    }
  }

  std::pair<Value*, bool> InsertSlowly(std::uint64_t key, Value value) {
    if (key < kDenseKeys) {
      m_dense.resize(std::max<std::size_t>(key + 1, m_dense.size() * 2));
      m_denseCount = m_dense.size();
      return Insert(key, std::move(value));
    }
    if ((m_hashedCount + 1) * 2 > m_hashed.size()) Grow();
    for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
      HashedSlot& entry = m_hashed[i];
      if (entry.slot.generation != m_generation) {
        entry = {key, {m_generation, std::move(value)}};
        ++m_hashedCount;
        return {&entry.slot.value, true};
      }
      if (entry.key == key) return {&entry.slot.value, false};
    }
  }

  void Grow() {
    std::vector<HashedSlot> old = std::move(m_hashed);
    std::size_t capacity = old.empty() ? 64 : old.size() * 2;
    m_hashed.assign(capacity, HashedSlot{});
    m_shift = 64;
    for (; capacity > 1; capacity >>= 1) --m_shift;
    m_hashedCount = 0;
    for (HashedSlot& entry : old)
      if (entry.slot.generation == m_generation)
        InsertSlowly(entry.key, std::move(entry.slot.value));
  }

  std::vector<Slot> m_dense;         // by key, for keys under kDenseKeys
  std::size_t m_denseCount = 0;      // m_dense.size(), kept to spare a division per look-up
  std::vector<HashedSlot> m_hashed;  // the other keys; a power of two in size, at most half full
  std::uint32_t m_generation = 1;
  int m_shift = 64;
  std::size_t m_hashedCount = 0;
};

}  // namespace Nrbf
