#pragma once
// A 64-bit digest of battle state (FNV-1a over a fixed little-endian byte
// form). Every saved-state record feeds each of its fields in declaration
// order, so two battles with equal digests at a step hold equal saved states;
// the determinism tests compare runs, restores and replays through it.
#include <cstdint>
#include <string_view>

#include "battle/sim/Fixed32.h"
#include "battle/sim/Vector2D.h"

namespace VozazaradAderaz {

class StateHasher {
 public:
  void AddU64(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Add(int64_t v) { AddU64(static_cast<uint64_t>(v)); }
  void Add(int32_t v) { AddU64(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void Add(bool v) { Byte(v ? 1 : 0); }
  void Add(Fixed32 v) { Add(v.RawValue()); }
  void Add(const Vector2D& v) {
    Add(v.x);
    Add(v.y);
  }
  template <class E>
  requires std::is_enum_v<E>
  void Add(E v) { Add(static_cast<int64_t>(v)); }
  void Add(std::string_view s) {
    AddU64(s.size());
    for (char c : s) Byte(static_cast<uint8_t>(c));
  }
  // Marks the start of a list, so that lists of different lengths differ.
  void Count(std::size_t n) { AddU64(n); }

  uint64_t Digest() const { return m_hash; }

 private:
  void Byte(uint8_t b) {
    m_hash ^= b;
    m_hash *= 0x100000001B3ull;
  }
  uint64_t m_hash = 0xCBF29CE484222325ull;
};

}  // namespace VozazaradAderaz
