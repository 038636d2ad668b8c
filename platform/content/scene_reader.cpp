/*
 * Builds live objects from a scene document in separate passes over a shared list of placed
 * objects. CreateObjects first makes an empty object per entry and registers its id; ReadPlaced
 * then applies object keys and parents, adds components, reads fields, wires events and finally
 * deactivates. Build and ReadCopy share this path and differ in where parentless objects go and
 * whether ids are recorded. Errors in the content are reported with a prefix naming the place, and
 * reading goes on with the next value.
 */
#include "platform/content/scene_reader.h"

#include <algorithm>

#include "platform/content/asset_cache.h"
#include "platform/content/content_errors.h"
#include "platform/content/content_json.h"
#include "platform/content/object_ids.h"
#include "platform/content/scene_wiring.h"
#include "platform/core/field_codec_math.h"
#include "platform/core/registry.h"

namespace {

std::string ObjectLabel(const std::string& name, const std::string& id) {
  std::string label = "object \"" + name + "\"";
  if (!id.empty()) label += " (#" + id + ")";
  return label;
}

// "#id" or a bare id.
std::string_view StripHash(std::string_view id) {
  return id.starts_with('#') ? id.substr(1) : id;
}

}  // namespace

// The label is made from m_file, not from the parameter, which has been moved from by then. This
// relies on m_file being declared before m_fileLabel.
SceneReader::SceneReader(World& world, std::filesystem::path file)
    : m_world(world), m_file(std::move(file)), m_fileLabel(ContentDisplayPath(m_file)) {}

// Ids of the entries being read win over names given through Know, so a copy refers to its own
// objects before outside ones. A known object that has died resolves to null, like an unknown id.
GameObject* SceneReader::ResolveObject(std::string_view id) {
  if (auto it = m_byId.find(std::string(id)); it != m_byId.end()) return it->second;
  auto known = m_known.find(std::string(id));
  return known == m_known.end() || !known->second->IsAlive() ? nullptr : known->second;
}

// Assets given through KnowAsset come first, and other paths go to the world's asset cache. A dead
// known asset throws instead of falling through, because its name need not be a path the cache
// could load.
Object* SceneReader::ResolveAsset(std::string_view path) {
  if (auto it = m_knownAssets.find(std::string(path)); it != m_knownAssets.end()) {
    if (!it->second->IsAlive()) throw FieldError("the asset it held is gone");
    return it->second;
  }
  return &m_world.Service<AssetCache>().Resolve(path);
}

// m_prefix must already name the object or component being read, as this call carries no place of
// its own.
void SceneReader::Error(const std::string& message) {
  ReportContentError(m_prefix + message);
}

void SceneReader::WireEvent(EventBase& event, const nlohmann::json& entries,
                            const std::string& label) {
  WireEventList(event, entries, *this, m_prefix + label);
}

void SceneReader::Build(const nlohmann::json& document) {
  const std::string filePrefix = m_fileLabel + ": ";
  if (!document.is_object()) {
    ReportContentError(filePrefix + "expected an object with \"objects\"");
    return;
  }
  ReportUnknownKeys(document, {"objects", "templates"}, filePrefix);
  if (auto templates = document.find("templates"); templates != document.end()) {
    GameObject* holder = GameObject::Create("Templates", nullptr);
    // Deactivated before its children are created, so no template is active even for a moment.
    holder->SetActive(false);
    holder->AddComponent<TemplateHolder>();
    CreateObjects(*templates, "templates", &holder->transform());
  }
  if (auto objects = document.find("objects"); objects != document.end())
    CreateObjects(*objects, "objects", nullptr);
  // Runs once for both lists, after all objects exist, so an object's field can name a template
  // and the other way round.
  ReadPlaced();
}

// The placed objects point into `entries`, which must stay alive until this returns. Entries that
// are not JSON objects make nothing, so the result can be shorter than the input. A nested object
// is returned as well as its parent.
std::vector<GameObject*> SceneReader::ReadCopy(const nlohmann::json& entries, Transform& holder,
                                               std::string label) {
  m_fileLabel = std::move(label);
  m_recordIds = false;
  CreateObjects(entries, "objects", &holder);
  ReadPlaced();
  std::vector<GameObject*> made;
  for (const PlacedObject& placed : m_objects) made.push_back(placed.go);
  return made;
}

