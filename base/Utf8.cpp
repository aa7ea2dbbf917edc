#include "base/Utf8.h"

#include <cstdint>

namespace Utf8 {

CodePoint Decode(std::string_view bytes, std::size_t at) {
  const auto b0 = static_cast<unsigned char>(bytes[at]);
  if (b0 < 0x80) return {b0, 1, true};
  std::size_t length = 0;
  uint32_t cp = 0;
  uint32_t minimum = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1Fu, minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0Fu, minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07u, minimum = 0x10000;
  } else {
    return {};
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= bytes.size()) return {Replacement, k, false};
    const auto b = static_cast<unsigned char>(bytes[at + k]);
    if ((b & 0xC0u) != 0x80u) return {Replacement, k, false};
    cp = (cp << 6) | (b & 0x3Fu);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {Replacement, length, false};
  return {static_cast<char32_t>(cp), length, true};
}

std::size_t FirstInvalid(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const CodePoint read = Decode(bytes, i);
    if (!read.WellFormed) return i;
    i += read.Length;
  }
  return std::string_view::npos;
}

}  // namespace Utf8
