#pragma once
// Designer tool: gives every rendered mesh under its object a mesh collider where none is, or
// removes every collider there; either way it then removes itself.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class GenerateColliders : public Behaviour {
 public:
  // Returns how many colliders it added.
  int GanerateColliders();
  // Returns how many colliders it removed.
  int RemoveColliders();

  static void Describe(TypeInfo<GenerateColliders>& t);
};
