#include "base/Trim.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(Trim, CutsTheCallersBlanksAtBothEndsOnly) {
  struct Case {
    std::string_view text;
    std::string_view blanks;
    std::string_view trimmed;
  } cases[] = {
      {" \t\n\v\f\rword \t\n\v\f\r", AsciiWhiteSpace, "word"},
      {"  two words  ", AsciiWhiteSpace, "two words"},
      {"word", AsciiWhiteSpace, "word"},
      {"", AsciiWhiteSpace, ""},
      {" \r\n ", AsciiWhiteSpace, ""},
      // Bytes of multi-byte characters are never blanks, nor is a no-break space.
      {"caf\xC3\xA9\xC2\xA0", AsciiWhiteSpace, "caf\xC3\xA9\xC2\xA0"},
      {"\xC2\x85x\xC2\x85", AsciiWhiteSpace, "\xC2\x85x\xC2\x85"},
      // A narrower set leaves the other white space in place.
      {"\f 1.5 \r\n", " \t\f\v", "1.5 \r\n"},
      {"\v key \t", " \t\r\n", "\v key"},
      {"\t value\t", " \t", "value"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed) << testing::PrintToString(c.text);
  EXPECT_EQ(Trim("\t x \n"), "x");
  static_assert(Trim("  x  ") == "x");
}

}  // namespace
