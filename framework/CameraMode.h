#pragma once
// Whether a level plays with the outdoor or the indoor camera.
#include <utility>

#include "platform/core/field_codec.h"

// Which of the controller scene's two main cameras a level uses.
enum class CameraMode { OutDoor = 0, Indoor = 1 };

template <>
struct EnumNames<CameraMode> {
  static constexpr std::pair<CameraMode, const char*> values[] = {{CameraMode::OutDoor, "OutDoor"},
                                                                  {CameraMode::Indoor, "Indoor"}};
};
