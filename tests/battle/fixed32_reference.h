#pragma once
// The square root of Fixed32 as first written, kept as the oracle of the
// faster one: digit by digit in wrapping 64-bit integers, first the 16 integer
// bits (the scan for the next bit starting again below each bit found), then
// 8 fraction bits from the remainder shifted left by 16. Fixed32::Sqrt must
// give the same raw value for every raw input.
#include <cstdint>

namespace fixed32_reference {

inline int64_t WrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t WrapSub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t WrapShl(int64_t a, int n) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) << n);
}

inline int64_t SqrtRaw(int64_t num) {
  if (num < 0) return 0;
  int64_t result = int64_t{1} << 15;
  int32_t n = 15;
  int64_t b = int64_t{1} << 30;
  if (num < b) {
    while (b > num) {
      result >>= 1;
      b >>= 2;
      --n;
    }
  }
  int64_t rem = WrapSub(num, b);
  auto pass = [&]() {
    while (rem >= 1 && n > 0) {
      bool found = false;
      for (int32_t k = n - 1; k >= 0; --k) {
        int64_t t = WrapAdd(WrapShl(1, 2 * k), WrapShl(result, k + 1));
        if (rem >= t) {
          rem = WrapSub(rem, t);
          result = WrapAdd(result, int64_t{1} << k);
          n = k;
          found = true;
          break;
        }
      }
      if (!found) break;
    }
  };
  pass();
  result = WrapShl(result, 8);
  rem = WrapShl(rem, 16);
  n = 9;
  pass();
  return result;
}

}  // namespace fixed32_reference
