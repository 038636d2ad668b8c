#pragma once
// Stand-in for the character template's zip-line action: the handler hand-over.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

// The character template's zip-line action. The ride itself belongs to the template; the game
// only hands it the object that handles the line. Each hand-over is recorded.
class ZipLineAction : public Behaviour {
 public:
  Ref<GameObject> handler;

  // Null is accepted: it clears the handler.
  void SetHandler(GameObject* handlerObject);
  // Game times of the SetHandler calls, in order.
  const std::vector<double>& handovers() const { return m_handovers; }

  static void Describe(TypeInfo<ZipLineAction>& t);

 private:
  std::vector<double> m_handovers;
};
