/*
 * Translates between layer numbers, their names and bit masks. LayerToName looks at the fixed
 * names first and then at the table the World holds; NameToLayer searches through it, and both
 * GetMask forms build on that. SetLayerName alone writes the table.
 */
#include "platform/physics/layer_mask.h"

#include <array>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

constexpr int kLayerCount = 32;

// An empty result also tells SetLayerName that the layer is free to be named.
std::string_view BuiltInName(int layer) {
  switch (layer) {
    case 0:
      return "Default";
    case 1:
      return "TransparentFX";
    case 2:
      return "Ignore Raycast";
    case 4:
      return "Water";
    case 5:
      return "UI";
    default:
      return {};
  }
}

// The names the game gave, kept with the World so that one test's names do not leak into the next.
class LayerNames : public WorldServiceOf<LayerNames> {
 public:
  explicit LayerNames(World&) {}
  std::array<std::string, kLayerCount> names;
};

// The index is unchecked, so callers must pass 0 to 31.
const std::string* GameName(int layer) {
  LayerNames* table = LayerNames::Existing();
  return table ? &table->names[static_cast<std::size_t>(layer)] : nullptr;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // The names Water and UI give 1 << 4 | 1 << 5 = 48. An unknown name is -1, which must not
    // reach the shift.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (const std::string& name : names) {
    int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers read back as empty, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (LayerToName(layer) == name) return layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  std::string_view builtIn = BuiltInName(layer);
  if (!builtIn.empty()) return std::string(builtIn);
  const std::string* name = GameName(layer);
  return name ? *name : std::string();
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount || !BuiltInName(layer).empty()) {
    Log::Error("Layer " + std::to_string(layer) + " cannot be named \"" + name + "\"");
    return false;
  }
  LayerNames* table = LayerNames::Current();
  if (!table) {
    Log::Error("Layer names need a live World");
    return false;
  }
  table->names[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}
