#pragma once
// Ref<T>: the one way to hold an object or component you do not own. It reads null as soon as
// the target is destroyed, its scene is unloaded or its World is gone.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/object.h"

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_ptr(target) {
    if (target) m_life = static_cast<const Object*>(target)->LifeToken();
    assert((!target || m_life) && "every object carries a life token");
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return m_life && m_life->alive ? m_ptr : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  // Dead references compare equal to null and to each other, like the engine's object equality.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

  // Hints the cache ahead of a loop over many references.
  void Prefetch() const {
    __builtin_prefetch(m_life.get());
    __builtin_prefetch(m_ptr);
  }

  // The target even when dead, for identity only (never dereference it).
  const void* Identity() const { return m_ptr; }

 private:
  T* Checked() const {
    T* p = get();
    if (!p) throw NullReferenceError("The object of type has been destroyed or was never set");
    return p;
  }

  T* m_ptr = nullptr;
  std::shared_ptr<Liveness> m_life;
};
