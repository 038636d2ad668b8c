/*
 * Lists the conversation record's members under string names, the end event through event() and
 * the rest through field().
 */
#include "presentation/Dialogues.h"

#include "characters/HumanoidBehavior.h"
#include "platform/camera/virtual_camera.h"
#include "platform/ui/sprite.h"

namespace _Vantle {

// The strings match the member spellings exactly, FiledOfview included; a new member needs its own
// entry here to be described.
void Dialogues::DescribeRecord(RecordInfo<Dialogues>& r) {
  r.field("Human", &Dialogues::Human)
      .field("CharacterImage", &Dialogues::CharacterImage)
      .field("AtEndDefaultState", &Dialogues::AtEndDefaultState)
      .field("dialogue", &Dialogues::dialogue)
      .event("DialogueEndEvent", &Dialogues::DialogueEndEvent)
      .field("Focus", &Dialogues::Focus)
      .field("FiledOfview", &Dialogues::FiledOfview)
      .field("BlendModeStart", &Dialogues::BlendModeStart)
      .field("BlendModeEnd", &Dialogues::BlendModeEnd);
}

}  // namespace _Vantle
