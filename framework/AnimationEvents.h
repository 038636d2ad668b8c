#pragma once
// One named event list that an animation event can raise.
#include <string>

#include "platform/core/event.h"
#include "platform/core/field_codec.h"

namespace _Vantle {

// One row of an animation-event table: an event name and the list it raises.
struct AnimationEvents {
  std::string EventCallBack;
  Event<> OnEventCallBack;
};

}  // namespace _Vantle

// Rows come from content as {"EventCallBack": "Open", "OnEventCallBack": [wiring entries]}: the
// list is wired like a component's event.
template <>
struct FieldCodec<_Vantle::AnimationEvents> {
  static void Read(_Vantle::AnimationEvents& out, const nlohmann::json& j, FieldContext& ctx);
  static void Write(const _Vantle::AnimationEvents& in, nlohmann::json& j, WriteContext& ctx);
};
