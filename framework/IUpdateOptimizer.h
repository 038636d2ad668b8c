#pragma once
// Components ticked by the game manager rather than by their own update.
class Component;

// A component ticked through the game manager's tick list instead of its own per-frame call.
class IUpdateOptimizer {
 public:
  virtual ~IUpdateOptimizer() = default;
  virtual void AddUpdate() = 0;
  virtual void RemoveUpdate() = 0;
  virtual void TickUpdate() = 0;

 protected:
  // The shared body of AddUpdate and RemoveUpdate: the entry (this object, its TickUpdate) on the
  // tick list of the game manager reached through Instance. Without a game manager, joining is
  // a set-up error (logged) and leaving does nothing.
  void JoinTickList(Component& self);
  void LeaveTickList(Component& self);
};
