/*
 * Checks that battle orders and their text turn into each other without loss, with no simulation
 * needed. The first table writes orders and parses the text back, the second parses looser
 * spellings and compares the text they are then written as, and the third holds texts that Parse
 * must refuse. Coordinates and times travel as raw fixed-point integers, so a decimal point is
 * refused.
 */
#include "battle/sim/BattleOrderDescription.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace VozazaradAderaz;
using D = BattleOrderDescription;

// One whole unit is 65536 raw, so Raw(196608) is 3 and Raw(-2293760) is -35.
Fixed32 Raw(int32_t raw) { return Fixed32::FromRaw(raw); }

// Every kind of order, with the exact text the client sends for it.
TEST(BattleOrderDescriptionTest, EveryKindWritesItsTextAndReadsItBack) {
  struct Case {
    D order;
    std::string text;
  };
  const Case cases[] = {
      {{D::Power{PowerType::Overwhelm, std::nullopt}}, "Power " + std::to_string(static_cast<int32_t>(PowerType::Overwhelm))},
      {{D::Power{PowerType::TakeAim, 7}}, "Power " + std::to_string(static_cast<int32_t>(PowerType::TakeAim)) + " 7"},
      {{D::RangeAttack{12, 30}}, "RangeAttack 12 30"},
      {{D::RangeAttack{12, -1}}, "RangeAttack 12 -1"},
      {{D::ChangeSlot{101, -1, 2}}, "ChangeSlot 101 -1 2"},
      {{D::ChargeBoost{12}}, "ChargeBoost 12"},
      {{D::FireArtillery{9, Vector2D(Raw(-2293760), Raw(65536))}}, "FireArtillery 9 -2293760_65536"},
      {{D::Taunt{3, 103}}, "Taunt 3 103"},
      {{D::StartActiveSkill{2147483647}}, "StartActiveSkill 2147483647"},
      {{D::ArmiesWaitTime{Raw(196608)}}, "ArmiesWaitTime 196608"},
      {{D::ArmiesWaitTime{Raw(-2147483647 - 1)}}, "ArmiesWaitTime -2147483648"},
      {{D::EnableAIPlayers{true}}, "EnableAIPlayers True"},
      {{D::EnableAIPlayers{false}}, "EnableAIPlayers False"},
  };
  // One flag per order number, 0 to 8. The bound rests on EnableAIPlayers having the highest
  // number; the loop at the end fails for a kind without a case in the table.
  bool seen[static_cast<int32_t>(BattleOrderType::EnableAIPlayers) + 1] = {};
  for (const Case& c : cases) {
    seen[static_cast<int32_t>(c.order.Type())] = true;
    EXPECT_EQ(c.order.Write(), c.text);
    const std::optional<D> read = D::Parse(c.text);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(*read, c.order) << c.text;
    EXPECT_EQ(read->Write(), c.text);
  }
  for (bool kind : seen) EXPECT_TRUE(kind);
}

// Forms the readers accept beside the written one read as that order.
TEST(BattleOrderDescriptionTest, LooserFormsReadAsTheWrittenOrder) {
  struct Case {
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      {"3 12", "ChargeBoost 12"},                    // the type by number
      {"Taunt\t 3 103", "Taunt 3 103"},              // white space after the order word
      {"ChargeBoost +12", "ChargeBoost 12"},         // a sign
      {"ChargeBoost 12 13 14", "ChargeBoost 12"},    // words past the arguments
      {"EnableAIPlayers tRUE", "EnableAIPlayers True"},
      {"FireArtillery 4 1_2_3", "FireArtillery 4 1_2"},
  };
  for (const Case& c : cases) {
    const std::optional<D> read = D::Parse(c.text);
    ASSERT_TRUE(read) << c.text;
    // Compares with the written form because parsing drops what the loose text had extra: 1_2_3
    // keeps only 1 and 2.
    EXPECT_EQ(read->Write(), c.written) << c.text;
  }
}

TEST(BattleOrderDescriptionTest, TextsThatAreNoOrder) {
  // The order word must match in case, though a flag may be spelled tRUE. 9 is one past the last
  // order number, 99999999999 does not fit 32 bits, and two spaces put an empty word where the
  // first id belongs.
  const char* texts[] = {"",
                         "ChargeBoost",
                         "power 1",
                         "9 1",
                         "-1 1",
                         "Taunt 3",
                         "Taunt  3 103",
                         "Power 1 ",  // an empty target word does not read
                         "ChangeSlot 1 2 x",
                         "ChargeBoost 99999999999",
                         "FireArtillery 1 5",
                         "FireArtillery 1 a_5",
                         "ArmiesWaitTime 1.5",
                         "EnableAIPlayers 1",
                         " ChargeBoost 12"};
  for (const char* text : texts) EXPECT_FALSE(D::Parse(text)) << '"' << text << '"';
}

}  // namespace
