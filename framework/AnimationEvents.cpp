#include "framework/AnimationEvents.h"

#include "platform/content/scene_wiring.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace {

// Wiring works on a component's registered events; a row's list is handed over as the one event
// of a throwaway descriptor, with a stand-in component that is never looked at.
class RowHost final : public Component {};

}  // namespace

void FieldCodec<_Vantle::AnimationEvents>::Read(_Vantle::AnimationEvents& out,
                                                const nlohmann::json& j, FieldContext& ctx) {
  if (!j.is_object()) throw FieldError("expected an object");
  for (const auto& [key, value] : j.items()) {
    if (key == "EventCallBack") {
      try {
        FieldCodec<std::string>::Read(out.EventCallBack, value, ctx);
      } catch (const FieldError& e) {
        throw FieldError(key + ": " + e.what());
      }
    } else if (key == "OnEventCallBack") {
      TypeDescriptor row;
      row.name = "AnimationEvents";
      Event<>* list = &out.OnEventCallBack;
      row.events.push_back({key, [list](Object&) -> EventBase& { return *list; }});
      RowHost host;
      WireEvents(host, row, nlohmann::json{{key, value}}, ctx,
                 "AnimationEvents \"" + out.EventCallBack + "\": ");
    } else {
      throw FieldError("unknown field \"" + key + "\"");
    }
  }
}

void FieldCodec<_Vantle::AnimationEvents>::Write(const _Vantle::AnimationEvents& in,
                                                 nlohmann::json& j, WriteContext& ctx) {
  j = {{"EventCallBack", in.EventCallBack},
       {"OnEventCallBack", WriteEventEntries(in.OnEventCallBack, ctx)}};
}
