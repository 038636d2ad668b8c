/*
 * Restarts the "Loading" tween of each sprite once, in random order, with a 0.1 second wait after
 * each. m_left holds the indexes not yet drawn.
 */
#include "meta/LoadingTest.h"

#include <numeric>
#include <utility>

#include "platform/core.h"
#include "platform/math/random.h"
#include "platform/tween/tween.h"

void LoadingTest::Start() {
  StartCoroutine(Play());
}

Routine LoadingTest::Play() {
  m_left.resize(AnimationSprites.size());
  std::iota(m_left.begin(), m_left.end(), 0);
  const std::size_t n = m_left.size();
  for (std::size_t round = 0; round < n; ++round) {
    const int p = Random::Range(0, static_cast<int>(m_left.size()));
    const auto e = static_cast<std::size_t>(m_left[static_cast<std::size_t>(p)]);
    if (Tween* tween = AnimationSprites[e].get()) tween->RestartById("Loading");
    co_await Seconds(0.1f);
    // Swapping with the last entry removes the drawn index without shifting the rest: drawing
    // position 1 of 0, 1, 2, 3 leaves 0, 3, 2.
    std::swap(m_left[static_cast<std::size_t>(p)], m_left.back());
    m_left.pop_back();
  }
}

void LoadingTest::Describe(TypeInfo<LoadingTest>& t) {
  t.field("AnimationSprites", &LoadingTest::AnimationSprites);
}

REGISTER_TYPE(LoadingTest);
