#pragma once
// The one reader of UTF-8 byte sequences. A sequence is well formed when its
// lead byte is 0x00-0x7F, 0xC2-0xDF, 0xE0-0xEF or 0xF0-0xF4, the
// continuation bytes it needs follow, and it is the shortest form of a code
// point up to U+10FFFF that is no surrogate. Anything else reads as one
// replacement character over the bytes of the broken sequence: the lead byte
// and the continuation bytes after it, up to the length the lead byte names
// (a byte that does not continue the sequence is left for the next read).
// Writing goes the other way: every code point as its shortest sequence.
#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

struct CodePoint {
  char32_t Value = Replacement;  // the code point, Replacement when not well formed
  std::size_t Length = 1;        // the bytes read, at least one
  bool WellFormed = false;
};

// The bytes of the sequence a lead byte opens; 1 for a byte that opens none.
constexpr std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// The sequence that starts at bytes[at]; at must be inside bytes.
CodePoint Decode(std::string_view bytes, std::size_t at);

// Appends the sequence of a code point; a surrogate or a value above
// U+10FFFF is written as Replacement.
void Append(std::string& out, char32_t codePoint);

// The index of the first byte that does not start a well-formed sequence;
// npos when every sequence is well formed.
std::size_t FirstInvalid(std::string_view bytes);
inline bool IsValid(std::string_view bytes) { return FirstInvalid(bytes) == std::string_view::npos; }

}  // namespace Utf8
