/*
 * Drives the emission colour of one material slot through a private copy of its material. The
 * first frames check that the clips agree on the slot and swap the copy in; later frames only
 * write the weighted colour to it, and the graph's stop undoes the swap and destroys the copy.
 * m_FirstFrameHappened is set once a copy exists, so a failed setup is tried again on the next
 * frame.
 */
#include "presentation/tracks/StandardMaterialEmissionMixerBehaviour.h"

#include <string>

#include "framework/SetUpError.h"
#include "platform/core/game_object.h"
#include "platform/rendering/material.h"
#include "platform/rendering/renderer.h"
#include "presentation/tracks/StandardMaterialEmissionBehaviour.h"

namespace _Vantle {

namespace {

constexpr const char* kComponent = "StandardMaterialEmissionMixerBehaviour";

}  // namespace

void StandardMaterialEmissionMixerBehaviour::OnGraphStart(Playable&) {
  // Looked up once per graph, before MakeCopy and the frames need it to read and write the colour.
  m_EmissionColorId = Shader::PropertyToID(k_EmissionColorName);
}

void StandardMaterialEmissionMixerBehaviour::ProcessFrame(Playable& playable, const FrameData&,
                                                          Object* playerData) {
  m_TrackBinding = dynamic_cast<Renderer*>(playerData);
  Renderer* renderer = m_TrackBinding.get();
  if (!renderer) return;
  // Clips that disagree on the slot silence the track for the rest of this play.
  if (!m_FirstFrameHappened && playable.GetInputCount() > 0 && !CheckIndices(playable))
    m_IndicesMatch = false;
  if (!m_IndicesMatch) return;
  if (!m_FirstFrameHappened && !MakeCopy(*renderer)) return;

  Material* copy = m_TrackBindingMaterials[m_MaterialIndex].get();
  if (!copy) return;
  // The material's own emission is not mixed in: with no clip active it is clear.
  Color color = Color::clear();
  // Weights scale the colour and the shares add up: red 2 at weight 0.5 plus red 1 at weight 0.5
  // writes red 1.5.
  for (int i = 0; i < playable.GetInputCount(); ++i)
    if (const auto* clip = playable.GetInputBehaviour<StandardMaterialEmissionBehaviour>(i))
      color = color + clip->color * playable.GetInputWeight(i);
  copy->SetColor(m_EmissionColorId, color);
}

void StandardMaterialEmissionMixerBehaviour::OnGraphStop(Playable&) {
  if (!m_FirstFrameHappened) return;  // no copy was made
  m_FirstFrameHappened = false;
  Material* copy = m_TrackBindingMaterials[m_MaterialIndex].get();
  if (!copy) return;
  copy->SetColor(m_EmissionColorId, m_DefaultColor);
  // The renderer gets its shared material back before the copy goes, so it never lists a
  // destroyed material.
  if (Renderer* renderer = m_copyRenderer.get()) {
    // The list is read afresh and only entries still holding the copy are replaced, so other
    // materials changed during the play stay as they are.
    std::vector<Material*> list = renderer->sharedMaterials();
    for (Material*& slot : list)
      if (slot == copy) slot = m_sharedMaterial.get();
    renderer->sharedMaterials(list);
  }
  Material::Destroy(copy);
}

bool StandardMaterialEmissionMixerBehaviour::CheckIndices(Playable& playable) {
  bool match = true;
  bool first = true;
  for (int i = 0; i < playable.GetInputCount(); ++i) {
    const auto* clip = playable.GetInputBehaviour<StandardMaterialEmissionBehaviour>(i);
    if (!clip) continue;
    // The first clip with data sets the slot. A negative slot counts as a mismatch once a second
    // clip follows; with a lone clip it is MakeCopy that turns it down.
    if (first)
      m_MaterialIndex = clip->materialIndex;
    else if (clip->materialIndex != m_MaterialIndex || m_MaterialIndex < 0)
      match = false;
    first = false;
  }
  if (match) return true;
  for (int i = 0; i < playable.GetInputCount(); ++i)
    if (auto* clip = playable.GetInputBehaviour<StandardMaterialEmissionBehaviour>(i))
      clip->materialIndicesMatch = false;
  return false;
}

bool StandardMaterialEmissionMixerBehaviour::MakeCopy(Renderer& renderer) {
  std::vector<Material*> list = renderer.sharedMaterials();
  // The slot is clip data and may be negative or past the end: with 2 materials only 0 and 1 pass.
  const bool inRange = m_MaterialIndex >= 0 && m_MaterialIndex < static_cast<int>(list.size());
  Material* shared = inRange ? list[m_MaterialIndex] : nullptr;
  Material* copy = shared ? Material::Instantiate(*shared) : nullptr;
  if (!copy) {
    // The attempt repeats each frame, so the flag keeps the log to one message per mixer.
    if (!m_reportedBadSlot) {
      m_reportedBadSlot = true;
      LogSetUpError(kComponent, "ProcessFrame",
                    "renderer " + renderer.gameObject().name + " has no material in slot " +
                        std::to_string(m_MaterialIndex) + " of " + std::to_string(list.size()));
    }
    return false;
  }
  m_sharedMaterial = shared;
  m_copyRenderer = &renderer;
  list[m_MaterialIndex] = copy;
  m_TrackBindingMaterials.assign(list.begin(), list.end());
  renderer.materials(list);
  // Read from the copy before any clip colour is written to it, so this is the material's own
  // emission.
  m_DefaultColor = copy->GetColor(m_EmissionColorId);
  m_FirstFrameHappened = true;
  return true;
}

}  // namespace _Vantle
