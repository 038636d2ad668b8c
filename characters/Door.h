#pragma once
// A door's animator told which way the door opens.
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Animator;

enum class DoorOpenType { IN = 0, OUT = 1 };

template <>
struct EnumNames<DoorOpenType> {
  static constexpr std::pair<DoorOpenType, const char*> values[] = {{DoorOpenType::IN, "IN"},
                                                                    {DoorOpenType::OUT, "OUT"}};
};

class Door : public Behaviour {
 public:
  DoorOpenType openType = DoorOpenType::IN;
  Ref<Animator> animator;  // on the object or its parents, taken at start

  void Start() override;
  // The animator integer "TypeOpen" := openType.
  void SetType();

  static void Describe(TypeInfo<Door>& t);
};
