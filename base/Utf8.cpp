/*
 * Reads and writes single UTF-8 sequences and finds the first broken one in a text. Decode judges
 * one sequence, and FirstInvalid walks the text by the Length that Decode returns. Append reverses
 * Decode for valid code points.
 */
#include "base/Utf8.h"

#include <cstdint>

namespace Utf8 {

CodePoint Decode(std::string_view bytes, std::size_t at) {
  const auto b0 = static_cast<unsigned char>(bytes[at]);
  if (b0 < 0x80) return {b0, 1, true};
  const std::size_t length = SequenceLength(b0);
  // The default CodePoint is a malformed Replacement of length 1, so a caller stepping by Length
  // still moves on.
  if (length == 1) return {};
  // The payload bits of the lead byte and the smallest code point that needs
  // this many bytes.
  static constexpr uint32_t kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  uint32_t cp = b0 & kLeadMask[length];
  const uint32_t minimum = kMinimum[length];
  for (std::size_t k = 1; k < length; ++k) {
    // Length k leaves out the byte that broke the sequence: E2 82 41 reads as a Replacement of
    // length 2, and 41 is read next.
    if (at + k >= bytes.size()) return {Replacement, k, false};
    const auto b = static_cast<unsigned char>(bytes[at + k]);
    if ((b & 0xC0u) != 0x80u) return {Replacement, k, false};
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // Refuses overlong forms (E0 80 80), surrogates (ED A0 80 is U+D800) and values past the end (F4
  // 90 80 80 is 0x110000).
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {Replacement, length, false};
  return {static_cast<char32_t>(cp), length, true};
}

void Append(std::string& out, char32_t codePoint) {
  auto u = static_cast<uint32_t>(codePoint);
  if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) u = Replacement;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    // U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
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
