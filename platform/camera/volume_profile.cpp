/*
 * Holds a profile's components, looked up by name, and converts their parameters to and from JSON.
 * A parameter is a float, a bool or a colour: reading picks the kind from the JSON value, and
 * writing from the kind held. Both directions know a short form, the bare value, and a long form,
 * an object that also carries the override flag.
 */
#include "platform/camera/volume_profile.h"

#include <algorithm>

#include "platform/core/field_codec_math.h"

const VolumeParameter* VolumeComponent::Find(std::string_view key) const {
  auto it = parameters.values.find(key);
  return it == parameters.values.end() ? nullptr : &it->second;
}

void VolumeComponent::DescribeRecord(RecordInfo<VolumeComponent>& r) {
  r.field("name", &VolumeComponent::name)
      .field("active", &VolumeComponent::active)
      .field("parameters", &VolumeComponent::parameters);
}

// A name already present gives back the existing component, so Add makes no duplicates. The
// reference is to the element inside components and lasts no longer than that element stays in
// place.
VolumeComponent& VolumeProfile::Add(std::string_view componentName) {
  if (VolumeComponent* existing = TryGet(componentName)) return *existing;
  VolumeComponent c;
  c.name = std::string(componentName);
  components.push_back(std::move(c));
  return components.back();
}

VolumeComponent* VolumeProfile::TryGet(std::string_view componentName) {
  for (VolumeComponent& c : components)
    if (c.name == componentName) return &c;
  return nullptr;
}

const VolumeComponent* VolumeProfile::TryGet(std::string_view componentName) const {
  for (const VolumeComponent& c : components)
    if (c.name == componentName) return &c;
  return nullptr;
}

void VolumeProfile::Remove(std::string_view componentName) {
  std::erase_if(components, [&](const VolumeComponent& c) { return c.name == componentName; });
}

void VolumeProfile::Describe(TypeInfo<VolumeProfile>& t) {
  t.field("components", &VolumeProfile::components);
}
REGISTER_TYPE(VolumeProfile);

namespace {
VolumeParameter ReadValue(const nlohmann::json& j, FieldContext& ctx) {
  VolumeParameter p;
  if (j.is_boolean()) {
    p.value = j.get<bool>();
  } else if (j.is_number()) {
    // Whole numbers land here too, so 1 is read as a float and not as a bool.
    p.value = field_codec_detail::ToFloating<float>(j);
  } else if (j.is_array()) {
    Color c;
    FieldCodec<Color>::Read(c, j, ctx);
    p.value = c;
  } else {
    throw FieldError("expected a number, a bool or a colour");
  }
  return p;
}
}  // namespace

void FieldCodec<VolumeParameters>::Read(VolumeParameters& out, const nlohmann::json& j,
                                        FieldContext& ctx) {
  if (!j.is_object()) throw FieldError("expected an object of parameters");
  // Old parameters are replaced, not merged. When a later entry fails, out is left with just those
  // read before it.
  out.values.clear();
  for (const auto& [key, value] : j.items()) {
    try {
      if (value.is_object()) {
        // Other names are refused, so a misspelt key fails instead of being silently ignored.
        for (const auto& [k, v] : value.items())
          if (k != "value" && k != "override") throw FieldError("unknown field \"" + k + "\"");
        if (!value.contains("value")) throw FieldError("expected \"value\"");
        VolumeParameter p = ReadValue(value["value"], ctx);
        // When the flag is left out, the parameter keeps the override state that a new
        // VolumeParameter starts with.
        if (value.contains("override")) {
          if (!value["override"].is_boolean()) throw FieldError("override: expected a bool");
          p.overrideState = value["override"].get<bool>();
        }
        out.values[key] = p;
      } else {
        out.values[key] = ReadValue(value, ctx);
      }
    } catch (const FieldError& e) {
      // The key goes in front to show where the bad value is: a string under "intensity" reports
      // "intensity: expected a number, a bool or a colour".
      throw FieldError(key + ": " + e.what());
    }
  }
}

void FieldCodec<VolumeParameters>::Write(const VolumeParameters& in, nlohmann::json& j,
                                         WriteContext& ctx) {
  j = nlohmann::json::object();
  for (const auto& [key, p] : in.values) {
    nlohmann::json value;
    if (const float* f = std::get_if<float>(&p.value))
      FieldCodec<float>::Write(*f, value, ctx);
    else if (const bool* b = std::get_if<bool>(&p.value))
      value = *b;
    else
      FieldCodec<Color>::Write(std::get<Color>(p.value), value, ctx);
    // A float of 0.5 is written as plain 0.5 when its override is on, else as {"value": 0.5,
    // "override": false}. The plain form carries no flag, so reading it back gives a new
    // VolumeParameter's own default.
    j[key] = p.overrideState ? value : nlohmann::json{{"value", value}, {"override", false}};
  }
}
