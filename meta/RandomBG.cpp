/*
 * Puts a random sprite from LoadingBgs on the object's Image at each enable; with an empty list it
 * leaves before the Image is even looked up.
 */
#include "meta/RandomBG.h"

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/math/random.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

void RandomBG::OnEnable() {
  if (LoadingBgs.empty()) return;
  auto* image = GetComponent<Image>();
  if (!image) {
    _Vantle::LogSetUpError("RandomBG", "OnEnable", "no Image on the object");
    return;
  }
  // With three sprites the bounds are 0 and 3, and the index must stay below 3.
  const int pick = Random::Range(0, static_cast<int>(LoadingBgs.size()));
  image->sprite = LoadingBgs[static_cast<std::size_t>(pick)];
}

void RandomBG::Describe(TypeInfo<RandomBG>& t) {
  t.field("LoadingBgs", &RandomBG::LoadingBgs);
}

REGISTER_TYPE(RandomBG);
