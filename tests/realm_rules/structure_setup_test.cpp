/*
 * Checks how structure and mobile tuning is written out as a run of words, and how it shapes
 * component state as that state is initialised. Small subclasses override the virtual getters, so
 * a test can choose the tuning and then count or compare the words that Serialize produces. The
 * position of a word in the run carries its meaning, so most expectations are exact texts, indexes
 * or word counts. The later tests pass the tuning through per-component views and watch it
 * replace, rescale or fill in what was read from a stream.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "realm/rules/SharedMobile.h"
#include "realm/rules/StructureSetup.h"
#include "realm/rules/StructureStates.h"
#include "base/FormatError.h"
#include "base/TextReader.h"

namespace {

using namespace VorudizovEdade;

// Splits on white space, so trailing blanks add no word and the counts below are counts of real
// values.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Pins the layout for a setup with no overrides. It comes to 18 + 6 + 1 + 19 + 1 + 15 = 60 words,
// the base length that the upgrade test builds on.
TEST(StructureSetupTest, BaseRecordRun) {
  std::string out;
  StructureSetup().Serialize(GridCellType::Farm, out);
  // 18 words, rank, 5 rank-advance, U=0, 3+3+1+3+3+6 tier values, T=0,
  // fill-dam time and two costs of seven.
  const std::string expected =
      "-1 0 0 None None 0 None 0 0 0 0 None 0 0 0 0 0 0 "
      "0 0 0 0 0 0 "
      "0 "
      "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
      "0 "
      "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ";
  EXPECT_EQ(out, expected);
  EXPECT_EQ(out.rfind("-1 0 0 None None 0 None", 0), 0u);
}

// Tuning whose answers are plain fields. A resource left at Count stands for having none, and
// tiers that have an upgrade share the single step object.
class StepsSetup : public StructureSetup {
 public:
  std::vector<bool> steps;
  int32_t tributes = 0;
  int32_t maxRank = 0;
  ResourceType produced = ResourceType::Count;
  ResourceType extracted = ResourceType::Count;
  UpgradeDetails step;
  VorudizovEdade::ConstructionCost tribute{1, 2, 3, 4, 5, 6, 7};

  const UpgradeDetails* NextUpgradeDetails(int32_t tier) const override {
    // Tiers outside the vector also give null, so the serializer may probe past the end.
    return tier >= 0 && static_cast<size_t>(tier) < steps.size() && steps[static_cast<size_t>(tier)] ? &step : nullptr;
  }
  const VorudizovEdade::ConstructionCost* GetTributeCost(int32_t index) const override { return index < tributes ? &tribute : nullptr; }
  int32_t MaxProductionRank() const override { return maxRank; }
  ResourceType ProducedResource() const override { return produced; }
  ResourceType ExtractableResource() const override { return extracted; }
};

TEST(StructureSetupTest, UpgradeStepsAndTributesEndAtTheFirstNull) {
  struct Case {
    std::vector<bool> steps;
    int32_t expectedU;
  };
  // Four steps on offer still yield 3, so the run is capped at three upgrades. In the second case
  // the gap at tier 1 ends the run, and the step behind it is not counted.
  for (const Case& c : {Case{{true, true, true, true}, 3}, Case{{true, false, true}, 1}, Case{{}, 0}}) {
    StepsSetup setup;
    setup.steps = c.steps;
    setup.step.SetBuildTime("01:30");
    std::string out;
    setup.Serialize(GridCellType::Tavern, out);
    const auto words = Words(out);
    // Word 24 is the upgrade count.
    ASSERT_GT(words.size(), 24u);
    // The count follows the 18 leading words, the rank and the 5 rank-advance values, which fill
    // indexes 0 to 23.
    EXPECT_EQ(words[24], std::to_string(c.expectedU));
    if (c.expectedU > 0) {
      EXPECT_EQ(words[25], "01:30");
    }
    // An upgrade adds 8 words, its build time and seven cost values, so three upgrades give 60 +
    // 24 = 84.
    EXPECT_EQ(words.size(), 60u + 8u * static_cast<size_t>(c.expectedU));
  }
  StepsSetup setup;
  setup.tributes = 2;
  EXPECT_EQ(setup.TributeCostCount(), 2);
  std::string out;
  setup.Serialize(GridCellType::BanditCamp, out);
  // The tribute count of 2 comes first, then the same seven values twice, then the 0 of the
  // fill-dam time. The match shows that nothing stands between the count and the costs.
  EXPECT_NE(out.find(" 2 1 2 3 4 5 6 7 1 2 3 4 5 6 7 0 "), std::string::npos);
}

TEST(StructureSetupTest, DerivedAnswers) {
  StepsSetup setup;
  // A structure with no production rank of its own still reports a maximum rank of 1.
  EXPECT_EQ(ProducerSetup(setup).MaximumRank(), 1);
  setup.maxRank = 4;
  EXPECT_EQ(ProducerSetup(setup).MaximumRank(), 4);

  setup.produced = ResourceType::Stone;
  EXPECT_EQ(setup.AssociatedResource(), ResourceType::Stone);
  // With nothing produced, the extracted resource is the one that counts as associated.
  setup.produced = ResourceType::Count;
  setup.extracted = ResourceType::Gold;
  EXPECT_EQ(setup.AssociatedResource(), ResourceType::Gold);

  UpgradeDetails details;
  EXPECT_EQ(details.UpgradeSeconds(), 0);
  details.SetBuildTime("01:30");
  // The text is read as hours and minutes: 1 * 3600 + 30 * 60 = 5400 seconds.
  EXPECT_EQ(details.UpgradeSeconds(), 5400);
  // The setter accepts any text here; the error comes only when the time is converted to seconds.
  details.SetBuildTime("soon");
  EXPECT_THROW(details.UpgradeSeconds(), FormatError);

  StringTextReader reader("02:00 1 2 3 4 5 6 7 ");
  UpgradeDetails read(reader);
  std::string words;
  read.AppendWords(words);
  EXPECT_EQ(words, "02:00 1 2 3 4 5 6 7 ");

  // A build time that would not travel as one bare word is refused.
  StringTextReader quoted("\"01:30 1 2\" 3 4 ");
  // The braces matter. With parentheses the statement would declare a new default-built variable
  // called quoted, read nothing and throw nothing.
  EXPECT_THROW(UpgradeDetails{quoted}, FormatError);

  StringTextReader digReader("10 20 30 ");
  std::string digWords;
  DigsiteSetup(digReader).AppendWords(digWords);
  EXPECT_EQ(digWords, "10 20 30 ");
  EXPECT_EQ(DigsiteSetup().GoldChancePercent, 5);
}

TEST(StructureSetupTest, ViewsFollowTheComponentTable) {
  StructureSetup setup;
  struct Case {
    GridCellType type;
    bool extractable, collector, constructable, propagator, producer, castle, building;
  };
  // One plain setup serves every row, so the cell type alone decides which views exist. None and
  // Count get just the common view, which means the lookup has to cope with both.
  const Case cases[] = {
      {GridCellType::Harbour, false, true, true, false, false, false, true},
      {GridCellType::Path, false, false, true, false, false, false, false},
      {GridCellType::None, false, false, false, false, false, false, false},
      {GridCellType::Count, false, false, false, false, false, false, false},
      {GridCellType::Quarry, false, true, true, false, true, false, false},
      {GridCellType::Base, false, true, true, false, false, true, false},
      {GridCellType::Digsite, false, false, false, true, true, false, false},
      {GridCellType::HuntingWolves, true, false, false, false, false, false, false},
      {GridCellType::Tavern, false, false, true, false, true, false, true},
      {GridCellType::VikingBarracks, false, false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumNames<GridCellType>::name(c.type));
    StructureStateSetups views(c.type, setup);
    EXPECT_NE(views.CommonSetup, nullptr);
    EXPECT_EQ(views.ExtractableSetup != nullptr, c.extractable);
    EXPECT_EQ(views.CollectorSetup != nullptr, c.collector);
    EXPECT_EQ(views.ConstructableSetup != nullptr, c.constructable);
    EXPECT_EQ(views.PropagatorSetup != nullptr, c.propagator);
    EXPECT_EQ(views.ProducerSetup != nullptr, c.producer);
    EXPECT_EQ(views.TownCastleSetup != nullptr, c.castle);
    EXPECT_EQ(views.TownBuildingSetup != nullptr, c.building);
  }
}

// Tuning that differs from the stored words in the next test, so an expected value shows which of
// the two won.
class TunedSetup : public StructureSetup {
 public:
  int32_t maxRank = 6;
  int32_t MaxProductionRank() const override { return maxRank; }
  ResourceType ProducedResource() const override { return ResourceType::Wood; }
  int32_t PropagationRange() const override { return 4; }
  int32_t ExtractionValueMin() const override { return 10; }
  int32_t ExtractionValueMax() const override { return 20; }
  int32_t CollectionAccelerationCost() const override { return 9; }
  ResourceType ExtractableResource() const override { return ResourceType::Stone; }
};

TEST(StructureSetupTest, TuningBoundsWhatWasRead) {
  TunedSetup setup;
  // The view refers to the setup rather than copying it, so the later change of maxRank is seen
  // through the same view.
  ProducerSetup producerView(setup);
  {
    ProducerState p;
    StringTextReader reader("1.5 3 Food 2 ");
    p.Initialise(nullptr, &reader, &producerView);
    // The stored rank keeps its share of the maximum: 1.5 of 3 becomes 3 of 6. Resource and
    // acceleration cost come from the tuning, not from the stored Food and 2.
    EXPECT_EQ(p.Rank, 3.0f);
    EXPECT_EQ(p.MaxRank, 6.0f);
    EXPECT_EQ(p.ProducedResource, ResourceType::Wood);
    EXPECT_EQ(p.BaseAccelerationCost, 9);
  }
  setup.maxRank = 3;
  {
    ProducerState p;
    StringTextReader reader("1.5 3 Food 2 ");
    p.Initialise(nullptr, &reader, &producerView);
    // Stored and tuned maximum are both 3 now, so the rank is left as it was read.
    EXPECT_EQ(p.Rank, 1.5f);
  }
  {
    // A stored maximum of 0 leaves nothing to rescale from.
    ProducerState p;
    StringTextReader reader("2 0 Food 2 ");
    p.Initialise(nullptr, &reader, &producerView);
    EXPECT_EQ(p.Rank, 2.0f);
  }

  PropagatorSetup propagatorView(setup);
  // The expected word is the larger of the stored word and the tuned range of 4, compared as
  // signed numbers. 65794 is 65536 + 256 + 2; it is kept whole, although its low byte of 2 is
  // below the tuned range.
  for (auto [word, expected] : {std::pair{"2 ", 4}, std::pair{"-255 ", 4}, std::pair{"65794 ", 65794}}) {
    PropagatorState p;
    StringTextReader reader(word);
    p.Initialise(&reader, &propagatorView);
    EXPECT_EQ(p.PropagationRange, expected) << word;
  }

  ExtractableSetup extractableView(setup);
  {
    ExtractableState e;
    StringTextReader reader("Stone 12 5 ");
    // An empty callable will do here, because the value is read from the stream and no random draw
    // is needed. The stored word 12 has no maximum in its high half, so the tuned 20 fills it in.
    e.Initialise(&reader, &extractableView, {});
    EXPECT_EQ(e.ExtractableResourceValue(), 12);
    EXPECT_EQ(e.MaxExtractableResourceValue(), 20);
    EXPECT_EQ(e.BaseAccelerationCost, 9);
  }
  {
    ExtractableState e;
    // With no reader the value is drawn between the tuned 10 and 20. The callable returns the
    // highest number below its bound, and the result of 20 shows that the upper limit can be
    // drawn.
    e.Initialise(nullptr, &extractableView, [](int32_t bound) { return bound - 1; });
    EXPECT_EQ(e.ExtractableResource, ResourceType::Stone);
    EXPECT_EQ(e.ExtractableResourceValue(), 20);
  }
}

// The run is a count of 5 and then 8 words per action: its name, the tier count 3, and three pairs
// of value and seconds. That makes 1 + 5 * 8 = 41.
TEST(MobileSetupTest, WritesFortyOneWords) {
  class Tuned : public MobileSetup {
   public:
    int32_t GrazerCollectionSeconds(GrazerActionType type) const override { return 100 * static_cast<int32_t>(type); }
    // Makes every action and tier recognisable in the output: the first action gives 10, 11 and 12
    // for its tiers, with 100 seconds beside each.
    int32_t TierCollectionValue(GrazerActionType type, int32_t tier) const override {
      return 10 * static_cast<int32_t>(type) + tier;
    }
  };
  std::string out;
  Tuned().Serialize(out);
  const auto words = Words(out);
  ASSERT_EQ(words.size(), 41u);
  EXPECT_EQ(out.substr(0, 36), "5 Skin 3 10 100 11 100 12 100 Shear ");
  // The fifth action begins at index 1 + 4 * 8 = 33, and its 100 * 5 seconds close the run.
  EXPECT_EQ(words[33], "Clear");
  EXPECT_EQ(words.back(), "500");
  std::string base;
  MobileSetup().Serialize(base);
  EXPECT_EQ(Words(base).size(), 41u);
}

}  // namespace
