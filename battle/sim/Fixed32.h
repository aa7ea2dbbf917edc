#pragma once
// Fixed32: the battle's number. A signed 64-bit raw value with 16 fractional
// bits (the value is raw / 65536). Every quantity that can change a battle's
// outcome is one of these (or a Vector2D of them, or an integer), so that every
// client and the server compute bit-identical battles.
//
// All arithmetic wraps on 64-bit overflow (it is done on unsigned values and
// converted back), a zero divisor gives 0, and nothing ever throws except the
// text reader. Floating point enters only through the explicit conversions.
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace fixed32_detail {

// Entry t (1024..4095 are used): one more than floor(sqrt((t + 1) * 2^18)),
// 512 times an upper bound of sqrt(t + 1), to 15 bits.
constexpr std::array<uint16_t, 4096> BuildRootTable() {
  std::array<uint16_t, 4096> table{};
  for (uint32_t t = 0; t < table.size(); ++t) {
    const uint64_t v = uint64_t{t + 1} << 18;
    uint64_t low = 0, high = uint64_t{1} << 16;  // floor(sqrt(v)) lies in [low, high)
    while (high - low > 1) {
      const uint64_t mid = (low + high) / 2;
      (mid * mid <= v ? low : high) = mid;
    }
    table[t] = static_cast<uint16_t>(low + 1);
  }
  return table;
}
inline constexpr std::array<uint16_t, 4096> RootTable = BuildRootTable();

// floor(sqrt(n)) for 2^16 <= n <= 2^48, in integers only. The table gives a
// first value from the top 11 or 12 bits of n (within 2^-11 of the root); one
// integer Newton step lands at or above floor(sqrt(n)) (an arithmetic mean
// is never below a geometric one) and at most two above it; the loop
// steps down to the root.
inline uint64_t IntegerRoot(uint64_t n) {
  const int bits = 64 - std::countl_zero(n);  // 17..49
  const int shift = (bits - 11) & ~1;         // even; n >> shift is 1024..4095
  uint64_t r = (uint64_t{RootTable[n >> shift]} << (shift / 2)) >> 9;
  r = (r + n / r) >> 1;
  while (r * r > n) --r;
  return r;
}

}  // namespace fixed32_detail

class Fixed32 {
 public:
  static constexpr int32_t FractionBitCount = 16;
  static constexpr int64_t FractionValue = 65536;
  static constexpr uint32_t FractionMask = 0x0000FFFFu;
  static constexpr uint32_t IntegerMask = 0xFFFF0000u;
  static constexpr int32_t SinLUTTablePrecision = 13;
  static constexpr int32_t SinLUTValuePrecision = 16;
  static constexpr int32_t SinLUTSize = (1 << SinLUTTablePrecision) + 1;  // 8193 entries

  constexpr Fixed32() = default;
  // The integer conversion: i shifted left 16 bits in 32-bit two's complement,
  // then sign-extended. Exact for -32768..32767; 32768 becomes -32768.
  constexpr Fixed32(int32_t i)  // NOLINT(google-explicit-constructor): the model relies on it
      : m_rawValue(static_cast<int32_t>(static_cast<uint32_t>(i) << FractionBitCount)) {}
  // Wider or unsigned integers must say whether they are raw values or numbers.
  Fixed32(int64_t) = delete;
  Fixed32(uint32_t) = delete;
  Fixed32(uint64_t) = delete;
  // f * 65536 in single precision, widened, rounded to nearest (ties to even)
  // and truncated to 64 bits. NaN and values beyond the 64-bit range give the
  // raw value -2^63, the value the usual hardware conversion yields.
  explicit Fixed32(float f);
  Fixed32(double) = delete;  // the model converts from single precision only

  // The raw value stored unchanged.
  static constexpr Fixed32 FromRaw(int64_t rawValue) {
    Fixed32 r;
    r.m_rawValue = rawValue;
    return r;
  }

  constexpr int64_t RawValue() const { return m_rawValue; }
  // The raw value converted to single precision (nearest), times 2^-16.
  explicit operator float() const { return static_cast<float>(m_rawValue) * (1.0f / 65536.0f); }

