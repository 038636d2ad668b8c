#pragma once
// Behaviour: the component the engine calls at each step of the frame, and its hooks.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"

class Collider;
struct Collision;

// A component the engine calls. Every hook is optional.
class Behaviour : public Component {
 public:
  bool enabled() const { return m_enabled; }
  void enabled(bool value);
  bool isActiveAndEnabled() const { return m_activeEnabled; }

  // Once, the first time the object is active: in the creation pass, or when first shown.
  virtual void Awake() {}
  // Right after Awake, and each time the behaviour becomes enabled on an active object.
  virtual void OnEnable() {}
  // Once, at step 2 of the frame after it was first enabled, before its first Update.
  virtual void Start() {}
  // Once per frame at step 5, after Start.
  virtual void Update() {}
  // Once per fixed step at step 3 (0.02 s of game time each), before the physics step.
  virtual void FixedUpdate() {}
  // Once per frame at step 9, after the animators.
  virtual void LateUpdate() {}
  // When it is disabled, its object hidden, or it is destroyed; only where OnEnable ran.
  virtual void OnDisable() {}
  // When it or its object is destroyed, or its scene unloaded; only where Awake ran.
  virtual void OnDestroy() {}
  // In the physics step (step 3) when a trigger pair starts touching.
  virtual void OnTriggerEnter(Collider&) {}
  // In each physics step while a trigger pair keeps touching.
  virtual void OnTriggerStay(Collider&) {}
  // In the physics step when a trigger pair stops touching.
  virtual void OnTriggerExit(Collider&) {}
  // In the physics step when two solid colliders start touching.
  virtual void OnCollisionEnter(Collision&) {}
  // In the physics step when two solid colliders stop touching.
  virtual void OnCollisionExit(Collision&) {}
  // At step 4, on the behaviours of the collider the pointer pressed (input/collider_pointer.h).
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  // At step 8, after its animator advanced, in place of the animator moving the transform.
  virtual void OnAnimatorMove() {}
  // Whether OnAnimatorMove is overridden: the animator then leaves the transform to it.
  virtual bool HandlesAnimatorMove() const { return false; }
  // When the application gains or loses focus (AppInfo::SetFocus), at once.
  virtual void OnApplicationFocus(bool) {}
  // When the application is paused or resumed with a focus change, at once.
  virtual void OnApplicationPause(bool) {}

  // Routines are owned by this behaviour; refused (with a log line) on an inactive object.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();

  // Delayed calls of a registered parameterless method, by name, on game time.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

 private:
  friend class World;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_activeEnabled = false;  // OnEnable ran and no OnDisable since
  bool m_started = false;
  bool m_startQueued = false;
};

// Data assets: shared designer data loaded from content, registered like components.
class ScriptableObject : public Object {
 public:
  std::string name;
  std::string DisplayName() const override { return name; }
};
