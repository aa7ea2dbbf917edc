#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RandomGenerator::init_state(uint32_t seed) {
  s_[0] = seed;
  for (uint32_t i = 1; i < 4; ++i) s_[i] = 1812433253u * (s_[i - 1] ^ (s_[i - 1] >> 30)) + i;
}

void RandomGenerator::set_state(const State& s) {
  if (s[0] == 0 && s[1] == 0 && s[2] == 0 && s[3] == 0) {
    init_state(0);
    return;
  }
  s_ = s;
}

uint32_t RandomGenerator::next_u32() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

int RandomGenerator::range(int a, int b) {
  if (b <= a) return a;
  // The span is computed in unsigned arithmetic so that a range as wide as
  // the whole int type does not overflow.
  const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
  return static_cast<int>(static_cast<uint32_t>(a) + next_u32() % span);
}

float RandomGenerator::value() {
  // 23 bits over [0, 1], both ends reachable.
  return static_cast<float>(next_u32() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomGenerator::range(float a, float b) { return a + (b - a) * value(); }

Vector2 RandomGenerator::inside_unit_circle() {
  // Square root of the radius fraction keeps the points even over the area.
  float angle = value() * 2 * kPi;
  float r = std::sqrt(value());
  return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector3 RandomGenerator::on_unit_sphere() {
  float z = range(-1.0f, 1.0f);
  float angle = value() * 2 * kPi;
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {std::cos(angle) * r, std::sin(angle) * r, z};
}

Vector3 RandomGenerator::inside_unit_sphere() { return on_unit_sphere() * std::cbrt(value()); }

RandomGenerator& Random::shared() {
  static RandomGenerator g(0);
  return g;
}

}  // namespace engine
