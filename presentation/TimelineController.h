#pragma once
// One playable cut-scene: binds the live player model and the camera brain, then plays.
#include <bitset>
#include <cstddef>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class PlayableDirector;

namespace _Vantle {

// A caught guard calls Play on every frame; the director ignores a Play while it plays, so the
// cut-scene does not restart.
class TimelineController : public Behaviour {
 public:
  // Binds the "Player" and "Camera" streams before playing.
  bool SetPlayer = true;
  Ref<PlayableDirector> playableDirector;

  void Play();
  // "Player" streams get the live player's model animator, "Camera" streams the camera brain;
  // the names are exact and other streams keep their scene bindings.
  void PlayerSet();

  static void Describe(TypeInfo<TimelineController>& t);

 private:
  enum class Fault { NoDirector, NoManager, NoModel, NoBrain, Count };
  void SetUpError(Fault fault, std::string_view operation, std::string_view what);

  std::bitset<static_cast<std::size_t>(Fault::Count)> m_logged;
};

}  // namespace _Vantle
