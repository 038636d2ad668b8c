/*
 * Checks the clip before the source, so an owner without a clip needs no AudioSource and logs
 * nothing; the source is looked up at each call.
 */
#include "framework/ButtonSound.h"

#include <string>

#include "framework/SetUpError.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"

namespace _Vantle {

void PlayButtonSound(Behaviour& owner, std::string_view component, AudioClip* clip) {
  if (!clip) return;
  auto* source = owner.GetComponent<AudioSource>();
  if (!source) {
    LogSetUpError(component, "PressButton", "no AudioSource on " + owner.gameObject().name);
    return;
  }
  source->PlayOneShot(clip);
}

}  // namespace _Vantle
