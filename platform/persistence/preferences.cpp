/*
 * Holds typed values in a mutex-guarded map that is filled from the file at construction and
 * written back only by Save. The typed getters go through Get and the typed setters through Set.
 * Real changes raise m_dirty, and Save clears it only after a successful write. The PlayerPrefs
 * functions forward to whichever store BoundStore currently gives.
 */
#include "platform/persistence/preferences.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "platform/persistence/bound_store.h"
#include "platform/persistence/json_document.h"

namespace {

constexpr const char* kWhat = "Preferences file";

// Bitwise for floats, so that -0 replacing 0 (or one NaN another) counts as a change.
template <typename V>
bool SameValue(const V& a, const V& b) {
  // Int 1 and float 1 differ here, and equal kinds ensure that std::get<float> on b cannot throw.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

}  // namespace

// m_file must copy the path before m_store moves it away. Members are initialised in declaration
// order, so swapping the two fields in the class would break this. Load needs m_store set and
// comes last.
PreferenceStore::PreferenceStore(std::filesystem::path file)
    : m_file(file),
      m_store(std::in_place, std::move(file), kWhat, PersistenceJson::kMaxDocumentBytes) {
  Load();
}

// Takes no lock, since only the constructor calls it and no other thread can have the store yet.
void PreferenceStore::Load() {
  auto values = PersistenceJson::LoadTagged<Value>(
      *m_store, [](const std::string& kind, const nlohmann::json& raw) -> std::optional<Value> {
        if (kind == "int") {
          // A failed conversion drops to the nullopt at the end, which makes LoadTagged reject the
          // whole file: {"int": 1.5} is not rounded.
          if (auto i = PersistenceJson::ToInt(raw)) return *i;
        } else if (kind == "float") {
          if (auto f = PersistenceJson::ToFloat(raw)) return *f;
        } else if (kind == "string") {
          if (raw.is_string()) return raw.get<std::string>();
        }
        return std::nullopt;
      });
  // m_dirty stays false, so a Save straight after loading writes nothing.
  if (values) m_values = std::move(*values);
}

// Returns a copy made under the lock, because another thread may replace or erase the entry as
// soon as the lock is released.
template <typename T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_values.find(key);
  if (it == m_values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  return Get<int>(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get<std::string>(key, std::string(defaultValue));
}

void PreferenceStore::Set(std::string_view key, Value value) {
  std::lock_guard lock(m_mutex);
  const auto it = m_values.find(key);
  if (it == m_values.end()) {
    m_values.emplace(std::string(key), std::move(value));
  } else if (!SameValue(it->second, value)) {
    it->second = std::move(value);
  } else {
    // An equal value leaves m_dirty as it was, so setting the same value again causes no file
    // write.
    return;
  }
  m_dirty = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  // A string_view does not convert implicitly to the variant's std::string, hence the explicit
  // copy.
  Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  return m_values.find(key) != m_values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(m_mutex);
  const auto it = m_values.find(key);
  if (it == m_values.end()) return;
  m_values.erase(it);
  m_dirty = true;
}

void PreferenceStore::DeleteAll() {
  std::lock_guard lock(m_mutex);
  if (m_values.empty()) return;
  m_values.clear();
  m_dirty = true;
}

bool PreferenceStore::Save() {
  // Held through the file write, so no Set can slip in between building the document and clearing
  // m_dirty and then be missed by the next Save.
  std::lock_guard lock(m_mutex);
  if (!m_dirty || !m_store) return true;
  using nlohmann::json;
  json document = json::object();
  for (const auto& [key, value] : m_values) {
    if (const int* i = std::get_if<int>(&value)) {
      document[key] = json::object({{"int", *i}});
    } else if (const float* f = std::get_if<float>(&value)) {
      document[key] = json::object({{"float", PersistenceJson::FromFloat(*f)}});
    } else {
      // String is the only kind left. A new variant alternative needs its own branch, or std::get
      // throws here.
      document[key] = json::object({{"string", std::get<std::string>(value)}});
    }
  }
  if (!PersistenceJson::WriteObject(*m_store, document)) return false;
  m_dirty = false;
  return true;
}

// ---- PlayerPrefs ----

namespace {

// Asked anew on each call instead of being cached, so a later Bind takes effect.
PreferenceStore& Current() {
  return BoundStore<PreferenceStore>::Bound();
}

}  // namespace

void PlayerPrefs::Bind(PreferenceStore* store) {
  BoundStore<PreferenceStore>::Bind(store);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Current().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Current().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  Current().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Current().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Current().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Current().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Current().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  Current().DeleteAll();
}
bool PlayerPrefs::Save() {
  return Current().Save();
}
