#pragma once

// The physics-step twin of IUpdateOptimizer, meant for the game manager's fixed tick list.
class IFixedUpdateOptimizer {
 public:
  virtual ~IFixedUpdateOptimizer() = default;
  virtual void AddFixedUpdate() = 0;
  virtual void RemoveFixedUpdate() = 0;
  virtual void FixedTickUpdate() = 0;
};
