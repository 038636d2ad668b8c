#pragma once
// Injectable random numbers. Game code calls the static Random facade; the World (and tests)
// decide which source it draws from.
#include <deque>
#include <optional>
#include <random>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

class RandomSource {
 public:
  virtual ~RandomSource();
  // Uniform in [0, 1], both ends included.
  virtual double NextUnit() = 0;
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int NextInt(int minInclusive, int maxExclusive) = 0;
  // Restarts the sequence from a seed (Random::InitState). Sources without a seed ignore it.
  virtual void Reseed(int seed) { (void)seed; }
};

// Mersenne twister; the same seed gives the same sequence on every platform (no standard
// distribution objects, whose output differs between libraries).
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(int seed = 0) : m_engine(static_cast<unsigned>(seed)) {}
  // A 24-bit draw divided by 2^24 - 1, so 0 and 1 both occur.
  double NextUnit() override;
  int NextInt(int minInclusive, int maxExclusive) override;
  void Reseed(int seed) override { m_engine.seed(static_cast<unsigned>(seed)); }

 private:
  std::mt19937 m_engine;
};

// Plays back queued values for tests. Units and ints queue separately. Queued values are
// clamped into the requested range (a unit into [0, 1], an int into [min, maxExclusive - 1]),
// so pushing a bound reaches exactly that end. When a queue is empty the source answers 0 and
// minInclusive, or, when built with a fallback seed, draws from a SeededRandom of that seed.
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom() = default;
  explicit ScriptedRandom(int fallbackSeed) : m_fallback(SeededRandom(fallbackSeed)) {}

  void PushUnit(double value) { m_units.push_back(value); }
  void PushInt(int value) { m_ints.push_back(value); }
  std::size_t PendingUnits() const { return m_units.size(); }
  std::size_t PendingInts() const { return m_ints.size(); }

  double NextUnit() override;
  int NextInt(int minInclusive, int maxExclusive) override;
  // Reseeds the fallback generator; queued values stay.
  void Reseed(int seed) override;

 private:
  std::deque<double> m_units;
  std::deque<int> m_ints;
  std::optional<SeededRandom> m_fallback;
};

// The engine's static random facade. Draws from the source set with SetSource (owned by the
// caller, usually the World), else from a default SeededRandom (seed 0) owned by the engine.
struct Random {
  // [0, 1], both ends included.
  static float value();
  // Both ends included (a swapped pair works the same).
  static float Range(float min, float max);
  // max exclusive; Range(5, 5) gives 5 without drawing. A swapped pair (min > max) gives a value
  // in (max, min], as the engine does.
  static int Range(int minInclusive, int maxExclusive);
  // Both ends included; a swapped pair is put in order.
  static int RangeInclusive(int min, int max);
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  // Reseeds the current source.
  static void InitState(int seed);
  // nullptr restores the default source. The caller keeps `source` alive while it is set.
  static void SetSource(RandomSource* source);
  static RandomSource& Source();
};
