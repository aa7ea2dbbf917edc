/*
 * Checks the text lines that the state's order methods hand to the services, and the cases in
 * which no line may go out. A line is the order's name followed by its fields, split by
 * semicolons, so free text is checked before it becomes a field. Sent lines are read from
 * Services.Lines and refusals from Services.Messages. Orders that act on a cell take it from the
 * current selection, which has to be set first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "realm/model/GatedContent.h"
#include "shell/LanguageManager.h"
#include "tests/realm_client/realm_client_fixture.h"
#include "tuning/CompletedBattleInfo.h"

namespace realm_client_testing {
namespace {

// The issue function gets a fresh realm, does its own setup and has to cause exactly one line.
struct OrderCase {
  const char* expected;
  std::function<void(ClientRealm&)> issue;
};

TEST(OrderLines, WriteEachFieldAfterTheNameSeparatedBySemicolons) {
  // Enum fields differ by order: SeasonType::Winter goes out as 2 and MissionType::Challenging as
  // 1, while cell, master, stat, resource and duel response types go out by name.
  const OrderCase cases[] = {
      {"StartConstruction;5;7;2;Farm",
       [](ClientRealm& r) {
         r.State.SetCurrentSelection(ZarizadirEzoder::SelectionItem::CellSelection(*r.Grid.GetCell(5, 7)));
         r.State.IssueConstructStartOrder(::GridCellType::Farm, 2, nullptr);
       }},
      {"StartConstruction;1;1;0;Tavern",
       [](ClientRealm& r) {
         r.State.SetCurrentSelection(ZarizadirEzoder::SelectionItem::CellSelection(*r.Grid.GetCell(5, 7)));
         // The cell passed in wins over the selection: the line says 1;1, not 5;7.
         r.State.IssueConstructStartOrder(::GridCellType::Tavern, 0, r.Grid.GetCell(1, 1));
       }},
      {"Pickup;1;2;3;4",
       [](ClientRealm& r) {
         // Coordinates are written flat, x then y for each cell, with no count in front. An empty
         // list therefore leaves the bare name "Pickup", without a semicolon.
         const VorudizovEdade::GridCell* cells[] = {r.Grid.GetCell(1, 2), r.Grid.GetCell(3, 4)};
         r.State.IssuePickupOrder(cells);
       }},
      {"Pickup", [](ClientRealm& r) { r.State.IssuePickupOrder({}); }},
      {"ArmyConfig;0", [](ClientRealm& r) { r.State.IssueArmyConfigOrder(); }},
      {"ArmyConfig;1;12;1;0",
       [](ClientRealm& r) {
         r.State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
         auto unit = std::make_unique<::MilitaryConfig::ArmyUnitConfig>();
         unit->ID = 12;
         unit->SlotX = 1;
         unit->SlotY = 0;
         // The config takes ownership, so the fields are filled in before the move. The line holds
         // the number of units, then ID, SlotX and SlotY: 1;12;1;0.
         r.State.MilitaryConfig->AddUnitToAssignedUnits(std::move(unit));
         r.State.IssueArmyConfigOrder();
       }},
      {"PowerConfig;0", [](ClientRealm& r) { r.State.IssuePowerConfigOrder(); }},
      {"EquipCraftedItem;2;3;0",
       [](ClientRealm& r) {
         r.State.SetCurrentSelection(ZarizadirEzoder::SelectionItem::CellSelection(*r.Grid.GetCell(2, 3)));
         // The empty argument still yields a last field, the 0 after the cell's 2;3.
         r.State.IssueEquipCraftedItemOrder({});
       }},
      {"SetSeason;2", [](ClientRealm& r) { r.State.IssueSetSeasonOrder(SeasonType::Winter); }},
      {"StartMission;1", [](ClientRealm& r) { r.State.IssueStartMission(::MissionType::Challenging); }},
      {"OpenNextRegion;4;9;True",
       [](ClientRealm& r) {
         r.State.SetCurrentSelection(ZarizadirEzoder::SelectionItem::CellSelection(*r.Grid.GetCell(4, 9)));
         // Booleans are written with a capital letter, "True".
         r.State.IssueTryOpenRegion(true);
       }},
      {"DuelRequest;0", [](ClientRealm& r) { r.State.IssueOrderDuelRequest(0); }},
      {"DuelRequestConfirm;Decline",
       [](ClientRealm& r) { r.State.IssueOrderDuelRequestConfirm(FriendlyDuelResponseType::Decline); }},
      {"CompleteMasterAccepted;Priest", [](ClientRealm& r) { r.State.IssueCompleteMasterAcceptedOrder(::MasterType::Priest); }},
      {"UpgradeUnitStat;3;Attack", [](ClientRealm& r) { r.State.IssueUpgradeStat(3, StatType::Attack); }},
      {"CurrencyExchange;Gold;Wood;-5",
       [](ClientRealm& r) { r.State.IssueCurrencyExchange(ResourceType::Gold, ResourceType::Wood, -5); }},
      {"SendMetrics;Benchmark_Pass;", [](ClientRealm& r) { r.State.SendMetrics("Benchmark_Pass", {}); }},
      {"SendMetrics;Benchmark_Pass;FullDeviceID;box;BenchmarkFPS;30",
       [](ClientRealm& r) {
         // Entries follow the id as further fields, names and values in turn. Without entries the
         // semicolon after the id stays, as the case above expects.
         const std::string entries[] = {"FullDeviceID", "box", "BenchmarkFPS", "30"};
         r.State.SendMetrics("Benchmark_Pass", entries);
       }},
      {"RequestName;Sir Bob", [](ClientRealm& r) { r.State.IssuePlayerNameRequest("Sir Bob"); }},
      {"HealAllUnits", [](ClientRealm& r) { r.State.IssueHealAllUnits(); }},
  };
  for (const auto& c : cases) {
    ClientRealm realm;
    c.issue(realm);
    // Has to be an ASSERT, since the next line reads Lines[0]. A failure ends the whole test, so
    // later cases do not run.
    ASSERT_EQ(realm.Services.Lines.size(), 1u) << c.expected;
    EXPECT_EQ(realm.Services.Lines[0], c.expected);
  }
}

// A fresh realm has no selection and no battle result, and the structure and unit are passed as
// null. Each call has to return without writing a line.
TEST(OrderLines, OrdersOnTheSelectionOrPendingResultsSendNothingWithout) {
  ClientRealm realm;
  realm.State.IssueConstructStartOrder(::GridCellType::Farm, 2, nullptr);
  realm.State.IssueTryOpenRegion(false);
  realm.State.IssueBattleOrder();
  realm.State.IssueEquipCraftedItemOrder({});
  realm.State.IssueAcknowledgeBattleResult();
  realm.State.IssueUpgradeStructureOrder(nullptr);
  realm.State.IssueHealUnit(nullptr);
  EXPECT_TRUE(realm.Services.Lines.empty());
}

TEST(OrderLines, TextThatWouldSplitAFieldOrALineIsRefusedBeforeAnyLine) {
  // The NUL case needs its explicit length of 5: built from the bare literal, the string would end
  // at "nul" and be acceptable text. The last entry holds U+2028, the Unicode line separator.
  const std::string bad[] = {"Bob;Alice", "Bob\nAlice", "Bob\r", "tab\there", std::string("nul\0x", 5),
                             "line\xE2\x80\xA8sep"};
  for (const std::string& text : bad) {
    ClientRealm realm;
    realm.State.IssuePlayerNameRequest(text);
    realm.State.IssueAddFriendOrder(text);
    realm.State.IssueRedeemVoucherCodeOrder(text);
    // The valid first entry does not help: one bad entry refuses the whole metrics order.
    const std::string entries[] = {"ok", text};
    realm.State.SendMetrics("id", entries);
    EXPECT_TRUE(realm.Services.Lines.empty()) << text;
    // One message for each of the four refused calls.
    EXPECT_EQ(realm.Services.Messages.size(), 4u) << text;
  }
  ClientRealm realm;
  // The last two bytes are a valid two-byte character. They and the space reach the line
  // unchanged.
  realm.State.IssueAddFriendOrder("Ragnar Lothbrok \xC3\xA9");
  ASSERT_EQ(realm.Services.Lines.size(), 1u);
  EXPECT_EQ(realm.Services.Lines[0], "AddFriend;Ragnar Lothbrok \xC3\xA9");
}

TEST(OrderLines, ThePlayerReadsWhyATextWasRefusedInTheInterfacesLanguage) {
  struct Case {
    Language language;
    const char* semicolon;
  };
  const Case cases[] = {
      {Language::English, "The text may not hold a \";\"."},
      {Language::French, "Le texte ne peut pas contenir de \u00ab\u00a0;\u00a0\u00bb."},
      {Language::German, "Der Text darf kein \u201e;\u201c enthalten."},
  };
  for (const Case& c : cases) {
    // The services keep only a pointer to the texts, so this is declared before the realm and
    // outlives it.
    const LanguageManager texts(c.language, nullptr);
    ClientRealm realm;
    realm.Services.InterfaceTexts = &texts;
    realm.State.IssueAddFriendOrder("Bob;Alice");
    ASSERT_EQ(realm.Services.Messages.size(), 1u);
    EXPECT_EQ(realm.Services.Messages[0], c.semicolon);
  }
}

TEST(OrderLines, OverlongFormsAndOtherInvalidUtf8AreRefusedToo) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The literals are split before "b" because a hex escape swallows every hex digit that follows,
  // and b is one. Overlong forms spell a character with more bytes than it needs: C0 BB decodes to
  // 0x3B, the semicolon, and F0 82 80 A8 to U+2028. A search for the plain bytes would not find
  // them.
  const Case bad[] = {
      {"overlong ';' in two bytes", "a\xC0\xBB" "b"},
      {"overlong ';' in three bytes", "a\xE0\x80\xBB" "b"},
      {"overlong ';' in four bytes", "a\xF0\x80\x80\xBB" "b"},
      {"overlong line feed", "a\xC0\x8A" "b"},
      {"overlong NEL", "a\xE0\x82\x85" "b"},
      {"overlong line separator", "a\xF0\x82\x80\xA8" "b"},
      {"NEL", "a\xC2\x85" "b"},
      {"other C1 control", "a\xC2\x9B" "b"},
      {"paragraph separator", "a\xE2\x80\xA9" "b"},
      {"lone continuation byte", "a\x80" "b"},
      {"cut sequence at the end", "ab\xE2\x80"},
      {"cut sequence inside", "a\xE2" "b"},
      {"surrogate", "a\xED\xA0\x80" "b"},
      {"beyond U+10FFFF", "a\xF4\x90\x80\x80" "b"},
      {"byte that never starts a sequence", "a\xFF" "b"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    // The check is static and can be asked without a realm; a value means the text is refused.
    EXPECT_TRUE(ClientRealmState::OrderTextProblem(c.text).has_value());
    ClientRealm realm;
    realm.State.IssueAddFriendOrder(c.text);
    EXPECT_TRUE(realm.Services.Lines.empty());
  }
  // Valid characters of one to four bytes, some close to refused ones: U+00A0 comes right after
  // the C1 controls, which end at U+009F, and the euro sign starts with the same byte as the line
  // separator. Empty text passes too.
  for (const char* good : {"plain", "Caf\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x8F\xB0 keep", "\xC2\xA0nbsp", ""}) {
    SCOPED_TRACE(good);
    EXPECT_FALSE(ClientRealmState::OrderTextProblem(good).has_value());
  }
}

TEST(OrderLines, BookkeepingOfOfferedAndAcceptedRewards) {
  ClientRealm realm;
  realm.State.LastCompletedMasters.insert(::MasterType::Hunter);
  // Offering marks the master as active. Accepting resets the mark to None and takes the master
  // out of LastCompletedMasters.
  realm.State.IssueCompleteMasterOfferedOrder(::MasterType::Hunter);
  EXPECT_EQ(realm.State.ActiveCompleteMasterType, ::MasterType::Hunter);
  realm.State.IssueCompleteMasterAcceptedOrder(::MasterType::Hunter);
  EXPECT_EQ(realm.State.ActiveCompleteMasterType, ::MasterType::None);
  EXPECT_FALSE(realm.State.LastCompletedMasters.count(::MasterType::Hunter));

  // Two lists, each led by its count: Tavern and Market, then Market twice.
  StringTextReader content("2 Tavern Market 2 Market Market");
  realm.State.DeserializeClientGatedContent(content);
  realm.State.IssueUnlockRewardsOfferedOrder(GatedContentType::Market);
  EXPECT_EQ(realm.State.ActiveUnlockContentType, GatedContentType::Market);
  realm.State.IssueUnlockRewardsAcceptedOrder(GatedContentType::Market);
  // For unlocked content, Count is the value that means nothing is active, where masters use None.
  EXPECT_EQ(realm.State.ActiveUnlockContentType, GatedContentType::Count);
  EXPECT_EQ(realm.State.GatedContent()->LastUnlocked().size(), 1u);
  // Reads the last line because the orders above have already sent theirs.
  EXPECT_EQ(realm.Services.Lines.back(), "UnlockRewardsAccepted;Market");
}

TEST(OrderLines, QuestTrackersSendCollectedRewardsThroughTheState) {
  ClientRealm realm;
  // Called through the interface on purpose: a tracker that knows only QuestOrderSink has to reach
  // the same sender.
  QuestOrderSink& sink = realm.State;
  sink.IssueQuestRewardsCollectedOrder("QT50");
  ASSERT_EQ(realm.Services.Lines.size(), 1u);
  EXPECT_EQ(realm.Services.Lines[0], "QuestRewardAccepted;QT50");
}

}  // namespace
}  // namespace realm_client_testing
