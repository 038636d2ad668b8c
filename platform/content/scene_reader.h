#pragma once
// Instantiates one scene file's objects inside the scene being built. All objects and
// components of the file exist before any field or event entry is read, so "#id" references
// reach objects later in the file as well as earlier ones.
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
  };

  void CreateObject(const nlohmann::json& entry, std::size_t index);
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
};
