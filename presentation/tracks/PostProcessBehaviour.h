#pragma once
// Clip data of a post-process track: the profile the bound volume takes while the clip plays.
#include "platform/core/ref.h"
#include "platform/rendering/post_process_volume.h"
#include "platform/timeline/playable.h"

namespace _Vantle {

class PostProcessBehaviour : public PlayableBehaviour {
 public:
  Ref<PostProcessProfile> profile;
};

}  // namespace _Vantle
