// Instantiate: the original's subtree is written as scene entries and read back as a copy.
#include <map>

#include "platform/content/object_writer.h"
#include "platform/content/scene_reader.h"
#include "platform/content/scene_wiring.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

// Objects of the subtree get ids local to the copy; objects and assets outside it are named by
// tokens the reader is told about, so their references stay as they are.
class CopyNames : public WriteContext {
 public:
  explicit CopyNames(const std::vector<const GameObject*>& inside) {
    for (const GameObject* go : inside)
      m_inside.emplace(go, "copy-" + std::to_string(m_inside.size()));
  }
  std::string ObjectId(const GameObject& go) override {
    if (auto it = m_inside.find(&go); it != m_inside.end()) return it->second;
    return m_outside.emplace(&go, "outside-" + std::to_string(m_outside.size())).first->second;
  }
  nlohmann::json WriteEvent(const EventBase& event) override {
    return WriteEventEntries(event, *this);
  }
  std::string AssetName(const Object& asset) override {
    return m_assets.emplace(&asset, "asset-" + std::to_string(m_assets.size())).first->second;
  }
  void Introduce(SceneReader& reader) const {
    for (const auto& [go, id] : m_outside) reader.Know(id, const_cast<GameObject&>(*go));
    for (const auto& [asset, name] : m_assets) reader.KnowAsset(name, const_cast<Object&>(*asset));
  }

 private:
  std::map<const GameObject*, std::string> m_inside;
  std::map<const GameObject*, std::string> m_outside;
  std::map<const Object*, std::string> m_assets;
};

}  // namespace

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  World* world = World::CurrentOrNull();
  if (!world || !original.IsAlive()) {
    Log::Error("Instantiate: the original object is destroyed");
    return nullptr;
  }
  if (parent && !parent->IsAlive()) {
    Log::Error("Instantiate \"" + original.name + "\": the parent is destroyed");
    return nullptr;
  }
  const std::string label = "Instantiate \"" + original.name + "\"";
  const std::vector<const GameObject*> subtree = SubtreeOf(original);
  CopyNames names(subtree);
  std::vector<std::string> errors;
  const nlohmann::json entries = WriteObjectEntries(subtree, names, errors);
  for (const std::string& error : errors)
    Log::Error(label + ": " + error + "; not copied, the copy keeps its default");

  // Built under a hidden holder, so no hook runs before every field and wiring entry is set.
  GameObject* holder = Create("Instantiate", parent);
  holder->SetActive(false);
  SceneReader reader(*world, {});
  names.Introduce(reader);
  std::vector<GameObject*> made = reader.ReadCopy(entries, holder->transform(), label);
  GameObject* copy = made.empty() ? nullptr : made.front();
  if (copy) copy->transform().SetParent(parent, false);
  world->Destroy(holder);
  return copy;
}

Component* GameObject::Instantiate(const Component& original, Transform* parent) {
  if (!original.IsAlive()) {
    Log::Error("Instantiate: the original component is destroyed");
    return nullptr;
  }
  const GameObject& source = original.gameObject();
  // The copy's components are made in the original's order, of the same types.
  int ordinal = 0;
  for (const auto& c : source.components()) {
    const Component& each = *c;
    if (&each == &original) break;
    if (each.IsAlive() && typeid(each) == typeid(original)) ++ordinal;
  }
  GameObject* copy = Instantiate(source, parent);
  if (!copy) return nullptr;
  for (const auto& c : copy->components()) {
    Component& each = *c;
    if (each.IsAlive() && typeid(each) == typeid(original) && ordinal-- == 0) return &each;
  }
  Log::Error("Instantiate \"" + source.name + "\": the copy has no " + TypeNameOf(original));
  return nullptr;
}
