#pragma once
// The click sound every screen's buttons play through the screen's own audio source.
#include <string_view>

class AudioClip;
class Behaviour;

namespace _Vantle {

// Plays `clip` once on `owner`'s audio source; no clip is silent, no source is a set-up error
// logged under `component`.
void PlayButtonSound(Behaviour& owner, std::string_view component, AudioClip* clip);

}  // namespace _Vantle
