#include "battle/sim/Fixed32.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "battle/sim/FloatIntHelper.h"
#include "base/ParsingHelpers.h"

namespace {

constexpr auto TruncateToInt32 = &FloatIntHelper::TruncateToInt32;
constexpr auto TruncateToInt64 = &FloatIntHelper::TruncateToInt64;

// Entry i: sin(i * pi / 16384) in double, rounded to single precision, then
// converted like any other single-precision value.
std::array<int64_t, Fixed32::SinLUTSize> BuildSinTable() {
  std::array<int64_t, Fixed32::SinLUTSize> t{};
  for (int32_t i = 0; i < Fixed32::SinLUTSize; ++i) {
    double angle = static_cast<double>(i) * std::numbers::pi / 16384.0;
    t[static_cast<std::size_t>(i)] = Fixed32(static_cast<float>(std::sin(angle))).RawValue();
  }
  return t;
}

const std::array<int64_t, Fixed32::SinLUTSize>& SinTable() {
  static const std::array<int64_t, Fixed32::SinLUTSize> table = BuildSinTable();
  return table;
}

}  // namespace

Fixed32::Fixed32(float f) {
  float scaled = f * 65536.0f;
  m_rawValue = TruncateToInt64(std::nearbyint(static_cast<double>(scaled)));
}

int64_t Fixed32::SinTableEntry(int32_t index) {
  return SinTable()[static_cast<std::size_t>(index)];
}

Fixed32 Fixed32::Sin(Fixed32 a) {
  Fixed32 q = Floor(a / PID2);
  int32_t n = TruncateToInt32(static_cast<float>(q));
  int32_t m = n % 4;
  bool reflect = m == 1 || m == -3 || m == 3 || m == -1;
  bool negative = m == 2 || m == -2 || m == 3 || m == -1;
  Fixed32 f = (a - PID2 * Fixed32(n)) / PID2;
  if (reflect) f = One - f;
  // f lies in [0, 1] for every angle whose quadrant number is exact; far out
  // of that range the index is kept inside the table.
  int64_t index = f.m_rawValue >> 3;
  if (index < 0) index = 0;
  if (index > SinLUTSize - 1) index = SinLUTSize - 1;
  Fixed32 value = FromRaw(SinTable()[static_cast<std::size_t>(index)]);
  return value * (negative ? -One : One);
}

Fixed32 Fixed32::Cos(Fixed32 a) {
  return Sin(a + PID2);
}

Fixed32 Fixed32::Atan2(Fixed32 y, Fixed32 x) {
  if (x == Zero && y == Zero) return Zero;
  const Fixed32 k1 = FromRaw(64336);
  const Fixed32 k3 = FromRaw(12864);
  Fixed32 ay = Abs(y);
  Fixed32 r;
  Fixed32 base;
  if (x >= Zero) {
    r = (x - ay) / (x + ay);
    base = PID4;
  } else {
    r = (x + ay) / (ay - x);
    base = ThreePID4;
  }
  Fixed32 r3 = (r * r) * r;
  Fixed32 angle = base - r * k1 + r3 * k3;
  return y < Zero ? -angle : angle;
}

Fixed32 Fixed32::SqrtBeyondExactRange(int64_t num) {
  // Above 2^32 the root is computed as on every other machine of the game:
  // digit by digit in 64-bit integers, 16 integer bits and then 8 fraction
  // bits. The integer part stops at 65535, whose square leaves the remainder
  // num - 65535^2; shifted left 16 bits that remainder wraps in 64 bits, and
  // the fraction bits (from bit 8 down, adding to the integer part's last
  // bit) are taken while it still holds (result + 2^k)^2 - result^2.
  constexpr int64_t kIntegerPart = 65535;
  int64_t rem = WrapShl(num - kIntegerPart * kIntegerPart, 16);
  int64_t result = kIntegerPart << 8;
  for (int32_t k = 8; k >= 0; --k) {
    const int64_t step = (int64_t{1} << (2 * k)) + (result << (k + 1));
    if (rem >= step) {
      rem -= step;
      result += int64_t{1} << k;
    }
  }
  return FromRaw(result);
}

Fixed32 Fixed32::Pow(int32_t x, int32_t y) {
  if (x == 0) return y == 0 ? One : Zero;
  Fixed32 result = One;
  Fixed32 fx(x);
  if (y > 0) {
    for (int64_t i = 0; i < y && result != Zero; ++i) result = result * fx;
  } else if (y < 0) {
    // Once the result is zero every further quotient stays zero.
    for (int64_t i = 0; i < -static_cast<int64_t>(y) && result != Zero; ++i) result = result / fx;
  }
  return result;
}

std::string Fixed32::Serialize() const {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, m_rawValue);
  return std::string(buf, res.ptr);
}

Fixed32 Fixed32::Deserialize(std::string_view text) {
  return FromRaw(ParsingHelpers::ParseInt32(text));
}

std::string Fixed32::ToString() const {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(*this));
  return std::string(buf, res.ptr);
}

std::string Fixed32::RawValueEncoded() const {
  static constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  uint64_t magnitude =
      m_rawValue < 0 ? 0 - static_cast<uint64_t>(m_rawValue) : static_cast<uint64_t>(m_rawValue);
  std::string out;
  do {
    out.insert(out.begin(), digits[magnitude % 62]);
    magnitude /= 62;
  } while (magnitude != 0);
  if (m_rawValue < 0) out.insert(out.begin(), '-');
  return out;
}