  // ---- constants (raw values fixed; the derived ones carry their truncation) ----
  static const Fixed32 MaxValue, Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Twenty,
      OneHundred, OneThousand, FortyFive, Ninety, OneThreeFive, OneEighty, ThreeSixty, Half, OneQuarter,
      OneTenth, TwoTenth, ThreeTenth, FourTenth, FiveTenth, SixTenth, SevenTenth, EightTenth, NineTenth,
      OneTwentieth, OneHundreth, OneThousanth, TwoPI, PI, PID2, PID4, ThreePID4, Deg2Rad, Rad2Deg;

  // ---- arithmetic (wrapping) ----
  friend constexpr Fixed32 operator+(Fixed32 a, Fixed32 b) {
    return FromRaw(WrapAdd(a.m_rawValue, b.m_rawValue));
  }
  friend constexpr Fixed32 operator-(Fixed32 a, Fixed32 b) {
    return FromRaw(WrapSub(a.m_rawValue, b.m_rawValue));
  }
  friend constexpr Fixed32 operator-(Fixed32 a) { return FromRaw(WrapSub(0, a.m_rawValue)); }
  // The 64-bit product shifted right 16 bits arithmetically: rounds toward -inf.
  friend constexpr Fixed32 operator*(Fixed32 a, Fixed32 b) {
    return FromRaw(WrapMul(a.m_rawValue, b.m_rawValue) >> FractionBitCount);
  }
  // (a << 16) / b truncating toward zero; a zero divisor gives 0.
  friend constexpr Fixed32 operator/(Fixed32 a, Fixed32 b) {
    return FromRaw(WrapDiv(WrapShl(a.m_rawValue, FractionBitCount), b.m_rawValue));
  }
  Fixed32& operator+=(Fixed32 b) { return *this = *this + b; }
  Fixed32& operator-=(Fixed32 b) { return *this = *this - b; }
  Fixed32& operator*=(Fixed32 b) { return *this = *this * b; }
  Fixed32& operator/=(Fixed32 b) { return *this = *this / b; }

  friend constexpr bool operator==(Fixed32 a, Fixed32 b) { return a.m_rawValue == b.m_rawValue; }
  friend constexpr bool operator!=(Fixed32 a, Fixed32 b) { return a.m_rawValue != b.m_rawValue; }
  friend constexpr bool operator<(Fixed32 a, Fixed32 b) { return a.m_rawValue < b.m_rawValue; }
  friend constexpr bool operator>(Fixed32 a, Fixed32 b) { return a.m_rawValue > b.m_rawValue; }
  friend constexpr bool operator<=(Fixed32 a, Fixed32 b) { return a.m_rawValue <= b.m_rawValue; }
  friend constexpr bool operator>=(Fixed32 a, Fixed32 b) { return a.m_rawValue >= b.m_rawValue; }

  bool Equals(Fixed32 other) const { return m_rawValue == other.m_rawValue; }
  // The low 32 bits of the raw value XOR its high 32 bits.
  int32_t GetHashCode() const {
    auto u = static_cast<uint64_t>(m_rawValue);
    return static_cast<int32_t>(static_cast<uint32_t>(u) ^ static_cast<uint32_t>(u >> 32));
  }

  // ---- helpers ----
  static constexpr Fixed32 Max(Fixed32 a, Fixed32 b) { return b > a ? b : a; }
  static constexpr Fixed32 Min(Fixed32 a, Fixed32 b) { return b < a ? b : a; }
  static constexpr Fixed32 Floor(Fixed32 a) { return FromRaw(a.m_rawValue & ~int64_t{0xFFFF}); }
  static constexpr int32_t FloorToInt(Fixed32 a) {
    return static_cast<int32_t>(a.m_rawValue >> FractionBitCount);
  }
  static constexpr Fixed32 Ceil(Fixed32 a) {
    return (a.m_rawValue & 0xFFFF) != 0 ? Floor(a) + One : Floor(a);
  }
  static constexpr int32_t CeilToInt(Fixed32 a) {
    return static_cast<int32_t>(static_cast<uint32_t>(FloorToInt(a)) +
                                ((a.m_rawValue & 0xFFFF) != 0 ? 1u : 0u));
  }
  // Halves go up: -2.5 gives -2, 2.5 gives 3.
  static constexpr Fixed32 Round(Fixed32 a) {
    return (a.m_rawValue & 0x8000) != 0 ? Floor(a) + One : Floor(a);
  }
  static constexpr int32_t RoundToInt(Fixed32 a) {
    return static_cast<int32_t>(static_cast<uint32_t>(FloorToInt(a)) +
                                static_cast<uint32_t>((a.m_rawValue >> 15) & 1));
  }
  static constexpr Fixed32 Abs(Fixed32 a) { return a < Fixed32() ? -a : a; }
  // Raised to min, then lowered to max (max wins when min > max).
  static constexpr Fixed32 Clamp(Fixed32 v, Fixed32 min, Fixed32 max) {
    if (v < min) v = min;
    if (v > max) v = max;
    return v;
  }

