#pragma once
// The deterministic generator of everything that must look the same after
// every rebuild (scenery placement, variants, tints): seeded with a cell's
// RandomSeed, its Key or a fixed constant, a seed always gives the same
// sequence.
#include <cstdint>

#include "engine/core/random.h"

namespace ZarizadirEzoder {

class SeededRandom {
 public:
  explicit SeededRandom(uint32_t seed) : m_generator(seed) {}

  // [0, 1).
  double NextDouble() { return static_cast<double>(m_generator.next_u32()) / 4294967296.0; }
  // [0, n); 0 when n <= 0 (one draw either way).
  int32_t Next(int32_t n) {
    const double d = NextDouble();
    return n > 0 ? static_cast<int32_t>(d * static_cast<double>(n)) : 0;
  }
  // [min, max); min when max <= min (one draw either way).
  int32_t Next(int32_t min, int32_t max) { return max > min ? min + Next(max - min) : (Next(0), min); }
  // A non-negative integer.
  int32_t Next() { return static_cast<int32_t>(m_generator.next_u32() >> 1); }
  // Uniform in [-max, max), one draw.
  float NextSigned(float max) { return static_cast<float>((2.0 * NextDouble() - 1.0) * static_cast<double>(max)); }

  engine::RandomGenerator& Generator() { return m_generator; }

 private:
  engine::RandomGenerator m_generator;
};

}  // namespace ZarizadirEzoder
