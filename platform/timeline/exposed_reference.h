#pragma once
// References from a timeline asset to scene objects. The asset stores a name; each director
// maps names to objects of its own scene, so one asset serves every scene that plays it.
//   clip fields in the asset:   "destination": "GuardSpot"
//   the director in the scene:  "references": {"GuardSpot": "#spot"}
#include <string>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/timeline/binding_cast.h"

// Where exposed names are looked up: the director that plays the graph.
class ExposedPropertyTable {
 public:
  virtual ~ExposedPropertyTable() = default;
  // The object stored under `name`, or null (logged once per name by the director).
  virtual Object* GetReferenceValue(std::string_view name) const = 0;
};

template <class T>
struct ExposedReference {
  std::string exposedName;  // empty: no reference

  // The named object as a T (a component of a named game object counts), or null.
  T* Resolve(const ExposedPropertyTable& table) const {
    if (exposedName.empty()) return nullptr;
    return BindingAs<T>(table.GetReferenceValue(exposedName));
  }
};

template <class T>
struct FieldCodec<ExposedReference<T>> {
  static void Read(ExposedReference<T>& out, const nlohmann::json& j, FieldContext&) {
    if (j.is_null()) {
      out.exposedName.clear();
      return;
    }
    if (!j.is_string()) throw FieldError("expected the name of an exposed reference");
    out.exposedName = j.get<std::string>();
    if (out.exposedName.starts_with('#'))
      throw FieldError("an exposed reference is a name that directors map to an object, not \"" +
                       out.exposedName + "\"");
  }
};