void SceneReader::CreateObjects(const nlohmann::json& list, const char* key, Transform* holder) {
  if (!list.is_array()) {
    ReportContentError(m_fileLabel + ": key \"" + key + "\": expected an array");
    return;
  }
  m_objects.reserve(m_objects.size() + list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    CreateObject(list[i], m_fileLabel + ": " + key + "[" + std::to_string(i) + "]: ", holder);
}

void SceneReader::ReadPlaced() {
  // Hierarchy and poses are settled for every object before the first component is added.
  for (PlacedObject& placed : m_objects) ReadObject(placed);
  for (PlacedObject& placed : m_objects)
    if (auto list = placed.source->find("components"); list != placed.source->end())
      AddComponents(placed, *list);
  // Every object and component now exists: references resolve both ways.
  for (PlacedObject& placed : m_objects)
    for (PlacedComponent& c : placed.components) {
      if (auto fields = c.source->find("fields"); fields != c.source->end()) {
        // Field readers report through Error, which has no parameter for the place, so the prefix
        // is switched for each component.
        m_prefix = c.prefix;
        ReadFields(*c.component, *c.type, *fields, *this, c.prefix);
      }
    }
  for (PlacedObject& placed : m_objects)
    for (PlacedComponent& c : placed.components)
      if (auto events = c.source->find("events"); events != c.source->end())
        WireEvents(*c.component, *c.type, *events, *this, c.prefix);
  // Hidden last, so nothing above depends on it; the creation pass skips them until shown.
  for (PlacedObject& placed : m_objects) {
    bool active = true;
    if (ReadValue(placed, "active", active) && !active) placed.go->SetActive(false);
  }
}

// Creates the bare object and registers its id, leaving the other keys to later passes. A bad id
// or name is reported but the object is still made, so its children and components are not lost.
void SceneReader::CreateObject(const nlohmann::json& entry, const std::string& at,
                               Transform* holder) {
  if (!entry.is_object()) {
    ReportContentError(at + "expected an object, got " + JsonKindName(entry));
    return;
  }
  std::string id;
  if (auto value = entry.find("id"); value != entry.end()) {
    if (!value->is_string() || value->get<std::string>().empty() ||
        value->get<std::string>().starts_with('#'))
      ReportContentError(at + "key \"id\": expected a non-empty string without '#'");
    else
      id = value->get<std::string>();
  }
  // Without a "name" the id serves: {"id": "door"} gives an object named "door", and an entry with
  // neither is called "GameObject".
  std::string name = id.empty() ? "GameObject" : id;
  if (auto value = entry.find("name"); value != entry.end()) {
    if (value->is_string())
      name = value->get<std::string>();
    else
      ReportContentError(at + ObjectLabel(name, id) + ", key \"name\": expected a string");
  }
  GameObject* go = GameObject::Create(name, holder);
  std::string prefix = m_fileLabel + ": " + ObjectLabel(name, id) + ", ";
  if (!id.empty()) {
    // On a duplicate id the first object keeps it. The later one is still built, but "#id" does
    // not reach it and it is not recorded.
    if (!m_byId.emplace(id, go).second) {
      ReportContentError(prefix + "key \"id\": another object already has the id \"" + id + "\"");
    } else if (m_recordIds) {
      m_world.Service<ContentObjectIds>().Record(id, *go);
    }
  }
  // True only for objects created directly under a holder with the TemplateHolder component. All
  // entries of the "templates" list start there, and SetParent moves nested ones afterwards.
  const bool isTemplate = holder && holder->gameObject().GetComponent<TemplateHolder>();
  m_objects.push_back({&entry, go, std::move(prefix), {}, isTemplate});
}

// Returns true only when the key is present and was read in full. The value goes into a local
// first, so `out` keeps its old content when reading throws. The second handler covers other
// exceptions, such as the JSON library's own type errors.
template <class T>
bool SceneReader::ReadValue(const PlacedObject& placed, const char* key, T& out) {
  auto value = placed.source->find(key);
  if (value == placed.source->end()) return false;
  try {
    T read{};
    FieldCodec<T>::Read(read, *value, *this);
    out = read;
    return true;
  } catch (const FieldError& e) {
    ReportContentError(placed.prefix + "key \"" + key + "\": " + e.what());
  } catch (const std::exception& e) {
    ReportContentError(placed.prefix + "key \"" + key + "\": bad value (" + e.what() + ")");
  }
  return false;
}

void SceneReader::ReadObject(PlacedObject& placed) {
  GameObject& go = *placed.go;
  m_prefix = placed.prefix;
  ReportUnknownKeys(*placed.source,
                    {"id", "name", "tag", "layer", "active", "parent", "position", "rotation",
                     "scale", "components"},
                    placed.prefix);
  // The result is not needed: a missing or bad tag leaves the one the object was created with.
  ReadValue(placed, "tag", go.tag);
  int layer = 0;
  if (ReadValue(placed, "layer", layer)) {
    // Layers 0 to 31 are accepted; 32 is reported and the object keeps its layer.
    if (layer < 0 || layer > 31)
      ReportContentError(placed.prefix + "key \"layer\": expected a layer 0..31, got " +
                         std::to_string(layer));
    else
      go.layer = layer;
  }
  if (auto parent = placed.source->find("parent"); parent != placed.source->end())
    SetParent(placed, *parent);
  Vector3 v;
  // Reusing v for position and scale is fine because each is applied only after a successful read
  // has overwritten it.
  if (ReadValue(placed, "position", v)) go.transform().localPosition(v);
  Quaternion q;
  if (ReadValue(placed, "rotation", q)) go.transform().localRotation(q);
  if (ReadValue(placed, "scale", v)) go.transform().localScale(v);
}

void SceneReader::SetParent(PlacedObject& placed, const nlohmann::json& value) {
  const std::string where = placed.prefix + "key \"parent\": ";
  // An explicit null means the same as no key: the object stays where it was created.
  if (value.is_null()) return;
  if (!value.is_string()) {
    ReportContentError(where + "expected an object id \"#id\"");
    return;
  }
  std::string id(StripHash(value.get<std::string>()));
  GameObject* parent = ResolveObject(id);
  if (!parent) {
    ReportContentError(where + "unknown object \"#" + id + "\"");
    return;
  }
  // Linking across the two groups would put a template under a visible object or hide an ordinary
  // object under the inactive holder. A parent that is not among the placed objects counts as no
  // template.
  const bool parentIsTemplate =
      std::any_of(m_objects.begin(), m_objects.end(),
                  [&](const PlacedObject& p) { return p.go == parent && p.isTemplate; });
  if (parentIsTemplate != placed.isTemplate) {
    ReportContentError(where + (placed.isTemplate ? "a template's parent must be a template"
                                                  : "an object's parent cannot be a template"));
    return;
  }
  // Prevents cycles. If A names B as parent and B names A, A is moved under B first; when B then
  // asks for A, A is already below B and the request is refused.
  if (parent->transform().IsChildOf(placed.go->transform())) {
    ReportContentError(where + "\"#" + id + "\" is this object or one of its children");
    return;
  }
  // The file gives local poses.
  placed.go->transform().SetParent(&parent->transform(), false);
}

void SceneReader::AddComponents(PlacedObject& placed, const nlohmann::json& list) {
  if (!list.is_array()) {
    ReportContentError(placed.prefix + "key \"components\": expected an array");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) AddComponent(placed, list[i], i);
}

// Each check returns before the component is recorded, so a component that could not be made or
// added gets no fields or events in the later passes.
void SceneReader::AddComponent(PlacedObject& placed, const nlohmann::json& entry,
                               std::size_t index) {
  const std::string at = placed.prefix + "components[" + std::to_string(index) + "]: ";
  if (!entry.is_object()) {
    ReportContentError(at + "expected an object, got " + JsonKindName(entry));
    return;
  }
  auto typeName = entry.find("type");
  if (typeName == entry.end() || !typeName->is_string()) {
    ReportContentError(at + "key \"type\": expected the registered name of a component type");
    return;
  }
  const std::string name = typeName->get<std::string>();
  const std::string prefix = placed.prefix + "component " + name + ", ";
  const TypeDescriptor* type = TypeRegistry::Get().Find(name);
  if (!type) {
    ReportContentError(placed.prefix + "component " + name + ": unknown type");
    return;
  }
  if (!type->isComponent || !type->create) {
    ReportContentError(
        placed.prefix + "component " + name +
        (type->isComponent ? ": cannot be placed (abstract)" : ": is not a component type"));
    return;
  }
  ReportUnknownKeys(entry, {"type", "enabled", "fields", "events"}, prefix);
  // The factory returns a plain Object. Until the cast has succeeded `made` owns it, so a wrong
  // type is destroyed on return.
  std::unique_ptr<Object> made = type->create();
  auto* component = dynamic_cast<Component*>(made.get());
  if (!component) {
    ReportContentError(placed.prefix + "component " + name + ": is not a component type");
    return;
  }
  // Ownership passes to the new pointer on the next line; without the release both would delete
  // the component.
  made.release();
  if (!placed.go->AddComponent(std::unique_ptr<Component>(component))) {
    ReportContentError(placed.prefix + "component " + name + ": could not be added");
    return;
  }
  // Only Behaviours have an enabled flag. False is applied here, before any field is read; true
  // changes nothing.
  if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    if (!enabled->is_boolean())
      ReportContentError(prefix + "key \"enabled\": expected a bool");
    else if (!behaviour)
      ReportContentError(prefix + "key \"enabled\": " + name + " cannot be disabled");
    else if (!enabled->get<bool>())
      behaviour->enabled(false);
  }
  // Keeps the address of the entry, so the document must outlive the field and event passes.
  placed.components.push_back({&entry, component, type, prefix});
}
