/*
 * Turns live objects into the JSON entries of a scene file. SubtreeOf lists the objects of a tree,
 * and WriteObjectEntries makes one entry for each, going from the object's own keys and pose down
 * to its components, their fields and their events. Values equal to the reader's defaults are
 * mostly left out to keep entries short. A value that fails adds a line to the shared error list
 * and the rest is still written. Ids are attached in a second pass, because naming an object in a
 * reference can be what gives it an id.
 */
#include "platform/content/object_writer.h"

#include <algorithm>

#include "platform/content/scene_wiring.h"
#include "platform/core/behaviour.h"
#include "platform/core/field_codec_math.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace {

// Exact comparison, so even a tiny offset from the default is written rather than lost.
bool Same(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

struct Writing {
  WriteContext& names;
  std::vector<std::string>& errors;
};

void WriteMembers(const Component& component, const TypeDescriptor& type, nlohmann::json& entry,
                  Writing& w, const std::string& at) {
  nlohmann::json fields = nlohmann::json::object();
  nlohmann::json events = nlohmann::json::object();
  // Derived types first: a base's member of the same name is hidden, as the reader sees it.
  for (const TypeDescriptor* d = &type; d; d = d->base()) {
    for (const FieldInfo& f : d->fields) {
      if (fields.contains(f.name)) continue;
      const std::string where = at + "field \"" + f.name + "\": ";
      if (!f.write) {
        w.errors.push_back(where + "its type cannot be copied or saved");
        continue;
      }
      try {
        // Written into a local first, so a writer that throws halfway leaves no partial value
        // under the field's name.
        nlohmann::json value;
        f.write(component, value, w.names);
        fields[f.name] = std::move(value);
      } catch (const FieldError& e) {
        w.errors.push_back(where + e.what());
      }
    }
    for (const EventInfo& e : d->events) {
      if (events.contains(e.name)) continue;
      try {
        // The event getter takes a mutable component; the cast only serves that signature, since
        // the entries are read through a const event.
        nlohmann::json entries =
            WriteEventEntries(e.get(const_cast<Component&>(component)), w.names);
        if (!entries.empty()) events[e.name] = std::move(entries);
      } catch (const FieldError& error) {
        w.errors.push_back(at + "event \"" + e.name + "\": " + error.what());
      }
    }
  }
  if (!fields.empty()) entry["fields"] = std::move(fields);
  if (!events.empty()) entry["events"] = std::move(events);
}

void WriteComponent(const Component& component, nlohmann::json& list, Writing& w,
                    const std::string& objectAt) {
  // The plain transform is the object's pose, written with the object.
  if (typeid(component) == typeid(Transform)) return;
  // The reader builds a component from its registered name through create, so a type lacking
  // either would give an entry that cannot be loaded.
  const TypeDescriptor* type = TypeRegistry::Get().Find(typeid(component));
  if (!type || !type->create) {
    w.errors.push_back(objectAt + "component " + TypeNameOf(component) +
                       (type ? ": cannot be made from content" : ": is not a registered type"));
    return;
  }
  nlohmann::json entry{{"type", type->name}};
  if (const auto* b = dynamic_cast<const Behaviour*>(&component); b && !b->enabled())
    entry["enabled"] = false;
  WriteMembers(component, *type, entry, w, objectAt + "component " + type->name + ", ");
  list.push_back(std::move(entry));
}

nlohmann::json WriteObject(const GameObject& go, bool writeParent, Writing& w) {
  nlohmann::json entry = nlohmann::json::object();
  const std::string at = "object \"" + go.name + "\", ";
  entry["name"] = go.name;
  if (go.tag != "Untagged") entry["tag"] = go.tag;
  if (go.layer != 0) entry["layer"] = go.layer;
  if (!go.activeSelf()) entry["active"] = false;
  // The parent is dereferenced without a check, so writeParent may be true only for an object that
  // has one; WriteObjectEntries passes it only when the parent is listed.
  if (writeParent) {
    const GameObject& parent = go.transform().parent()->gameObject();
    std::string id = w.names.ObjectId(parent);
    if (id.empty())
      w.errors.push_back(at + "key \"parent\": the parent has no id to be named by");
    else
      entry["parent"] = "#" + id;
  }
  const Transform& t = go.transform();
  try {
    WriteContext& names = w.names;
    // Each part of the pose is written only when it differs from the identity. An object at (0, 2,
    // 0) with no rotation and scale (1, 1, 1) gets just a "position" key.
    if (!Same(t.localPosition(), Vector3()))
      FieldCodec<Vector3>::Write(t.localPosition(), entry["position"], names);
    const Quaternion q = t.localRotation();
    if (q.x != 0 || q.y != 0 || q.z != 0 || q.w != 1)
      FieldCodec<Quaternion>::Write(q, entry["rotation"], names);
    if (!Same(t.localScale(), Vector3(1, 1, 1)))
      FieldCodec<Vector3>::Write(t.localScale(), entry["scale"], names);
  } catch (const FieldError& e) {
    w.errors.push_back(at + "pose: " + e.what());
  }
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : go.components())
    if (c->IsAlive()) WriteComponent(*c, components, w, at);
  if (!components.empty()) entry["components"] = std::move(components);
  return entry;
}

}  // namespace

// Walks depth first with an explicit stack. Children are pushed last to first so that they pop in
// order: a root with children A and B, where A has child C, gives root, A, C, B. A dead object is
// skipped together with everything below it.
std::vector<const GameObject*> SubtreeOf(const GameObject& root) {
  std::vector<const GameObject*> out;
  std::vector<const GameObject*> stack{&root};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (!go->IsAlive()) continue;
    out.push_back(go);
    const Transform& t = go->transform();
    for (int i = t.childCount() - 1; i >= 0; --i) stack.push_back(&t.GetChild(i)->gameObject());
  }
  return out;
}

nlohmann::json WriteObjectEntries(const std::vector<const GameObject*>& objects,
                                  WriteContext& names, std::vector<std::string>& errors) {
  Writing w{names, errors};
  nlohmann::json out = nlohmann::json::array();
  for (const GameObject* go : objects) {
    const Transform* parent = go->transform().parent();
    // A parent outside the list is left out without an error, which makes the top of a copied
    // subtree a root of its own entries.
    bool parentListed =
        parent && std::find(objects.begin(), objects.end(), &parent->gameObject()) != objects.end();
    out.push_back(WriteObject(*go, parentListed, w));
  }
  // Last, so an id made for a reference above is on its object's entry too.
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (std::string id = names.OwnId(*objects[i]); !id.empty()) out[i]["id"] = id;
  return out;
}
