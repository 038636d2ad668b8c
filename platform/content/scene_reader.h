#pragma once
// Instantiates one scene file's objects inside the scene being built. All objects and
// components of the file exist before any field or event entry is read, so "#id" references
// reach objects later in the file as well as earlier ones.
//
// Templates: a file may list object subtrees under "templates" next to "objects". They are kept
// under one hidden holder object of the scene, so they are never active and get no hooks; fields
// reach them by "#id" like any object, and Instantiate copies them.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

class SceneReader : public FieldContext {
 public:
  // `file` is the scene's path inside the content folder, for error lines.
  SceneReader(World& world, std::filesystem::path file);
  void Build(const nlohmann::json& document);
  // Reads object entries (the "objects" form) as a copy: objects without a parent are created
  // under `holder`, ids stay local to the copy (they are not recorded for autoplay), and
  // `label` starts error lines. Returns the objects made, in entry order.
  std::vector<GameObject*> ReadCopy(const nlohmann::json& entries, Transform& holder,
                                    std::string label);
  // Names an object or asset outside the entries being read, for references out of a copy.
  void Know(std::string id, GameObject& go) { m_known.emplace(std::move(id), &go); }
  void KnowAsset(std::string name, Object& asset) {
    m_knownAssets.emplace(std::move(name), &asset);
  }

  // FieldContext
  GameObject* ResolveObject(std::string_view id) override;
  Object* ResolveAsset(std::string_view path) override;
  void Error(const std::string& message) override;
  void WireEvent(EventBase& event, const nlohmann::json& entries,
                 const std::string& label) override;

 private:
  struct PlacedComponent {
    const nlohmann::json* source;
    Component* component;
    const TypeDescriptor* type;
    std::string prefix;  // "<file>: object "A" (#a), component Level, "
  };
  struct PlacedObject {
    const nlohmann::json* source;
    GameObject* go;
    std::string prefix;  // "<file>: object "A" (#a), "
    std::vector<PlacedComponent> components;
    bool isTemplate = false;
  };

  void CreateObjects(const nlohmann::json& list, const char* key, Transform* holder);
  void CreateObject(const nlohmann::json& entry, const std::string& at, Transform* holder);
  void ReadPlaced();
  void ReadObject(PlacedObject& placed);
  void SetParent(PlacedObject& placed, const nlohmann::json& value);
  void AddComponents(PlacedObject& placed, const nlohmann::json& list);
  void AddComponent(PlacedObject& placed, const nlohmann::json& entry, std::size_t index);
  template <class T>
  bool ReadValue(const PlacedObject& placed, const char* key, T& out);

  World& m_world;
  std::filesystem::path m_file;
  std::string m_fileLabel;  // "content/scenes/A.json"
  std::string m_prefix;     // where an Error() from a field reader belongs
  std::vector<PlacedObject> m_objects;
  std::unordered_map<std::string, GameObject*> m_byId;
  std::unordered_map<std::string, GameObject*> m_known;
  std::unordered_map<std::string, Object*> m_knownAssets;
  bool m_recordIds = true;
};

// The hidden object that holds a scene file's templates.
class TemplateHolder final : public Component {};
