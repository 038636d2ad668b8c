/*
 * Produces random values from a replaceable source. The Random functions that need a draw go
 * through Source(), which returns the one set by SetSource or else a lazily built default, and
 * then shape raw units or ints into ranges and points. The chosen source is process-wide, so each
 * draw moves the sequence for everyone who shares it. The number and order of draws per call are
 * part of the behaviour, because seeded and scripted sequences depend on them.
 */
#include "platform/math/random.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

RandomSource::~RandomSource() = default;

double SeededRandom::NextUnit() {
  constexpr double kSteps = 16777215.0;  // 2^24 - 1: both 0 and 1 are reachable
  // Dropping the low 8 of the engine's 32 bits leaves 0 to 16777215, so the largest draw divides
  // to exactly 1.
  return static_cast<double>(m_engine() >> 8) / kSteps;
}

int SeededRandom::NextInt(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the difference can exceed int: INT_MIN to INT_MAX spans 2^32 - 1.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  // limit is the largest multiple of span within 2^32. For a span of 10 it is 4294967290, and the
  // six draws from there up are retried, as they would favour the remainders 0 to 5.
  std::uint64_t draw = m_engine();
  while (draw >= limit) draw = m_engine();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(draw % span));
}

double ScriptedRandom::NextUnit() {
  if (m_units.empty()) return m_fallback ? m_fallback->NextUnit() : 0.0;
  const double v = m_units.front();
  m_units.pop_front();
  // NaN fails both comparisons below and would otherwise be passed on.
  if (std::isnan(v)) return 0.0;
  return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

int ScriptedRandom::NextInt(int minInclusive, int maxExclusive) {
  if (m_ints.empty()) {
    return m_fallback ? m_fallback->NextInt(minInclusive, maxExclusive) : minInclusive;
  }
  const int v = m_ints.front();
  // Removed before the range is checked, so an empty range still uses up a queued value.
  m_ints.pop_front();
  if (maxExclusive <= minInclusive) return minInclusive;
  if (v < minInclusive) return minInclusive;
  if (v >= maxExclusive) return maxExclusive - 1;
  return v;
}

void ScriptedRandom::Reseed(int seed) {
  if (m_fallback) m_fallback->Reseed(seed);
}

namespace {
SeededRandom& DefaultSource() {
  // Built on first use, so it is ready even for draws made during static initialisation.
  static SeededRandom source;
  return source;
}

RandomSource* g_source = nullptr;

double Unit() {
  return Random::Source().NextUnit();
}
}  // namespace

RandomSource& Random::Source() {
  return g_source ? *g_source : DefaultSource();
}

void Random::SetSource(RandomSource* source) {
  g_source = source;
}

void Random::InitState(int seed) {
  Source().Reseed(seed);
}

float Random::value() {
  return static_cast<float>(Unit());
}

float Random::Range(float min, float max) {
  const double u = Unit();
  // Written as a blend so u = 0 and u = 1 give min and max exactly.
  return static_cast<float>((1.0 - u) * min + u * max);
}

// Range(5, 2) asks for 2 to 4 and adds 1, giving 3 to 5.
int Random::Range(int minInclusive, int maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  if (minInclusive < maxExclusive) return Source().NextInt(minInclusive, maxExclusive);
  // Swapped: (maxExclusive, minInclusive].
  return Source().NextInt(maxExclusive, minInclusive) + 1;
}

int Random::RangeInclusive(int min, int max) {
  if (min > max) std::swap(min, max);
  if (max < INT_MAX) return Source().NextInt(min, max + 1);
  // max + 1 would overflow here, so the range is shifted down by one and the result back up, which
  // keeps INT_MAX reachable.
  if (min > INT_MIN) return Source().NextInt(min - 1, max) + 1;
  // The whole int range does not fit an exclusive bound; INT_MAX itself is left out.
  return Source().NextInt(min, max);
}

Vector3 Random::insideUnitSphere() {
  // A fixed number of draws (no rejection loop), so a scripted source can never stall it.
  const double z = 2.0 * Unit() - 1.0;
  const double phi = 2.0 * std::numbers::pi * Unit();
  // Volume grows with the cube of the radius, so the cube root spreads points evenly instead of
  // crowding the centre.
  const double radius = std::cbrt(Unit());
  const double ring = std::sqrt(std::fmax(0.0, 1.0 - z * z)) * radius;
  return {static_cast<float>(ring * std::cos(phi)), static_cast<float>(ring * std::sin(phi)),
          static_cast<float>(z * radius)};
}

Vector3 Random::onUnitSphere() {
  // Equal steps in height cut equal areas from a sphere, so a uniform z covers the surface evenly.
  const double z = 2.0 * Unit() - 1.0;
  const double phi = 2.0 * std::numbers::pi * Unit();
  const double ring = std::sqrt(std::fmax(0.0, 1.0 - z * z));
  return {static_cast<float>(ring * std::cos(phi)), static_cast<float>(ring * std::sin(phi)),
          static_cast<float>(z)};
}

Vector2 Random::insideUnitCircle() {
  // Area grows with the square of the radius: a draw of 0.25 gives radius 0.5, which encloses a
  // quarter of the disc.
  const double radius = std::sqrt(Unit());
  const double theta = 2.0 * std::numbers::pi * Unit();
  return {static_cast<float>(radius * std::cos(theta)),
          static_cast<float>(radius * std::sin(theta))};
}
