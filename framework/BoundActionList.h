#pragma once
// A list of parameterless operations bound to objects: the game manager's init and tick lists.
// The same pair may stand in the list more than once. A run calls the entries the list held when
// it began, in order; entries whose object is gone are skipped.
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/ref.h"

class BoundActionList {
 public:
  template <class T>
  void Add(Object* owner, T* target, void (T::*method)()) {
    Mutable().push_back({Ref<Object>(owner), target, Key(method), &InvokeAs<T>});
  }
  template <class T>
  void Add(T* target, void (T::*method)()) {
    Add(static_cast<Object*>(target), target, method);
  }

  // Takes out the last entry equal to the pair; a pair not in the list changes nothing.
  template <class T>
  void Remove(T* target, void (T::*method)()) {
    RemoveLast(target, Key(method));
  }

  bool empty() const { return !m_entries || m_entries->empty(); }
  std::size_t size() const { return m_entries ? m_entries->size() : 0; }
  void Run() const;

 private:
  using MethodKey = std::array<char, 2 * sizeof(void*)>;
  struct Entry {
    Ref<Object> owner;
    void* target;
    MethodKey method;
    void (*invoke)(void* target, const MethodKey& method);
  };

  // Entries hold plain pointers rather than closures: no heap block per entry to chase.
  template <class T>
  static void InvokeAs(void* target, const MethodKey& key) {
    void (T::*method)();
    std::memcpy(&method, key.data(), sizeof(method));
    (static_cast<T*>(target)->*method)();
  }

  template <class M>
  static MethodKey Key(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey k{};
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }

  // Copy-on-write only while a run holds the current entries.
  std::vector<Entry>& Mutable();
  void RemoveLast(const void* target, const MethodKey& method);

  std::shared_ptr<std::vector<Entry>> m_entries;
};
