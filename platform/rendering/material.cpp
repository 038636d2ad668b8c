/*
 * Stores material properties as short lists searched by name, and maps property names to integer
 * ids and back. The id table is shared by the whole process and guarded by a mutex, while run-time
 * materials belong to a store in the current World. Setters that take an id look up the name first
 * and then follow the by-name path, so both forms reach the same entry. Create and Instantiate add
 * to the store's live list; Destroy marks a material dead and parks it in the graveyard until a
 * later input phase frees it.
 */
#include "platform/rendering/material.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
// The two containers mirror each other: names[id - 1] is the name that byName maps to id. Entries
// are only ever added, which keeps an id valid for the life of the process.
struct PropertyIds {
  std::mutex mutex;
  // The transparent comparator lets find take a string_view without building a string first.
  std::map<std::string, int, std::less<>> byName;
  std::vector<std::string> names;
};
PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}

// Owns the World's run-time materials. A destroyed one is kept until the next frame's input step,
// so a caller that still holds it for the rest of its call stays valid.
struct MaterialStore : WorldServiceOf<MaterialStore> {
  explicit MaterialStore(World& w) {
    w.AddPhaseHook(FramePhase::Input, [this] { graveyard.clear(); });
  }
  std::vector<std::unique_ptr<Material>> live;
  std::vector<std::unique_ptr<Material>> graveyard;
};

// Null when missing; const or not as `entries` is.
template <class Entries>
auto* FindEntry(Entries& entries, std::string_view name) {
  // The result points into the vector, so it holds only until an entry is added or removed.
  auto it =
      std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}
// Sets the entry of that name, adding it when missing.
template <class Entry, class Value>
void SetEntry(std::vector<Entry>& entries, std::string_view name, Value value) {
  if (Entry* e = FindEntry(entries, name))
    e->value = std::move(value);
  else
    entries.push_back({std::string(name), std::move(value)});
}
}  // namespace

std::string Material::PropertyForSet(int id) const {
  std::string property = Shader::PropertyName(id);
  if (property.empty())
    Log::Error("Material '" + name + "': unknown shader property id " + std::to_string(id));
  return property;
}

int Shader::PropertyToID(std::string_view name) {
  PropertyIds& ids = Ids();
  std::lock_guard lock(ids.mutex);
  auto it = ids.byName.find(name);
  if (it != ids.byName.end()) return it->second;
  // Ids start at 1: the first name gets 0 + 1 = 1 and sits at names[0], so 0 never stands for a
  // property.
  int id = static_cast<int>(ids.names.size()) + 1;
  ids.names.emplace_back(name);
  ids.byName.emplace(std::string(name), id);
  return id;
}

std::string Shader::PropertyName(int id) {
  PropertyIds& ids = Ids();
  std::lock_guard lock(ids.mutex);
  if (id < 1 || id > static_cast<int>(ids.names.size())) return {};
  // Returned by value because another thread may grow the vector once the lock is released.
  return ids.names[static_cast<std::size_t>(id - 1)];
}

void MaterialColor::DescribeRecord(RecordInfo<MaterialColor>& r) {
  r.field("name", &MaterialColor::name).field("value", &MaterialColor::value);
}
void MaterialFloat::DescribeRecord(RecordInfo<MaterialFloat>& r) {
  r.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value);
}
void MaterialTexture::DescribeRecord(RecordInfo<MaterialTexture>& r) {
  r.field("name", &MaterialTexture::name).field("value", &MaterialTexture::value);
}

Material* Material::Create(std::string name, std::string shaderName) {
  MaterialStore* store = MaterialStore::Current();
  if (!store) return nullptr;
  auto material = std::make_unique<Material>();
  material->name = std::move(name);
  material->shader = std::move(shaderName);
  material->m_runtime = true;
  // Taken before the move, which leaves the unique_ptr empty.
  Material* out = material.get();
  store->live.push_back(std::move(material));
  return out;
}

// Going through Create makes the copy a run-time material even when the source is a content asset,
// so it can be destroyed. Null without a World.
Material* Material::Instantiate(const Material& source) {
  Material* copy = Create(source.name + " (Instance)", source.shader);
  if (!copy) return nullptr;
  copy->m_colors = source.m_colors;
  copy->m_floats = source.m_floats;
  copy->m_textures = source.m_textures;
  copy->m_keywords = source.m_keywords;
  return copy;
}

void Material::Destroy(Material* material) {
  if (!material || !material->IsAlive()) return;
  if (!material->m_runtime) {
    Log::Error("Material '" + material->name + "' is a shared asset and cannot be destroyed");
    return;
  }
  MaterialStore* store = MaterialStore::Current();
  if (!store) return;
  auto it = std::find_if(store->live.begin(), store->live.end(),
                         [&](const auto& m) { return m.get() == material; });
  // Marked before the lookup result is tested, so a material from another World also reads as
  // dead, while its memory stays with the store that owns it.
  material->MarkDead();
  if (it == store->live.end()) return;  // made by another World
  // The move must come before the erase, which would otherwise free the object while the caller
  // may still hold it.
  store->graveyard.push_back(std::move(*it));
  store->live.erase(it);
}

// Counts presence, not value: a float set to 0 is found here, though GetFloat also reads 0 for a
// missing one.
bool Material::HasProperty(std::string_view property) const {
  return FindEntry(m_colors, property) || FindEntry(m_floats, property) ||
         FindEntry(m_textures, property);
}

Color Material::GetColor(std::string_view property) const {
  const MaterialColor* e = FindEntry(m_colors, property);
  return e ? e->value : Color::clear();
}

void Material::SetColor(std::string_view property, const Color& value) {
  SetEntry(m_colors, property, value);
}

void Material::SetColor(int id, const Color& value) {
  // An unknown id has already been logged by PropertyForSet and changes nothing.
  if (const std::string property = PropertyForSet(id); !property.empty()) SetColor(property, value);
}

float Material::GetFloat(std::string_view property) const {
  const MaterialFloat* e = FindEntry(m_floats, property);
  return e ? e->value : 0.f;
}

void Material::SetFloat(std::string_view property, float value) {
  SetEntry(m_floats, property, value);
}

void Material::SetFloat(int id, float value) {
  if (const std::string property = PropertyForSet(id); !property.empty()) SetFloat(property, value);
}

Object* Material::GetTexture(std::string_view property) const {
  const MaterialTexture* e = FindEntry(m_textures, property);
  return e ? e->value.get() : nullptr;
}

void Material::SetTexture(std::string_view property, Object* texture) {
  // A null texture still leaves an entry, so HasProperty stays true for it.
  SetEntry(m_textures, property, Ref<Object>(texture));
}

void Material::EnableKeyword(std::string_view keyword) {
  // The check keeps each keyword from being added twice.
  if (!IsKeywordEnabled(keyword)) m_keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase(m_keywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(m_keywords.begin(), m_keywords.end(), keyword) != m_keywords.end();
}

// The run-time flag is not among the fields; only Create sets it.
void Material::Describe(TypeInfo<Material>& t) {
  t.field("shader", &Material::shader)
      .field("colors", &Material::m_colors)
      .field("floats", &Material::m_floats)
      .field("textures", &Material::m_textures)
      .field("keywords", &Material::m_keywords);
}
REGISTER_TYPE(Material);
