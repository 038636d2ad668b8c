#pragma once
// Generic base of a component that exists once and survives scene loads: found in the loaded
// scenes, or created on first use.
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace singleton_detail {
// The type's name as logs show it, namespaces included.
std::string FullTypeName(const std::type_info& type);
// Whether a T was destroyed in the live World; no World reads as not quitting.
bool IsQuitting(const std::type_info& type);
void SetQuitting(const std::type_info& type);
}  // namespace singleton_detail

template <class T>
class Singleton : public Behaviour {
 public:
  // The one T, or null once a T has been destroyed (with a warning).
  static T* Instance();

  // Kept per World, so a new World starts as a new run does: not quitting.
  static bool applicationIsQuitting() { return singleton_detail::IsQuitting(typeid(T)); }

  // A T that goes away means the run is ending: no new one may be made after it.
  void OnDestroy() override { singleton_detail::SetQuitting(typeid(T)); }

 private:
  static inline Ref<T> _instance;
  // Recursive: creating a T runs its Awake at once, and an Awake may ask for Instance again.
  static inline std::recursive_mutex _lock;
};

template <class T>
T* Singleton<T>::Instance() {
  const std::string name = singleton_detail::FullTypeName(typeid(T));
  if (applicationIsQuitting()) {
    Debug::LogWarning("[Singleton] Instance '" + name +
                      "' already destroyed on application quit. Won't create again - returning "
                      "null.");
    return nullptr;
  }
  std::lock_guard lock(_lock);
  if (!World::CurrentOrNull()) return nullptr;
  if (!_instance) {
    _instance = Ref<T>(FindObjectOfType<T>());
    if (FindObjectsOfType<T>().size() > 1) {
      Debug::LogError(
          "[Singleton] Something went really wrong  - there should never be more than 1 "
          "singleton! Reopenning the scene might fix it.");
      return _instance.get();
    }
    if (!_instance) {
      GameObject* singleton = GameObject::Create();
      _instance = Ref<T>(singleton->template AddComponent<T>());
      singleton->name = "~" + name;
      DontDestroyOnLoad(singleton);
      Debug::Log("[Singleton] An instance of " + name + " is needed in the scene, so '" +
                 singleton->DisplayName() + "' was created with DontDestroyOnLoad.");
    } else {
      Debug::Log("[Singleton] Using instance already created: " + _instance->gameObject().name);
    }
  }
  return _instance.get();
}
