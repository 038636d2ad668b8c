/*
 * Hands a stored conversation to the DialogueManager on request. Start must have run first where
 * the speaker is to be the player, because it writes that speaker into the same record
 * TriggerDialogue later passes on. The record is kept here, so each trigger passes the same one
 * again.
 */
#include "presentation/DialogueTrigger.h"

#include <string_view>

#include "characters/HumanoidBehavior.h"
#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core.h"
#include "presentation/DialogueManager.h"

namespace _Vantle {

namespace {
constexpr std::string_view kComponent = "DialogueTrigger";
}

void DialogueTrigger::Start() {
  // A speaker already set is kept even with isPlayer on. A failed lookup leaves Human empty, is
  // logged with the first missing link and is not tried again.
  if (isPlayer && !dialogues.Human) {
    GameManager* gm = GameManager::Instance();
    Animator* player = gm ? gm->Player.get() : nullptr;
    if (HumanoidBehavior* speaker = player ? player->GetComponent<HumanoidBehavior>() : nullptr)
      dialogues.Human = Ref<HumanoidBehavior>(speaker);
    else
      LogSetUpError(kComponent, "Start",
                    std::string(!gm       ? "no GameManager"
                                : !player ? "the GameManager's Player is not set"
                                          : "the player has no HumanoidBehavior") +
                        " to speak on " + gameObject().name);
  }
  // Runs whether or not a speaker was found; a missing camera is skipped without a log line.
  if (VirtualCamera* camera = dialogues.Focus.get()) camera->gameObject().SetActive(false);
}

void DialogueTrigger::TriggerDialogue() {
  DialogueManager* manager = DialogueManager::Instance();
  if (!manager) {
    LogSetUpError(kComponent, "TriggerDialogue",
                  "no DialogueManager; the conversation on " + gameObject().name + " is not shown");
    return;
  }
  manager->StartDialogue(dialogues);
}

void DialogueTrigger::Describe(TypeInfo<DialogueTrigger>& t) {
  t.field("isPlayer", &DialogueTrigger::isPlayer)
      .field("dialogues", &DialogueTrigger::dialogues)
      .method<void()>("TriggerDialogue", &DialogueTrigger::TriggerDialogue);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::DialogueTrigger, DialogueTrigger);