  // Radians. Sin reads a quarter-wave table without interpolation.
  static Fixed32 Sin(Fixed32 a);
  static Fixed32 Cos(Fixed32 a);
  // A cubic approximation, in radians.
  static Fixed32 Atan2(Fixed32 y, Fixed32 x);
  // Raw result floor(sqrt(raw * 65536)), exact for raw 0..2^32; zero and
  // negative give 0. Above 2^32 the digit-by-digit result of 64-bit integers:
  // an integer part that stops at 65535 and fraction bits from a remainder
  // that wraps (the server computes the same).
  static Fixed32 Sqrt(Fixed32 a) {
    const int64_t num = a.m_rawValue;
    if (num <= 0) return Zero;
    if (num <= (int64_t{1} << 32)) return FromRaw(static_cast<int64_t>(fixed32_detail::IntegerRoot(static_cast<uint64_t>(num) << 16)));
    return SqrtBeyondExactRange(num);
  }
  // x^y for integers by repeated Fixed32 products or quotients, each rounded.
  static Fixed32 Pow(int32_t x, int32_t y);

  // Degrees. One correction only: values within a turn of the range.
  static inline Fixed32 ClampRotation(Fixed32 r, Fixed32 min);
  static inline Fixed32 ClampRotation(Fixed32 r);
  static inline Fixed32 DeltaAngle(Fixed32 from, Fixed32 to);
  static inline void UpdateAngle(Fixed32& angle, Fixed32 target, Fixed32 maxChange);
  static inline void UpdateValue(Fixed32& value, Fixed32 target, Fixed32 maxChange);

  // The raw value in decimal.
  std::string Serialize() const;
  // A signed 32-bit decimal integer used as the raw value; FormatError otherwise.
  static Fixed32 Deserialize(std::string_view text);
  // The single-precision value for display and logs.
  std::string ToString() const;
  // The absolute raw value in base 62 ("0"-"9", "A"-"Z", "a"-"z"), "-" first when negative.
  std::string RawValueEncoded() const;

  // The quarter-wave table entry (0..8192), for tests and tools.
  static int64_t SinTableEntry(int32_t index);

 private:
  static Fixed32 SqrtBeyondExactRange(int64_t num);

  static constexpr int64_t WrapAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
  }
  static constexpr int64_t WrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
  }
  static constexpr int64_t WrapMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
  }
  static constexpr int64_t WrapShl(int64_t a, int n) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) << n);
  }
  // Truncating division; 0 for a zero divisor, and the wrapped quotient for
  // the one overflowing case (-2^63 / -1).
  static constexpr int64_t WrapDiv(int64_t a, int64_t b) {
    if (b == 0) return 0;
    if (b == -1) return WrapSub(0, a);
    return a / b;
  }

  int64_t m_rawValue = 0;
};

