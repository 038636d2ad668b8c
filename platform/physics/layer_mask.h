#pragma once
// Layers: 32 numbered slots, some with built-in names ("Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5), the others named by the game. A mask has bit n set for
// layer n. Names set by the game belong to the live World.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  // Implicit both ways, like the engine's: masks and ints mix freely.
  constexpr LayerMask(int v) : value(v) {}          // NOLINT(google-explicit-constructor)
  constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

  // The mask of the named layers; unknown names are left out.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
  template <class... Names>
  requires(sizeof...(Names) > 0) static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names layer 3 or 6..31; the built-in names are fixed. Refused (with a log line) otherwise.
  static bool SetLayerName(int layer, std::string name);
};

// Content gives a mask as a number or as a list of layer names.
template <>
struct FieldCodec<LayerMask> {
  static void Read(LayerMask& out, const nlohmann::json& j, FieldContext&) {
    if (j.is_number_integer()) {
      out.value = static_cast<int>(j.get<long long>());
      return;
    }
    if (!j.is_array())
      throw FieldError("expected a layer mask (a number or a list of layer names)");
    int mask = 0;
    for (const auto& name : j) {
      if (!name.is_string()) throw FieldError("expected layer names");
      int layer = LayerMask::NameToLayer(name.get<std::string>());
      if (layer < 0) throw FieldError("unknown layer \"" + name.get<std::string>() + "\"");
      mask |= 1 << layer;
    }
    out.value = mask;
  }
  static void Write(const LayerMask& in, nlohmann::json& j, WriteContext&) { j = in.value; }
};
