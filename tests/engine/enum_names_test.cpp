#include "engine/core/enum_names.h"

#include <gtest/gtest.h>

namespace sample {
#define SAMPLE_SEASON_VALUES(V, A) V(Summer) V(Autumn) V(Winter) V(Spring) V(Count) A(None, Count) A(Late, 40)
ENGINE_ENUM(Season, int, SAMPLE_SEASON_VALUES)
// Values spread too far apart for a table indexed by value.
#define SAMPLE_CODE_VALUES(V, A) A(Low, -5000) A(Zero, 0) A(High, 70000) V(Next)
ENGINE_ENUM(Code, int64_t, SAMPLE_CODE_VALUES)
}  // namespace sample

using engine::EnumNames;
using sample::Season;

TEST(EnumNames, ValuesFollowTheListAndAliasesShareValues) {
  EXPECT_EQ(static_cast<int>(Season::Spring), 3);
  EXPECT_EQ(Season::None, Season::Count);
  EXPECT_EQ(static_cast<int>(Season::Late), 40);
  EXPECT_EQ(EnumNames<Season>::name(Season::Winter), "Winter");
  EXPECT_EQ(EnumNames<Season>::name(Season::None), "Count");  // first declared name wins
  EXPECT_EQ(EnumNames<Season>::to_string(static_cast<Season>(17)), "17");
  EXPECT_EQ(EnumNames<Season>::type_name(), "Season");
}

TEST(EnumNames, ParsesNamesAndNumbersAsAsked) {
  struct Case {
    const char* text;
    engine::EnumParseOptions opts;
    std::optional<Season> expected;
  };
  const Case cases[] = {
      {"Winter", {}, Season::Winter},
      {"None", {}, Season::None},
      {"winter", {}, std::nullopt},
      {"winter", {.ignore_case = true}, Season::Winter},
      {"2", {}, Season::Winter},
      {"2", {.accept_numbers = false}, std::nullopt},
      {"17", {}, std::nullopt},
      {"17", {.allow_undefined = true}, static_cast<Season>(17)},
      {"-1", {}, std::nullopt},
      {"2x", {}, std::nullopt},
      {"", {}, std::nullopt},
      {"99999999999999999999", {.allow_undefined = true}, std::nullopt},
      {" Winter", {}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(EnumNames<Season>::parse(c.text, c.opts), c.expected) << c.text;
}

TEST(EnumNames, DefinedValuesOfDenseAndSpreadLists) {
  for (int v : {-1, 0, 3, 4, 5, 17, 39, 40, 41})
    EXPECT_EQ(EnumNames<Season>::is_defined(static_cast<Season>(v)), v == 40 || (v >= 0 && v <= 4)) << v;
  using sample::Code;
  for (int64_t v : {-5001, -5000, -1, 0, 1, 69999, 70000, 70001, 70002})
    EXPECT_EQ(EnumNames<Code>::is_defined(static_cast<Code>(v)), v == -5000 || v == 0 || v == 70000 || v == 70001)
        << v;
  EXPECT_EQ(EnumNames<Code>::name(Code::Next), "Next");
  EXPECT_EQ(EnumNames<Code>::name(static_cast<Code>(1)), "");
  EXPECT_EQ(EnumNames<Code>::parse("-5000"), Code::Low);
  EXPECT_EQ(EnumNames<Code>::parse("5000"), std::nullopt);
  EXPECT_EQ(EnumNames<Code>::parse("High"), Code::High);
}
