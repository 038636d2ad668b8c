/*
 * Manages a renderer's material slots. The shared accessors read and write the slots as they are,
 * while material and materials first swap a slot's material for a copy private to this renderer
 * and remember that copy, so later reads return it again.
 */
#include "platform/rendering/renderer.h"

#include <algorithm>

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(m_materials.size());
  for (const auto& m : m_materials) out.push_back(m.get());
  return out;
}

void Renderer::sharedMaterials(const std::vector<Material*>& list) {
  m_materials.assign(list.begin(), list.end());
}

Material* Renderer::sharedMaterial() const {
  return m_materials.empty() ? nullptr : m_materials.front().get();
}

void Renderer::sharedMaterial(Material* m) {
  // Replaces the first slot only and leaves the others; a renderer without slots gains one.
  if (m_materials.empty())
    m_materials.emplace_back(m);
  else
    m_materials.front() = m;
}

// The slot index must be in range; both callers check the list size first.
Material* Renderer::OwnCopy(std::size_t slot) {
  Material* current = m_materials[slot].get();
  if (!current) return nullptr;
  bool owned = std::any_of(m_ownCopies.begin(), m_ownCopies.end(),
                           [&](const Ref<Material>& c) { return c.get() == current; });
  if (owned) return current;
  Material* copy = Material::Instantiate(*current);
  // Without a World no copy can be made, so the shared material itself is returned.
  if (!copy) return current;
  // Drops references to copies that have since been destroyed, so the list does not keep growing.
  std::erase_if(m_ownCopies, [](const Ref<Material>& c) { return !c; });
  m_ownCopies.emplace_back(copy);
  m_materials[slot] = copy;
  return copy;
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  out.reserve(m_materials.size());
  for (std::size_t i = 0; i < m_materials.size(); ++i) out.push_back(OwnCopy(i));
  return out;
}

Material* Renderer::material() {
  return m_materials.empty() ? nullptr : OwnCopy(0);
}

void Renderer::Describe(TypeInfo<Renderer>& t) {
  t.field("materials", &Renderer::m_materials)
      .field("shadowCastingMode", &Renderer::m_shadowCastingMode)
      .field("receiveShadows", &Renderer::m_receiveShadows)
      .method<void(bool)>("enabled", &Behaviour::enabled);
}
REGISTER_TYPE(Renderer);
