#pragma once
// Renderers draw their object with a list of material slots. `sharedMaterials` are the slots as
// set; `materials` first replaces every slot by this renderer's own copy, so changes to it touch
// this renderer only, as the engine does.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/rendering/material.h"

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

template <>
struct EnumNames<ShadowCastingMode> {
  static constexpr std::pair<ShadowCastingMode, const char*> values[] = {
      {ShadowCastingMode::Off, "Off"},
      {ShadowCastingMode::On, "On"},
      {ShadowCastingMode::TwoSided, "TwoSided"},
      {ShadowCastingMode::ShadowsOnly, "ShadowsOnly"}};
};

class Renderer : public Behaviour {
 public:
  // Slots of destroyed materials read null.
  std::vector<Material*> sharedMaterials() const;
  void sharedMaterials(const std::vector<Material*>& list);
  // The first slot; null when there is none.
  Material* sharedMaterial() const;
  void sharedMaterial(Material* m);

  std::vector<Material*> materials();
  void materials(const std::vector<Material*>& list) { sharedMaterials(list); }
  Material* material();
  void material(Material* m) { sharedMaterial(m); }

  ShadowCastingMode shadowCastingMode() const { return m_shadowCastingMode; }
  void shadowCastingMode(ShadowCastingMode mode) { m_shadowCastingMode = mode; }
  bool receiveShadows() const { return m_receiveShadows; }
  void receiveShadows(bool value) { m_receiveShadows = value; }

  static void Describe(TypeInfo<Renderer>& t);

 private:
  Material* OwnCopy(std::size_t slot);

  std::vector<Ref<Material>> m_materials;
  std::vector<Ref<Material>> m_ownCopies;  // copies this renderer made through `materials`
  ShadowCastingMode m_shadowCastingMode = ShadowCastingMode::On;
  bool m_receiveShadows = true;
};
