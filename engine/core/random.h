#pragma once
// Random numbers for looks: xorshift128 generators. One shared generator
// serves the engine and the game's draws that need not repeat; independent
// generators (one per particle system, say) give repeatable sequences of
// their own. Seeding: the first state word is the seed, each further word is
// 1812433253 * (w ^ (w >> 30)) + i of the word before it, as 32-bit unsigned
// arithmetic, so a seed always gives the same sequence.
#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class RandomGenerator {
 public:
  using State = std::array<uint32_t, 4>;

  explicit RandomGenerator(uint32_t seed = 0) { init_state(seed); }
  void init_state(uint32_t seed);
  const State& state() const { return s_; }
  // An all-zero state would only ever give zero; it is replaced by seed 0's.
  void set_state(const State& s);

  // The next raw 32-bit word.
  uint32_t next_u32();
  // [a, b): a when b <= a.
  int range(int a, int b);
  // [a, b], both ends included (either order).
  float range(float a, float b);
  // [0, 1].
  float value();
  Vector2 inside_unit_circle();
  Vector3 inside_unit_sphere();
  Vector3 on_unit_sphere();

 private:
  State s_{};
};

// The shared generator.
class Random {
 public:
  static void init_state(uint32_t seed) { shared().init_state(seed); }
  static RandomGenerator::State state() { return shared().state(); }
  static void set_state(const RandomGenerator::State& s) { shared().set_state(s); }
  static int range(int a, int b) { return shared().range(a, b); }
  static float range(float a, float b) { return shared().range(a, b); }
  static float value() { return shared().value(); }
  static Vector2 inside_unit_circle() { return shared().inside_unit_circle(); }
  static Vector3 on_unit_sphere() { return shared().on_unit_sphere(); }
  static RandomGenerator& shared();
};

}  // namespace engine