inline constexpr Fixed32 Fixed32::MaxValue = Fixed32::FromRaw(0x7FFFFFFF);
inline constexpr Fixed32 Fixed32::Zero = Fixed32::FromRaw(0);
inline constexpr Fixed32 Fixed32::One = Fixed32::FromRaw(65536);
inline constexpr Fixed32 Fixed32::Two = Fixed32::FromRaw(65536 * 2);
inline constexpr Fixed32 Fixed32::Three = Fixed32::FromRaw(65536 * 3);
inline constexpr Fixed32 Fixed32::Four = Fixed32::FromRaw(65536 * 4);
inline constexpr Fixed32 Fixed32::Five = Fixed32::FromRaw(65536 * 5);
inline constexpr Fixed32 Fixed32::Six = Fixed32::FromRaw(65536 * 6);
inline constexpr Fixed32 Fixed32::Seven = Fixed32::FromRaw(65536 * 7);
inline constexpr Fixed32 Fixed32::Eight = Fixed32::FromRaw(65536 * 8);
inline constexpr Fixed32 Fixed32::Nine = Fixed32::FromRaw(65536 * 9);
inline constexpr Fixed32 Fixed32::Ten = Fixed32::FromRaw(655360);
inline constexpr Fixed32 Fixed32::Twenty = Fixed32::FromRaw(1310720);
inline constexpr Fixed32 Fixed32::OneHundred = Fixed32::FromRaw(6553600);
inline constexpr Fixed32 Fixed32::OneThousand = Fixed32::FromRaw(65536000);
inline constexpr Fixed32 Fixed32::FortyFive = Fixed32::FromRaw(2949120);
inline constexpr Fixed32 Fixed32::Ninety = Fixed32::FromRaw(5898240);
inline constexpr Fixed32 Fixed32::OneThreeFive = Fixed32::FromRaw(8847360);
inline constexpr Fixed32 Fixed32::OneEighty = Fixed32::FromRaw(11796480);
inline constexpr Fixed32 Fixed32::ThreeSixty = Fixed32::FromRaw(23592960);
inline constexpr Fixed32 Fixed32::Half = Fixed32::FromRaw(32768);
inline constexpr Fixed32 Fixed32::OneQuarter = Fixed32::One / Fixed32::Four;
inline constexpr Fixed32 Fixed32::OneTenth = Fixed32::One / Fixed32::Ten;
inline constexpr Fixed32 Fixed32::TwoTenth = Fixed32::Two / Fixed32::Ten;
inline constexpr Fixed32 Fixed32::ThreeTenth = Fixed32::Three / Fixed32::Ten;
inline constexpr Fixed32 Fixed32::FourTenth = Fixed32::Four / Fixed32::Ten;
inline constexpr Fixed32 Fixed32::FiveTenth = Fixed32::Five / Fixed32::Ten;
inline constexpr Fixed32 Fixed32::SixTenth = Fixed32::Six / Fixed32::Ten;
inline constexpr Fixed32 Fixed32::SevenTenth = Fixed32::Seven / Fixed32::Ten;
inline constexpr Fixed32 Fixed32::EightTenth = Fixed32::Eight / Fixed32::Ten;
inline constexpr Fixed32 Fixed32::NineTenth = Fixed32::Nine / Fixed32::Ten;
inline constexpr Fixed32 Fixed32::OneTwentieth = Fixed32::One / Fixed32::Twenty;
inline constexpr Fixed32 Fixed32::OneHundreth = Fixed32::One / Fixed32::OneHundred;
inline constexpr Fixed32 Fixed32::OneThousanth = Fixed32::One / Fixed32::OneThousand;
inline constexpr Fixed32 Fixed32::TwoPI = Fixed32::FromRaw(411774);
inline constexpr Fixed32 Fixed32::PI = Fixed32::FromRaw(205887);
inline constexpr Fixed32 Fixed32::PID2 = Fixed32::PI / Fixed32::Two;
inline constexpr Fixed32 Fixed32::PID4 = Fixed32::PI / Fixed32::Four;
inline constexpr Fixed32 Fixed32::ThreePID4 = (Fixed32::PI * Fixed32::Three) / Fixed32::Four;
inline constexpr Fixed32 Fixed32::Deg2Rad = Fixed32::PI / Fixed32::OneEighty;
inline constexpr Fixed32 Fixed32::Rad2Deg = Fixed32::OneEighty / Fixed32::PI;

// The degree helpers, small enough to stay inline in every step.
inline Fixed32 Fixed32::ClampRotation(Fixed32 r, Fixed32 min) {
  if (r < min) return r + ThreeSixty;
  if (r >= min + ThreeSixty) return r - ThreeSixty;
  return r;
}

inline Fixed32 Fixed32::ClampRotation(Fixed32 r) {
  return ClampRotation(r, -OneEighty);
}

inline Fixed32 Fixed32::DeltaAngle(Fixed32 from, Fixed32 to) {
  return ClampRotation(to - from);
}

inline void Fixed32::UpdateAngle(Fixed32& angle, Fixed32 target, Fixed32 maxChange) {
  target = ClampRotation(target, angle - OneEighty);
  UpdateValue(angle, target, maxChange);
}

inline void Fixed32::UpdateValue(Fixed32& value, Fixed32 target, Fixed32 maxChange) {
  if (value < target)
    value = Min(value + maxChange, target);
  else if (target < value)
    value = Max(value - maxChange, target);
}
