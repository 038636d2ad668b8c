#pragma once
// Base of everything the engine owns or shares: game objects, components and data assets.
#include <memory>
#include <stdexcept>
#include <string>

// Shared flag read by every Ref<T> to the object; it outlives the object itself.
struct Liveness {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return m_life->alive; }
  const std::shared_ptr<Liveness>& LifeToken() const { return m_life; }
  int GetInstanceID() const { return m_instanceId; }

  // The object's name as shown in logs.
  virtual std::string DisplayName() const { return {}; }

 protected:
  friend class World;
  void MarkDead() { m_life->alive = false; }

 private:
  std::shared_ptr<Liveness> m_life;
  int m_instanceId;
};

// Thrown when code dereferences a dead or empty Ref; the engine catches it like any exception
// escaping a hook, logs it and goes on with the frame.
class NullReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Demangled C++ type name of an object, for log lines.
std::string TypeNameOf(const Object& o);
