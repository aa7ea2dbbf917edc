/*
 * Checks a bundle of seven resource amounts: its two text forms, access by resource type, and its
 * arithmetic. The comma form starts with a marker word, has a word for null and throws on
 * malformed text. The word form is seven bare numbers taken from a reader, and there bad or
 * missing input leaves zeros instead of raising an error. Both forms, the seven-argument
 * constructor and the Amounts helper use the same field order, so the tests can compare whole
 * costs as vectors.
 */
#include "tuning/ConstructionCost.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "base/ZidizadirStreamWriter.h"

using VorudizovEdade::ConstructionCost;

namespace {

// The reader ends with this function, so tests that care what is left in the stream create their
// own.
ConstructionCost FromWords(const std::string& text) {
  StringTextReader reader(text);
  return ConstructionCost(reader);
}

// Flattens a cost so that one comparison covers the seven fields, and a mismatch shows by its
// position which field is wrong. The order must stay that of the text forms.
std::vector<int32_t> Amounts(const ConstructionCost& c) {
  return {c.Gold, c.Silver, c.Food, c.Stone, c.Wood, c.CraftingMaterial, c.SilverBracelet};
}

TEST(ConstructionCost, CommaFormRoundTrip) {
  // Resources not named by either pair stay 0: gold is the first amount and stone the fourth,
  // which gives the text below.
  ConstructionCost c(ResourceType::Gold, 100, ResourceType::Stone, 5);
  EXPECT_EQ(ConstructionCost::Serialize(c), "v,100,0,0,5,0,0,0");
  auto back = ConstructionCost::Deserialize("v,100,0,0,5,0,0,0");
  ASSERT_TRUE(back);
  EXPECT_EQ(Amounts(*back), Amounts(c));

  EXPECT_EQ(ConstructionCost::Serialize(static_cast<const ConstructionCost*>(nullptr)), "x");
  EXPECT_EQ(ConstructionCost::Deserialize("x"), nullptr);

  // Seven different numbers tie each position to its field; with equal values a swap would go
  // unnoticed. Blanks around the line are dropped.
  auto spaced = ConstructionCost::Deserialize(" v,1,2,3,4,5,6,7 ");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(Amounts(*spaced), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));

  // Negative amounts are stored and written unchanged.
  EXPECT_EQ(ConstructionCost::Serialize(ConstructionCost(-1, 0, 0, 0, 0, 0, -7)), "v,-1,0,0,0,0,0,-7");
}

TEST(ConstructionCost, CommaFormAdvancesTheRunningIndex) {
  std::vector<std::string> words{"x", "v", "1", "2", "3", "4", "5", "6", "7", "next"};
  std::size_t index = 0;
  EXPECT_EQ(ConstructionCost::Deserialize(words, index), nullptr);
  EXPECT_EQ(index, 1u);
  // Starts at word 1 and takes the marker plus seven amounts, 1 + 8 = 9, which leaves the index on
  // "next".
  auto c = ConstructionCost::Deserialize(words, index);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->SilverBracelet, 7);
  EXPECT_EQ(index, 9u);
}

TEST(ConstructionCost, CommaFormRejectsMalformedText) {
  // Too few amounts, a word that is no number, a fraction, an empty line and a marker alone: each
  // one throws, so no half-filled cost is returned.
  for (const char* text : {"v,1,2,3,4,5,6", "v,1,2,three,4,5,6,7", "v,1,2,3,4,5,6,7.5", "", "v"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ConstructionCost::Deserialize(text), FormatError);
  }
}

