/*
 * Checks composite formatting by comparing finished strings, mostly from tables of cases. The
 * tests cover placeholder positions, malformed input, number formats and argument types; the rule
 * behind them is that a placeholder which cannot be filled stays in the text as written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "base/CompositeFormat.h"

namespace {

#define FORMAT_TEST_SEASON_VALUES(V, A) V(Summer) V(Winter)
ENGINE_ENUM(FormatSeason, int, FORMAT_TEST_SEASON_VALUES)

TEST(StringFormat, FillsPlaceholdersByPosition) {
  // Every case gets the arguments "gold" and 7. A positive width pads on the left, so {0,6} puts
  // two spaces before the four letters; a negative one pads on the right.
  struct Case {
    const char* format;
    std::string expected;
  } cases[] = {
      {"{0} {1}", "gold 7"},
      {"{1}-{0}-{1}", "7-gold-7"},
      {"no placeholders", "no placeholders"},
      {"{{0}} is {0}", "{0} is gold"},
      {"}} and {{", "} and {"},
      {"{0,6}|{0,-6}|", "  gold|gold  |"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringFormat(c.format, "gold", 7), c.expected) << c.format;
}

TEST(StringFormat, NeverThrowsAndKeepsWhatItCannotFill) {
  // With "a" as the sole argument, index 0 alone can be filled. A bad index or width leaves the
  // placeholder untouched, while an unknown format such as Q7 is ignored and the value still
  // printed.
  struct Case {
    const char* format;
    std::string expected;
  } cases[] = {
      {"{0} {1} {2}", "a {1} {2}"},
      {"{5}", "{5}"},
      {"{x}", "{x}"},
      {"{}", "{}"},
      {"{-1}", "{-1}"},
      {"open {0", "open {0"},
      {"{0,abc}", "{0,abc}"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"{0:Q7}", "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringFormat(c.format, "a"), c.expected) << c.format;
  EXPECT_EQ(StringFormat("{0}"), "{0}");
}

TEST(StringFormat, NumberFormats) {
  // The text is formatted while the table is built, because the argument types differ from case to
  // case. Note that 2.5 with F0 gives "2", -0.001 loses its sign once rounded to zero, and D3
  // counts digits without the minus.
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {StringFormat("{0:F2}", 3.14159f), "3.14"},
      {StringFormat("{0:F2}", 2.5), "2.50"},
      {StringFormat("{0:F0}", 2.5), "2"},
      {StringFormat("{0:F2}", -0.001), "0.00"},
      {StringFormat("{0:F1}", 12), "12.0"},
      {StringFormat("{0:f}", 1.0), "1.00"},
      {StringFormat("{0:D3}", 7), "007"},
      {StringFormat("{0:D3}", -7), "-007"},
      {StringFormat("{0:X2}", 255), "FF"},
      {StringFormat("{0:X}", -1), "FFFFFFFF"},
      {StringFormat("{0:X4}", uint8_t{10}), "000A"},
      {StringFormat("{0:D2}", 1.5f), "1.5"},
      {StringFormat("{0}", 0.1f), "0.1"},
      {StringFormat("{0}", INT64_MIN), "-9223372036854775808"},
      {StringFormat("{0}", uint64_t{18446744073709551615u}), "18446744073709551615"},
      {StringFormat("{0:F999}", 1.0).substr(0, 4), "1.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(StringFormat, ArgumentKinds) {
  EXPECT_EQ(StringFormat("{0} {1} {2} {3}", true, false, 'c', FormatSeason::Winter), "True False c Winter");
  // 9 matches no enumerator, so the number is printed instead of a name.
  EXPECT_EQ(StringFormat("{0}", static_cast<FormatSeason>(9)), "9");
  EXPECT_EQ(StringFormat("{0}", std::string("s")), "s");
  const char* null = nullptr;
  EXPECT_EQ(StringFormat("[{0}]", null), "[]");
  std::vector<FormatArg> args = {FormatArg(1), FormatArg("two")};
  EXPECT_EQ(StringFormatArgs("{1} {0} {2}", args), "two 1 {2}");
  EXPECT_EQ(ToText(42u), "42");
}

}  // namespace
