#pragma once
// Materials: a shader name plus properties by name (colours, floats, textures) and keywords.
// Content materials are shared assets; run-time materials (Create, Instantiate) belong to the
// World and can be destroyed at once with Material::Destroy.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/math/color.h"
#include "platform/math/vector4.h"

// Process-wide identifiers of shader property names; the same name always gives the same id.
struct Shader {
  static int PropertyToID(std::string_view name);
  // The name of an id from PropertyToID; empty for an unknown id.
  static std::string PropertyName(int id);
};

struct MaterialColor {
  std::string name;
  Color value;
  static void DescribeRecord(RecordInfo<MaterialColor>& r);
};
struct MaterialFloat {
  std::string name;
  float value = 0.f;
  static void DescribeRecord(RecordInfo<MaterialFloat>& r);
};
struct MaterialTexture {
  std::string name;
  Ref<Object> value;  // any texture asset
  static void DescribeRecord(RecordInfo<MaterialTexture>& r);
};

class Material : public ScriptableObject {
 public:
  std::string shader;

  // A new run-time material.
  static Material* Create(std::string name, std::string shaderName = {});
  // A run-time copy of `source` named "<name> (Instance)", properties and keywords included.
  static Material* Instantiate(const Material& source);
  // Destroys a run-time material at once: every Ref to it reads null. A content material is
  // shared and cannot be destroyed: that is logged and ignored.
  static void Destroy(Material* material);
  bool isRuntime() const { return m_runtime; }

  // Unset properties read as zero, clear colour or no texture.
  bool HasProperty(std::string_view property) const;
  bool HasProperty(int id) const { return HasProperty(Shader::PropertyName(id)); }
  Color GetColor(std::string_view property) const;
  Color GetColor(int id) const { return GetColor(Shader::PropertyName(id)); }
  void SetColor(std::string_view property, const Color& value);
  void SetColor(int id, const Color& value);
  Vector4 GetVector(std::string_view property) const { return Vector4(GetColor(property)); }
  void SetVector(std::string_view property, const Vector4& v) { SetColor(property, Color(v)); }
  float GetFloat(std::string_view property) const;
  float GetFloat(int id) const { return GetFloat(Shader::PropertyName(id)); }
  void SetFloat(std::string_view property, float value);
  void SetFloat(int id, float value);
  int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
  void SetInt(std::string_view property, int value) {
    SetFloat(property, static_cast<float>(value));
  }
  Object* GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, Object* texture);

  // "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void color(const Color& value) { SetColor("_Color", value); }
  Object* mainTexture() const { return GetTexture("_MainTex"); }
  void mainTexture(Object* texture) { SetTexture("_MainTex", texture); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return m_keywords; }

  const std::vector<MaterialColor>& colors() const { return m_colors; }
  const std::vector<MaterialFloat>& floats() const { return m_floats; }

  static void Describe(TypeInfo<Material>& t);

 private:
  // The name of a property id, or empty after logging an unknown one.
  std::string PropertyForSet(int id) const;

  std::vector<MaterialColor> m_colors;
  std::vector<MaterialFloat> m_floats;
  std::vector<MaterialTexture> m_textures;
  std::vector<std::string> m_keywords;
  bool m_runtime = false;
};
