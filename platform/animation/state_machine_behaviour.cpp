/*
 * Turns a behaviour entry of a controller file into a factory. Read builds a throwaway probe and
 * reads the fields into it, so a bad type or field fails at load, while RecordingContext stores
 * the assets the fields ask for. The factory then builds an instance per call, passing the same
 * JSON through ReadBehaviourFields with ReplayContext answering from those stored assets. It
 * captures the descriptor, the JSON and the asset map, so it can run after the loader's context
 * has gone.
 */
#include "platform/animation/state_machine_behaviour.h"

#include <map>

#include "platform/core/log.h"

void StateMachineBehaviour::Describe(TypeInfo<StateMachineBehaviour>&) {}

REGISTER_TYPE(StateMachineBehaviour);

namespace {

// Replays the asset references the fields resolved at load time, so each new instance reads
// the same values without the loader (which is gone by then).
class ReplayContext : public FieldContext {
 public:
  explicit ReplayContext(const std::map<std::string, Ref<Object>, std::less<>>& assets)
      : m_assets(assets) {}
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
  Object* ResolveAsset(std::string_view path) override {
    auto it = m_assets.find(path);
    return it == m_assets.end() ? nullptr : it->second.get();
  }
  void Error(const std::string& message) override { Log::Error(message); }

 private:
  const std::map<std::string, Ref<Object>, std::less<>>& m_assets;
};

// Passes the loader's answers through and remembers the assets for later instances.
class RecordingContext : public FieldContext {
 public:
  RecordingContext(FieldContext& inner, std::map<std::string, Ref<Object>, std::less<>>& assets)
      : m_inner(inner), m_assets(assets) {}
  GameObject* ResolveObject(std::string_view) override {
    // Thrown during the probe read, so the entry is refused at load; ReadBehaviourFields adds the
    // type and field name to the message.
    throw FieldError("a state behaviour cannot reference scene objects");
  }
  Object* ResolveAsset(std::string_view path) override {
    Object* asset = m_inner.ResolveAsset(path);
    // A null answer is stored too, and replays as null just like a path that was not recorded.
    m_assets[std::string(path)] = Ref<Object>(asset);
    return asset;
  }
  void Error(const std::string& message) override { m_inner.Error(message); }

 private:
  FieldContext& m_inner;
  std::map<std::string, Ref<Object>, std::less<>>& m_assets;
};

// Fields missing from the JSON keep the values the constructor gave them. The first bad field
// throws and leaves the earlier ones set, which the factory below relies on when it keeps a partly
// filled instance.
void ReadBehaviourFields(StateMachineBehaviour& target, const TypeDescriptor& type,
                         const nlohmann::json& fields, FieldContext& ctx) {
  for (const auto& [key, value] : fields.items()) {
    const FieldInfo* field = type.FindField(key);
    if (!field) throw FieldError("unknown field \"" + key + "\" of " + type.name);
    try {
      field->read(target, value, ctx);
    } catch (const FieldError& e) {
      throw FieldError(type.name + "." + key + ": " + e.what());
    }
  }
}

}  // namespace

void FieldCodec<StateBehaviourEntry>::Read(StateBehaviourEntry& out, const nlohmann::json& j,
                                           FieldContext& ctx) {
  if (!j.is_object()) throw FieldError("expected an object with \"type\"");
  for (const auto& [key, value] : j.items())
    if (key != "type" && key != "fields") throw FieldError("unknown key \"" + key + "\"");
  auto type = j.find("type");
  if (type == j.end() || !type->is_string())
    throw FieldError("expected \"type\": the registered name of a state behaviour");
  const std::string name = type->get<std::string>();
  const TypeDescriptor* descriptor = TypeRegistry::Get().Find(name);
  if (!descriptor) throw FieldError("unknown state behaviour type \"" + name + "\"");
  // Whether the type is a state behaviour can only be seen from an instance. A type without a
  // create function leaves the probe null, the cast then gives null too, and both cases are
  // refused with the same message.
  std::unique_ptr<Object> probe = descriptor->create ? descriptor->create() : nullptr;
  if (!dynamic_cast<StateMachineBehaviour*>(probe.get()))
    throw FieldError("type " + name + " is not a state behaviour");

  nlohmann::json fields = nlohmann::json::object();
  if (auto f = j.find("fields"); f != j.end()) {
    if (!f->is_object()) throw FieldError("fields: expected an object");
    fields = *f;
  }
  // Shared, because copies of the factory use the same map. It is filled by the probe read alone
  // and only looked up afterwards.
  auto assets = std::make_shared<std::map<std::string, Ref<Object>, std::less<>>>();
  RecordingContext recording(ctx, *assets);
  // Must come before `out` is assigned, so that an entry that throws leaves `out` untouched.
  ReadBehaviourFields(static_cast<StateMachineBehaviour&>(*probe), *descriptor, fields, recording);

  out.type = name;
  out.make = [descriptor, fields = std::move(fields),
              assets]() -> std::unique_ptr<StateMachineBehaviour> {
    std::unique_ptr<Object> made = descriptor->create();
    auto* behaviour = dynamic_cast<StateMachineBehaviour*>(made.get());
    if (!behaviour) return nullptr;
    // Ownership is given up only after the cast succeeded; on a failed cast `made` still deletes
    // the object.
    made.release();
    std::unique_ptr<StateMachineBehaviour> owned(behaviour);
    ReplayContext replay(*assets);
    try {
      ReadBehaviourFields(*owned, *descriptor, fields, replay);
    } catch (const FieldError& e) {
      // An asset it names was unloaded since; the rest keeps its defaults.
      Log::Error(std::string("State behaviour ") + descriptor->name + ": " + e.what());
    }
    return owned;
  };
}
