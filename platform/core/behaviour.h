#pragma once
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

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnCollisionExit(Collision&) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnAnimatorMove() {}
  // Whether OnAnimatorMove is overridden: the animator then leaves the transform to it.
  virtual bool HandlesAnimatorMove() const { return false; }
  virtual void OnApplicationFocus(bool) {}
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