TEST(ConstructionCost, WordForm) {
  std::ostringstream stream;
  {
    ZidizadirStreamWriter writer(stream);
    ConstructionCost(100, 0, 0, 5, 0, 0, 0).Serialize(writer);
    // The text must have reached the stream before str() is read below, hence the flush and the
    // writer's own scope.
    writer.Flush();
  }
  // No marker word here, and a blank follows each number, the last one included.
  EXPECT_EQ(stream.str(), "100 0 0 5 0 0 0 ");

  EXPECT_EQ(Amounts(FromWords(stream.str())), (std::vector<int32_t>{100, 0, 0, 5, 0, 0, 0}));
  // A short run leaves the rest 0 without an error; so does a word that is no number.
  EXPECT_EQ(Amounts(FromWords("12 7")), (std::vector<int32_t>{12, 7, 0, 0, 0, 0, 0}));
  // The 6 after the bad word is not picked up: Food, where "five" stands, and Stone, where 6
  // stands, both stay 0.
  EXPECT_EQ(Amounts(FromWords("3 4 five 6")), (std::vector<int32_t>{3, 4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Amounts(FromWords("")), (std::vector<int32_t>(7, 0)));

  // The reader takes exactly seven words and leaves the stream after them.
  StringTextReader reader("1 2 3 4 5 6 7 8");
  EXPECT_EQ(Amounts(ConstructionCost(reader)), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  // Had the constructor read one word too many, the 8 would be gone; data that follows a cost in
  // the same stream depends on this.
  EXPECT_EQ(ParsingHelpers::ReadWord(reader), "8");
}

TEST(ConstructionCost, AmountsByResourceType) {
  ConstructionCost c;
  c.SetResourceAmount(ResourceType::CraftingMaterial, 4);
  c.SetResourceAmount(ResourceType::SilverBracelets, 2);
  // Worker and None have no field in a cost, so setting them changes nothing, and asking for
  // Honour below gives 0 without an error.
  c.SetResourceAmount(ResourceType::Worker, 9);
  c.SetResourceAmount(ResourceType::None, 9);
  EXPECT_EQ(Amounts(c), (std::vector<int32_t>{0, 0, 0, 0, 0, 4, 2}));
  EXPECT_EQ(c.Amount(ResourceType::Honour), 0);
  EXPECT_EQ(c.Amount(ResourceType::SilverBracelets), 2);

  // Both constructor pairs naming one resource: the second wins.
  EXPECT_EQ(ConstructionCost(ResourceType::Wood, 1, ResourceType::Wood, 8).Wood, 8);

  using Items = std::vector<std::pair<ResourceType, int32_t>>;
  EXPECT_EQ(ConstructionCost(0, 0, 0, 0, 40, 0, 0).Items(), (Items{{ResourceType::Wood, 40}}));
  // Lists positive amounts in field order: -3 gold is left out just like the zeros.
  EXPECT_EQ(ConstructionCost(-3, 1, 0, 0, 0, 0, 5).Items(),
            (Items{{ResourceType::Silver, 1}, {ResourceType::SilverBracelets, 5}}));
}

// The answer follows the sum of the other six amounts, not each one: 5 gold and -5 wood cancel out
// and count as zero. A cost of 3 bracelets alone also counts as zero.
TEST(ConstructionCost, IsZeroIgnoresBracelets) {
  struct Case {
    ConstructionCost cost;
    bool zero;
  };
  const Case cases[] = {
      {ConstructionCost(), true},
      {ConstructionCost(0, 0, 0, 0, 0, 0, 3), true},
      {ConstructionCost(5, 0, 0, 0, -5, 0, 0), true},
      {ConstructionCost(0, 0, 0, 0, 0, 1, 0), false},
      {ConstructionCost(INT32_MAX, 1, 0, 0, 0, 0, 0), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.cost.IsZero(), c.zero) << ConstructionCost::Serialize(c.cost);
}

TEST(ConstructionCost, ScalingRoundsHalfToEven) {
  struct Case {
    int32_t gold;
    float scale;
    int32_t expected;
  };
  // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 4.5 gives 4 and -2.5 gives
  // -2. Plain rounding away from zero would fail the first case.
  const Case cases[] = {
      {5, 0.5f, 2}, {7, 0.5f, 4}, {3, 0.1f, 0}, {-5, 0.5f, -2}, {9, 0.5f, 4}, {100, 1.5f, 150},
      {INT32_MAX, 2.0f, INT32_MAX},  // saturates instead of overflowing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gold);
    // The same amount goes into the first two fields and the last, which shows that bracelets are
    // scaled too, although IsZero ignores them.
    ConstructionCost scaled = ConstructionCost(c.gold, c.gold, 0, 0, 0, 0, c.gold) * c.scale;
    EXPECT_EQ(scaled.Gold, c.expected);
    EXPECT_EQ(scaled.Silver, c.expected);
    EXPECT_EQ(scaled.SilverBracelet, c.expected);
  }
}

TEST(ConstructionCost, AddAndSubtractMemberwise) {
  ConstructionCost a(1, 2, 3, 4, 5, 6, 7);
  ConstructionCost b(10, 20, 30, 40, 50, 60, 70);
  // Each sum is 11 times the field's position, so mixing up two fields would show.
  EXPECT_EQ(Amounts(a + b), (std::vector<int32_t>{11, 22, 33, 44, 55, 66, 77}));
  // Differences are not clamped at 0: 1 - 10 stays -9.
  EXPECT_EQ(Amounts(a - b), (std::vector<int32_t>{-9, -18, -27, -36, -45, -54, -63}));
}

}  // namespace
