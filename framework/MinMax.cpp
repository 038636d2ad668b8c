/*
 * Draws a random value from the range or limits one to it.
 */
#include "framework/MinMax.h"

#include "platform/math/random.h"

float MinMax::RandomValue() const {
  return Random::Range(min, max);
}

float MinMax::Clamp(float value) const {
  // min is tested first: with min 5 and max 1, a value of 3 gives 5.
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
