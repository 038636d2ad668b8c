#pragma once
// Post-process settings: named components (such as "Bloom" or "Vignette"), each a set of named
// parameters holding a float, a bool or a colour, with an override flag. Loaded from content:
//   {"type": "VolumeProfile", "fields": {"components": [
//     {"name": "Bloom", "parameters": {"intensity": 1.5, "tint": [1, 0.9, 0.8],
//                                      "highQuality": {"value": true, "override": false}}}]}}
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/math/color.h"

struct VolumeParameter {
  std::variant<float, bool, Color> value = 0.f;
  bool overrideState = true;
};

struct VolumeParameters {
  std::map<std::string, VolumeParameter, std::less<>> values;
};

struct VolumeComponent {
  std::string name;
  bool active = true;
  VolumeParameters parameters;

  void SetFloat(std::string_view key, float v) { Set(key, v); }
  void SetBool(std::string_view key, bool v) { Set(key, v); }
  void SetColor(std::string_view key, const Color& v) { Set(key, v); }
  // Empty when the key is absent or holds another kind of value.
  std::optional<float> GetFloat(std::string_view key) const { return Get<float>(key); }
  std::optional<bool> GetBool(std::string_view key) const { return Get<bool>(key); }
  std::optional<Color> GetColor(std::string_view key) const { return Get<Color>(key); }
  bool Has(std::string_view key) const { return parameters.values.count(key) > 0; }
  const VolumeParameter* Find(std::string_view key) const;

  static void DescribeRecord(RecordInfo<VolumeComponent>& r);

 private:
  template <class T>
  void Set(std::string_view key, const T& v) {
    auto it = parameters.values.find(key);
    if (it == parameters.values.end())
      it = parameters.values.emplace(std::string(key), VolumeParameter{}).first;
    it->second.value = v;
    it->second.overrideState = true;
  }
  template <class T>
  std::optional<T> Get(std::string_view key) const {
    const VolumeParameter* p = Find(key);
    if (!p || !std::holds_alternative<T>(p->value)) return std::nullopt;
    return std::get<T>(p->value);
  }
};

class VolumeProfile : public ScriptableObject {
 public:
  std::vector<VolumeComponent> components;

  // The component of that name, added when missing.
  VolumeComponent& Add(std::string_view componentName);
  VolumeComponent* TryGet(std::string_view componentName);
  const VolumeComponent* TryGet(std::string_view componentName) const;
  bool Has(std::string_view componentName) const { return TryGet(componentName) != nullptr; }
  void Remove(std::string_view componentName);
  // Takes the other profile's components (not its name).
  void CopyFrom(const VolumeProfile& other) { components = other.components; }

  static void Describe(TypeInfo<VolumeProfile>& t);
};

template <>
struct FieldCodec<VolumeParameters> {
  static void Read(VolumeParameters& out, const nlohmann::json& j, FieldContext& ctx);
  static void Write(const VolumeParameters& in, nlohmann::json& j, WriteContext& ctx);
};
