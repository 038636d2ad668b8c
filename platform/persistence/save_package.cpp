/*
 * Holds poses, bools and ints in a mutex-guarded map that is filled once at construction. The
 * typed saves go through Put, which changes the map and then rewrites the whole file through
 * WriteLocked under the same lock; DeleteKey does likewise when it removes something. The typed
 * loads go through Find and touch memory only. The SavePackage functions forward to the store that
 * BoundStore gives.
 */
#include "platform/persistence/save_package.h"

#include <utility>

#include "platform/persistence/bound_store.h"
#include "platform/persistence/json_document.h"

namespace {

constexpr const char* kWhat = "Save package";

using nlohmann::json;

json PoseToJson(const Pose& pose) {
  using PersistenceJson::FromFloat;
  const Vector3& p = pose.position;
  const Quaternion& r = pose.rotation;
  // Explicit arrays: a braced list of JSON values could otherwise be read as an object.
  json node = json::object();
  node["position"] = json::array({FromFloat(p.x), FromFloat(p.y), FromFloat(p.z)});
  // The order x, y, z, w is part of the file format, and PoseFromJson reads by index, so both must
  // change together.
  node["rotation"] = json::array({FromFloat(r.x), FromFloat(r.y), FromFloat(r.z), FromFloat(r.w)});
  return node;
}

// Reads `count` floats of the array `node[name]` into `out`.
bool ReadFloats(const json& node, const char* name, std::size_t count, float* out) {
  const auto it = node.find(name);
  // The length must match exactly, so a rotation of three numbers fails instead of leaving w
  // unset.
  if (it == node.end() || !it->is_array() || it->size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<float> value = PersistenceJson::ToFloat((*it)[i]);
    // Elements before the bad one are already in `out`, so a caller must ignore the buffer after
    // false.
    if (!value) return false;
    out[i] = *value;
  }
  return true;
}

std::optional<Pose> PoseFromJson(const json& node) {
  // Two members here, and both names found below, together mean that an unknown extra member makes
  // the pose invalid.
  if (!node.is_object() || node.size() != 2) return std::nullopt;
  float p[3];
  float r[4];
  if (!ReadFloats(node, "position", 3, p) || !ReadFloats(node, "rotation", 4, r)) {
    return std::nullopt;
  }
  return Pose{Vector3(p[0], p[1], p[2]), Quaternion(r[0], r[1], r[2], r[3])};
}

}  // namespace

// The path is copied into m_file before it is moved into m_store, which relies on m_file being
// declared first. Load dereferences m_store, so it runs after both.
SavePackageStore::SavePackageStore(std::filesystem::path file)
    : m_file(file),
      m_store(std::in_place, std::move(file), kWhat, PersistenceJson::kMaxDocumentBytes) {
  Load();
}

void SavePackageStore::Load() {
  auto values = PersistenceJson::LoadTagged<Value>(
      *m_store, [](const std::string& kind, const json& raw) -> std::optional<Value> {
        if (kind == "pose") {
          // Naming the alternative keeps bool and int apart, as each converts to the other.
          if (auto pose = PoseFromJson(raw)) return Value(std::in_place_type<Pose>, *pose);
        } else if (kind == "bool") {
          if (raw.is_boolean()) return Value(std::in_place_type<bool>, raw.get<bool>());
        } else if (kind == "int") {
          if (auto i = PersistenceJson::ToInt(raw)) return Value(std::in_place_type<int>, *i);
        }
        return std::nullopt;
      });
  if (values) m_values = std::move(*values);
}

// The caller must hold m_mutex; locking it again here would be undefined, as std::mutex is not
// recursive. The whole map is written each time, so a value whose earlier write failed goes out
// too.
bool SavePackageStore::WriteLocked() {
  // A memory-only store has nothing to write and reports success.
  if (!m_store) return true;
  json document = json::object();
  for (const auto& [key, value] : m_values) {
    if (const Pose* pose = std::get_if<Pose>(&value)) {
      document[key] = json::object({{"pose", PoseToJson(*pose)}});
    } else if (const bool* b = std::get_if<bool>(&value)) {
      document[key] = json::object({{"bool", *b}});
    } else {
      document[key] = json::object({{"int", std::get<int>(value)}});
    }
  }
  return PersistenceJson::WriteObject(*m_store, document);
}

// Unlike a preference, an unchanged value is written again, so repeating a save after a failed
// write tries the file once more.
bool SavePackageStore::Put(std::string_view key, Value value) {
  std::lock_guard lock(m_mutex);
  const auto it = m_values.find(key);
  if (it == m_values.end()) {
    m_values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // The map already holds the new value, so loads return it even when this gives false.
  return WriteLocked();
}

bool SavePackageStore::SavePose(std::string_view key, const Pose& pose) {
  return Put(key, Value(std::in_place_type<Pose>, pose));
}
bool SavePackageStore::SaveBool(std::string_view key, bool value) {
  return Put(key, Value(std::in_place_type<bool>, value));
}
bool SavePackageStore::SaveInt(std::string_view key, int value) {
  return Put(key, Value(std::in_place_type<int>, value));
}

// A missing key and a key of another kind both give nullopt, which lets the callers apply their
// default in one place. The result is a copy, so it stays valid after the lock is released.
template <typename T>
std::optional<T> SavePackageStore::Find(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  const T* value = std::get_if<T>(&it->second);
  if (value == nullptr) return std::nullopt;
  return *value;
}

std::optional<Pose> SavePackageStore::LoadPose(std::string_view key) const {
  return Find<Pose>(key);
}
bool SavePackageStore::LoadBool(std::string_view key, bool defaultValue) const {
  // A stored false is a present value and wins over a default of true.
  return Find<bool>(key).value_or(defaultValue);
}
int SavePackageStore::LoadInt(std::string_view key, int defaultValue) const {
  return Find<int>(key).value_or(defaultValue);
}

bool SavePackageStore::Exists(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  return m_values.find(key) != m_values.end();
}

bool SavePackageStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(m_mutex);
  const auto it = m_values.find(key);
  // Deleting an absent key counts as success and leaves the file alone.
  if (it == m_values.end()) return true;
  m_values.erase(it);
  return WriteLocked();
}

// ---- SavePackage ----

namespace {

// Looked up on each call, so a store must outlive its binding.
SavePackageStore& Current() {
  return BoundStore<SavePackageStore>::Bound();
}

}  // namespace

void SavePackage::Bind(SavePackageStore* store) {
  BoundStore<SavePackageStore>::Bind(store);
}

bool SavePackage::SavePose(std::string_view key, const Pose& pose) {
  return Current().SavePose(key, pose);
}
bool SavePackage::SaveBool(std::string_view key, bool value) {
  return Current().SaveBool(key, value);
}
bool SavePackage::SaveInt(std::string_view key, int value) {
  return Current().SaveInt(key, value);
}
std::optional<Pose> SavePackage::LoadPose(std::string_view key) {
  return Current().LoadPose(key);
}
bool SavePackage::LoadBool(std::string_view key, bool defaultValue) {
  return Current().LoadBool(key, defaultValue);
}
int SavePackage::LoadInt(std::string_view key, int defaultValue) {
  return Current().LoadInt(key, defaultValue);
}
bool SavePackage::Exists(std::string_view key) {
  return Current().Exists(key);
}
bool SavePackage::DeleteKey(std::string_view key) {
  return Current().DeleteKey(key);
}
