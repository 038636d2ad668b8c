#pragma once
// Holds one conversation in the scene and starts it when a scene event asks.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "presentation/Dialogues.h"

namespace _Vantle {

class DialogueTrigger : public Behaviour {
 public:
  // True: without a speaker of its own, the player speaks.
  bool isPlayer = false;
  Dialogues dialogues;

  // Takes the player as the speaker where asked, and rests the focus camera until the
  // conversation starts.
  void Start() override;
  void TriggerDialogue();

  static void Describe(TypeInfo<DialogueTrigger>& t);
};

}  // namespace _Vantle
