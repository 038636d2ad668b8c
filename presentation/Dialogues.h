#pragma once
// One conversation: the speaker, the lines in order, the focus camera and the blends there and
// back.
#include <vector>

#include "platform/camera/blend_definition.h"
#include "platform/core/event.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "presentation/Dialogue.h"

class Sprite;
class VirtualCamera;

namespace _Vantle {

class HumanoidBehavior;

struct Dialogues {
  // Required: its CharacterName is shown.
  Ref<HumanoidBehavior> Human;
  // None hides the portrait.
  Ref<Sprite> CharacterImage;
  bool AtEndDefaultState = true;
  std::vector<Dialogue> dialogue;
  Event<> DialogueEndEvent;
  // Required.
  Ref<VirtualCamera> Focus;
  float FiledOfview = 22.f;
  CameraBlendDefinition BlendModeStart;
  CameraBlendDefinition BlendModeEnd;

  static void DescribeRecord(RecordInfo<Dialogues>& r);
};

}  // namespace _Vantle
