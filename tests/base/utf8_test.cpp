/*
 * Checks UTF-8 decoding, validation and encoding at the edges of what the encoding allows.
 * Decoding reports a value, a length and whether the bytes were well formed, and validation gives
 * the position of the first sequence that is not. Encoding is checked by appending a code point
 * and then decoding the expected bytes again.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(Utf8Decode, WellFormedAndBrokenSequences) {
  struct Case {
    std::string_view bytes;
    char32_t value;
    // The number of bytes to move on by. It is at least 1 in the broken cases too, so a loop over
    // such text still advances.
    std::size_t length;
    bool wellFormed;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"A"sv, U'A', 1, true},
      {"\xC3\xA9"sv, U'\u00E9', 2, true},
      {"\xE2\x80\xA8"sv, U'\u2028', 3, true},
      {"\xF0\x9F\x98\x80"sv, U'\U0001F600', 4, true},
      {"\xF4\x8F\xBF\xBF"sv, U'\U0010FFFF', 4, true},
      // Lead bytes that start nothing: one byte each.
      {"\x80"sv, 0xFFFD, 1, false},
      {"\xC0\xA0"sv, 0xFFFD, 1, false},
      {"\xC1\xBF"sv, 0xFFFD, 1, false},
      {"\xF5\x80\x80\x80"sv, 0xFFFD, 1, false},
      // A byte that does not continue is left for the next read.
      {"\xE2\x80("sv, 0xFFFD, 2, false},
      {"\xC3("sv, 0xFFFD, 1, false},
      {"\xF0\x9F\x98"sv, 0xFFFD, 3, false},  // cut short by the end
      // Complete but not allowed: overlong, surrogate, past U+10FFFF.
      {"\xE0\x80\xA0"sv, 0xFFFD, 3, false},
      {"\xED\xA0\x80"sv, 0xFFFD, 3, false},
      {"\xF4\x90\x80\x80"sv, 0xFFFD, 4, false},
  };
  for (const Case& c : cases) {
    const Utf8::CodePoint read = Utf8::Decode(c.bytes, 0);
    // PrintToString escapes the bytes, which keeps broken sequences legible in a failure message.
    EXPECT_EQ(read.Value, c.value) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.Length, c.length) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.WellFormed, c.wellFormed) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Utf8FirstInvalid, FindsTheFirstBrokenSequence) {
  using namespace std::string_view_literals;
  EXPECT_EQ(Utf8::FirstInvalid(""sv), std::string_view::npos);
  EXPECT_EQ(Utf8::FirstInvalid("caf\xC3\xA9 \xE2\x80\xA8"sv), std::string_view::npos);
  EXPECT_EQ(Utf8::FirstInvalid("ab\xC3"sv), 2u);
  // The first letter fills bytes 0 and 1, so the encoded surrogate is reported at its start, 2.
  EXPECT_EQ(Utf8::FirstInvalid("\xC3\xA9\xED\xA0\x80x"sv), 2u);
  EXPECT_TRUE(Utf8::IsValid("plain"sv));
  EXPECT_FALSE(Utf8::IsValid("\xC0\xBB"sv));  // an overlong ';'
}

// The values sit on both sides of the length limits: U+07FF is the last with two bytes, U+0800 the
// first with three, U+10000 the first with four.
TEST(Utf8Append, WritesTheShortestFormAndReplacesWhatIsNoCodePoint) {
  struct Case {
    char32_t value;
    std::string_view bytes;
  } cases[] = {
      {U'A', "A"},
      {U'\u00E9', "\xC3\xA9"},
      {U'\u07FF', "\xDF\xBF"},
      {U'\u0800', "\xE0\xA0\x80"},
      {U'\uFFFD', "\xEF\xBF\xBD"},
      {U'\U00010000', "\xF0\x90\x80\x80"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    // The leading "<" shows that Append adds to the string and keeps its content.
    std::string out = "<";
    Utf8::Append(out, c.value);
    std::string expected = "<";
    expected += c.bytes;
    EXPECT_EQ(out, expected) << static_cast<uint32_t>(c.value);
    EXPECT_EQ(Utf8::Decode(c.bytes, 0).Length, c.bytes.size());
  }
}

}  // namespace
