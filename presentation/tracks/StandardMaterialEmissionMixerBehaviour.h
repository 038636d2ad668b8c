#pragma once
// Mixes a material-emission track into one material slot of its renderer: on the first frame
// the renderer gets its own copy of that slot's material, whose emission colour is then the
// weighted sum of the clips' colours; the graph's stop gives the renderer its shared material
// back and destroys the copy.
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/timeline/playable.h"

class Material;
class Renderer;

namespace _Vantle {

class StandardMaterialEmissionMixerBehaviour : public PlayableBehaviour {
 public:
  static constexpr const char* k_EmissionColorName = "_EmissionColor";

  void OnGraphStart(Playable& playable) override;
  void OnGraphStop(Playable& playable) override;
  void ProcessFrame(Playable& playable, const FrameData& frame, Object* playerData) override;

 private:
  // Reads the slot from the first clip; false (and every clip marked) when the clips disagree.
  bool CheckIndices(Playable& playable);
  // Puts the copy of the slot's material on the renderer; false when the slot has none.
  bool MakeCopy(Renderer& renderer);

  Color m_DefaultColor;
  int m_EmissionColorId = 0;
  bool m_FirstFrameHappened = false;
  Ref<Renderer> m_TrackBinding;
  std::vector<Ref<Material>> m_TrackBindingMaterials;
  int m_MaterialIndex = -1;
  bool m_IndicesMatch = true;
  // What the copy replaced, and on which renderer, to give back at the graph's stop.
  Ref<Material> m_sharedMaterial;
  Ref<Renderer> m_copyRenderer;
  bool m_reportedBadSlot = false;
};

}  // namespace _Vantle
