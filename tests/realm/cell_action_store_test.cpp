/*
 * Feeds text sections to the realm state's cell action readers, then checks what the queries and
 * writers return. Exclusive actions are held as a chain on a cell, where the head is the active
 * one. Non-exclusive ones are held as a list on a cell. A fixture supplies a blank 12 by 12 realm
 * for the test, and small helpers build action lines and pass them to the two readers. The writer
 * tests send produced text into a second realm, so reader and writer must agree on the format.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "realm/model/RealmState.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestRealm;
using T = CellActionType;

// One action line of the numbers form: type, layer 1, target, optional
// source, seconds left of a 100 s timer, no child.
std::string Line(T type, int x, int y, int left = 50, int sx = -1, int sy = -1) {
  // The closing words are fraction left, total seconds, pause, time advance and child type. With
  // left = 50 the fraction is 0.5 of 100, so the action has 50 s remaining. The final 0 ends the
  // chain, and the chain tests cut off exactly that tail.
  return std::to_string(static_cast<int>(type)) + " 1 0 " + std::to_string(x) + " " + std::to_string(y) + " " +
         std::to_string(sx) + " " + std::to_string(sy) + " 0 0 0 0 " + std::to_string(left / 100.0) + " 100 0 0 0 \n";
}

// GoogleTest builds a new fixture for each test, so actions stored by one test can't reach
// another.
class CellActionStoreTest : public ::testing::Test {
 protected:
  // The text starts with the number of groups, and a group starts with its number of entries. The
  // false argument selects the numbers form of the entries.
  void Passive(const std::string& text) {
    StringTextReader reader(text);
    realm.State->InitialiseNonExclusiveCellActions(reader, false);
  }
  // Unlike the passive section, this one has no groups: a single count is followed directly by the
  // entries.
  void Exclusive(const std::string& text) {
    StringTextReader reader(text);
    realm.State->InitialiseExclusiveCellActions(reader, false);
  }
  GridCell* Cell(int x, int y) const { return realm.Cell(x, y); }

  TestRealm realm = GridBuilder::Blank(12, 12);
};

TEST_F(CellActionStoreTest, PassiveGroupReplacesTheCellsList) {
  Passive("1\n1\n" + Line(T::Freezing, 5, 5));
  // Forgets the change recorded by the first read, so the comparison below sees just the second
  // one.
  realm.State->CellActionsChanged.clear();
  Passive("1\n2\n" + Line(T::WorkerLifetime, 5, 5) + Line(T::SkilledWorkerLifetime, 5, 5));
  std::vector<CellAction*> list = realm.State->GetNonExclusiveCellActions(Cell(5, 5), T::None);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->CellActionType, T::WorkerLifetime);
  EXPECT_EQ(list[1]->CellActionType, T::SkilledWorkerLifetime);
  // The cell is listed twice because two actions were stored on it. Changes are recorded per
  // action and duplicates are kept.
  EXPECT_EQ(realm.State->CellActionsChanged, (std::vector<GridCell*>{Cell(5, 5), Cell(5, 5)}));

  // A group that begins with a removal keeps the list it meets afterwards.
  Passive("1\n2\nNone 5 5\n" + Line(T::Freezing, 5, 5));
  list = realm.State->GetNonExclusiveCellActions(Cell(5, 5), T::None);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->CellActionType, T::Freezing);

  // With nothing after the removal, the cell ends up with no passive action. T::None in the query
  // matches any type.
  Passive("1\n1\nNone 5 5\n");
  EXPECT_FALSE(realm.State->CellHasNonExclusiveAction(Cell(5, 5), T::None));
}

// An entry of the form "None x y" takes the whole chain off that cell. It counts towards the
// section's count like a normal entry.
TEST_F(CellActionStoreTest, ExclusiveSectionStoresAndRemovesChains) {
  Exclusive("1\n" + Line(T::Upgrading, 6, 6));
  Exclusive("2\n" + Line(T::Construct, 3, 4) + "None 6 6\n");
  EXPECT_TRUE(realm.State->CellHasExclusiveActiveAction(Cell(3, 4), T::Construct));
  EXPECT_FALSE(realm.State->CellHasActiveAction(Cell(6, 6), T::None));
  // Removals are recorded as changes too, in reading order, so the removed cell comes last here.
  EXPECT_EQ(realm.State->CellActionsChanged.back(), Cell(6, 6));
}

TEST_F(CellActionStoreTest, RetiredEntriesAreSkippedToTheirLineEnd) {
  // The retired entry still uses up its group's count of 1. If its words were not skipped to the
  // line end, the next group's count would be read from the middle of them.
  Passive("2\n1\nRepairBarricades 1 0 4 4 -1 -1 0 0 0 0 0.5 100 0 0 0 \n1\n" + Line(T::Douse, 4, 4));
  EXPECT_EQ(realm.State->GetNonExclusiveCellActions(Cell(4, 4), T::None).size(), 1u);
  // The count of 2 includes the retired entry, so reading stops after Digging and the trailing
  // word causes no error.
  Exclusive("2\nProspecting 1 0 4 4 -1 -1 0 0 0 0 0.5 100 0 0 0 \n" + Line(T::Digging, 4, 4) + "after");
  EXPECT_TRUE(realm.State->CellHasExclusiveActiveAction(Cell(4, 4), T::Digging));
}

TEST_F(CellActionStoreTest, MalformedSectionsAreFormatErrors) {
  // The grid is 12 wide, so x runs from 0 to 11 and 12 is the first bad value. The other cases are
  // a negative group count, an unknown name, a group that promises two entries but holds one, and
  // type 41, one past the last type.
  const std::vector<std::string> passive = {"1\n1\nNone 12 0\n", "1\n1\n" + Line(T::Douse, 12, 3), "-1\n",
                                            "1\n1\nBogus 1 1\n", "1\n2\n" + Line(T::Douse, 3, 3), "1\n1\n41 1 1\n"};
  for (const auto& text : passive) {
    SCOPED_TRACE(text);
    StringTextReader reader(text);
    EXPECT_THROW(realm.State->InitialiseNonExclusiveCellActions(reader, false), FormatError);
  }
  // Actions read before the error stay stored.
  EXPECT_EQ(realm.State->GetNonExclusiveCellActions(Cell(3, 3), T::Douse).size(), 1u);
  // The first text has a negative y in a removal. The second promises two entries and ends after
  // one, so its Construct is stored before the error is thrown.
  for (const std::string& text : {std::string("1\nNone 0 -1\n"), "2\n" + Line(T::Construct, 3, 4)}) {
    StringTextReader reader(text);
    EXPECT_THROW(realm.State->InitialiseExclusiveCellActions(reader, false), FormatError) << text;
  }
  EXPECT_TRUE(realm.State->CellHasExclusiveActiveAction(Cell(3, 4), T::Construct));
}

TEST_F(CellActionStoreTest, ChainQueries) {
  std::string chain = Line(T::Upgrading, 3, 4, 20);
  chain.erase(chain.size() - 3);  // drop the end mark and line break: the child follows
  // The child's type number now stands where the end mark was, so the reader takes Producing as
  // the child of Upgrading. The section count stays 1 because a chain is one entry.
  chain += Line(T::Producing, 3, 4, 70);
  Exclusive("1\n" + chain);
  GridCell* cell = Cell(3, 4);
  RealmState& state = *realm.State;
  EXPECT_FALSE(state.CellHasActiveAction(cell, T::Producing));
  EXPECT_TRUE(state.CellHasActionActiveOrInactive(cell, T::Producing));
  // Starts as true so that the check below proves the call wrote false for a waiting child.
  bool active = true;
  CellAction* child = state.GetExclusiveCellActionActiveOrInactive(cell, T::Producing, active);
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(active);
  // The timer lookup goes down the chain and finds the child's 70 s, while GetCellAction for the
  // same type returns null.
  EXPECT_FLOAT_EQ(state.GetCellActionTimer(cell, T::Producing)->Seconds, 70.0f);
  EXPECT_EQ(state.GetCellAction(cell, T::Producing), nullptr);  // only the head is active
  EXPECT_FLOAT_EQ(state.GetCellAction(cell, T::Upgrading)->TimeRemaining(), 20.0f);
  EXPECT_EQ(state.GetExclusiveCellAction(cell, T::None)->CellActionType, T::Upgrading);

  // Both outputs start with values that can't be right, which shows that the call overwrites them.
  T type = T::Clearing;
  float remaining = -1.0f;
  // Progress is the part already elapsed: 20 of 100 s are left, so 1 - 0.2 = 0.8.
  EXPECT_FLOAT_EQ(state.CellActionProgress(cell, type, remaining), 0.8f);
  EXPECT_EQ(type, T::Upgrading);
  EXPECT_FLOAT_EQ(remaining, 20.0f);
  // A cell without an action must reset both outputs, or a caller reusing its variables would keep
  // the Upgrading values.
  EXPECT_EQ(state.CellActionProgress(Cell(1, 1), type, remaining), 0.0f);
  EXPECT_EQ(type, T::None);
  EXPECT_EQ(remaining, 0.0f);
}

TEST_F(CellActionStoreTest, QueriesAcrossCells) {
  // Looting targets 6,6 but has 3,4 as its source, so 3,4 is involved in it without holding it.
  Exclusive("3\n" + Line(T::Construct, 3, 4) + Line(T::Looting, 6, 6, 50, 3, 4) + Line(T::Construct, 8, 8));
  Passive("2\n2\n" + Line(T::WorkerLifetime, 5, 5, 30) + Line(T::WorkerLifetime, 5, 5, 60) + "1\n" +
          Line(T::RaidingWall, 7, 7, 50, 3, 4));
  // The type is set straight on the cell so that the filter by cell type has one Construct to find
  // and one to leave out.
  Cell(8, 8)->CellType = GridCellType::Farm;
  RealmState& state = *realm.State;

  EXPECT_FLOAT_EQ(state.GetCellAction(Cell(5, 5), T::WorkerLifetime)->TimeRemaining(), 60.0f);  // the later one
  // A null cell means the search covers the whole realm.
  EXPECT_EQ(state.GetCellActions(nullptr, T::Construct).size(), 2u);
  EXPECT_EQ(state.GetCellActions(nullptr, T::WorkerLifetime).size(), 2u);
  EXPECT_EQ(state.GetCellActions(Cell(5, 5), T::WorkerLifetime).size(), 2u);
  EXPECT_EQ(state.GetCellActions(Cell(3, 4), T::Construct).size(), 1u);
  EXPECT_EQ(state.GetExclusiveCellActionsOfType(T::Construct, GridCellType::Farm).size(), 1u);
  // GridCellType::None switches the cell type filter off, so both Construct actions are returned.
  EXPECT_EQ(state.GetExclusiveCellActionsOfType(T::Construct, GridCellType::None).size(), 2u);

  // A cell is involved as target or as source. Here it is the target of Construct and the source
  // of the other two, and the exclusive actions come before the passive one.
  std::vector<CellAction*> involving = state.GetCellActionsInvolving(Cell(3, 4), T::None);
  ASSERT_EQ(involving.size(), 3u);  // heads first
  EXPECT_EQ(involving[0]->CellActionType, T::Construct);
  EXPECT_EQ(involving[1]->CellActionType, T::Looting);
  EXPECT_EQ(involving[2]->CellActionType, T::RaidingWall);
  EXPECT_EQ(state.GetCellActionsInvolving(Cell(3, 4), T::RaidingWall).size(), 1u);
  EXPECT_TRUE(state.IsCellInvolvedInAction(Cell(3, 4), T::Looting));
  EXPECT_FALSE(state.IsCellInvolvedInAction(Cell(5, 5), T::Looting));

  EXPECT_EQ(state.CellActionCount(nullptr, T::WorkerLifetime), 2);
  EXPECT_EQ(state.CellActionCount(Cell(5, 5), T::WorkerLifetime), 2);
  EXPECT_EQ(state.CellActionCount(nullptr, T::Construct), 2);
  EXPECT_EQ(state.CellActionCount(Cell(3, 4), T::Looting), 1);  // as its source
  // Counting needs a real type: T::None is no wildcard here, unlike in the queries above.
  EXPECT_THROW(state.CellActionCount(nullptr, T::None), std::out_of_range);
}

TEST_F(CellActionStoreTest, HealingTimers) {
  // The count is followed by a unit id and four timer words per unit. Unit 7 has 50 of 100 s left,
  // while unit 9 has a zero duration and so no timer.
  StringTextReader reader("2 7 0.5 100 0 0 9 0 0 0 0 ");
  realm.State->InitialiseUnitsHealingTimers(reader);
  EXPECT_TRUE(realm.State->IsUnitWounded(7));
  EXPECT_TRUE(realm.State->IsUnitWounded(9));  // wounded even without a timer
  EXPECT_FALSE(realm.State->IsUnitWounded(8));
  EXPECT_EQ(realm.State->SerializeUnitsHealingTimers(false), "2 7 0.5 100 0 0 9 0 0 0 0 ");

  // The texts hold a duplicate unit id, a duration that is no number and a negative count. In
  // contrast to the cell action readers, a failed read here changes nothing, even when a valid
  // entry came before the bad one.
  for (const char* bad : {"2 7 0.5 100 0 0 7 0.5 100 0 0 ", "1 7 0.5 x 0 0 ", "-2 "}) {
    StringTextReader in(bad);
    EXPECT_THROW(realm.State->InitialiseUnitsHealingTimers(in), FormatError) << bad;
    EXPECT_EQ(realm.State->UnitsHealingTimers.size(), 2u) << bad;  // the old timers stay
  }
}

TEST_F(CellActionStoreTest, ChangeWritersFeedTheReaders) {
  Exclusive("2\n" + Line(T::Construct, 3, 4) + Line(T::Burning, 6, 6));
  Passive("1\n2\n" + Line(T::WorkerLifetime, 5, 5) + Line(T::Douse, 5, 5));
  RealmState& state = *realm.State;
  // Nothing has been sent yet, so the first call writes every stored action. The result is an
  // empty optional when there is nothing to send.
  std::optional<std::string> exclusive = state.SerializeClientExclusiveCellActions(false);
  std::optional<std::string> passive = state.SerializeClientNonExclusiveCellActions(false);
  ASSERT_TRUE(exclusive && passive);

  // A second realm reading the writers' texts ends up with the same actions.
  TestRealm mirror = GridBuilder::Blank(12, 12);
  StringTextReader readExclusive(*exclusive), readPassive(*passive);
  mirror.State->InitialiseExclusiveCellActions(readExclusive, false);
  mirror.State->InitialiseNonExclusiveCellActions(readPassive, false);
  EXPECT_EQ(mirror.State->GetCellAction(mirror.Cell(6, 6), T::Burning)->Serialize(false),
            state.GetCellAction(Cell(6, 6), T::Burning)->Serialize(false));
  EXPECT_EQ(mirror.State->GetNonExclusiveCellActions(mirror.Cell(5, 5), T::None).size(), 2u);

  // Elapsed time alone sends nothing; a restarted timer, a pause and a
  // removal are sent.
  state.GetCellAction(Cell(3, 4), T::Construct)->Timer()->CountDown(5.0f, 0.0f);
  EXPECT_FALSE(state.SerializeClientExclusiveCellActions(false));
  // The countdown left 45 s, so a jump up to 100 can't come from elapsed time and counts as a
  // restart.
  state.GetCellAction(Cell(3, 4), T::Construct)->Timer()->Seconds = 100.0f;
  std::optional<std::string> restarted = state.SerializeClientExclusiveCellActions(false);
  ASSERT_TRUE(restarted);
  // The count of 1 shows that the unchanged Burning action is left out.
  EXPECT_EQ(restarted->substr(0, 2), "1\n");
  // Writing also records what was sent, so a second call without a change returns nothing.
  EXPECT_FALSE(state.SerializeClientExclusiveCellActions(false));

  Exclusive("1\nNone 6 6\n");
  std::optional<std::string> removal = state.SerializeClientExclusiveCellActions(true);
  EXPECT_EQ(removal, "1\nNone 6 6\n");
  StringTextReader readRemoval(*removal);
  mirror.State->InitialiseExclusiveCellActions(readRemoval, false);
  EXPECT_FALSE(mirror.State->CellHasActiveAction(mirror.Cell(6, 6), T::None));

  EXPECT_FALSE(state.SerializeClientNonExclusiveCellActions(false));
  // Completing a cycle marks the timer as dirty, which makes the action due for sending even
  // though its seconds were not touched. The next write uses that mark up.
  state.GetCellAction(Cell(5, 5), T::Douse)->Timer()->OnCycleCompleted();
  EXPECT_TRUE(state.SerializeClientNonExclusiveCellActions(false));
  EXPECT_FALSE(state.SerializeClientNonExclusiveCellActions(false));
  Passive("1\n1\nNone 5 5\n");
  std::optional<std::string> passiveRemoval = state.SerializeClientNonExclusiveCellActions(false);
  // The writer puts the group's count and the removal on one line, while the text read above has
  // them on two. The reader accepts both.
  EXPECT_EQ(passiveRemoval, "1\n1 None 5 5\n");
  StringTextReader readPassiveRemoval(*passiveRemoval);
  mirror.State->InitialiseNonExclusiveCellActions(readPassiveRemoval, false);
  EXPECT_FALSE(mirror.State->CellHasNonExclusiveAction(mirror.Cell(5, 5), T::None));
}

TEST_F(CellActionStoreTest, ServerSaveReadsBackInTheNamesForm) {
  std::string chain = Line(T::Upgrading, 3, 4, 20);
  chain.erase(chain.size() - 3);
  // Upgrading with its child Producing is one entry, so with Burning the count is 2, not 3.
  Exclusive("2\n" + chain + Line(T::Producing, 3, 4, 70) + Line(T::Burning, 6, 6));
  Passive("2\n2\n" + Line(T::WorkerLifetime, 5, 5) + Line(T::Douse, 5, 5) + "1\n" + Line(T::Freezing, 7, 7));
  std::string exclusive, passive;
  realm.State->SerializeServerExclusiveCellActions(exclusive, "");
  realm.State->SerializeServerNonExclusiveCellActions(passive, "");
  // The text is compared up to the timer type, ahead of the timer's numbers.
  EXPECT_NE(exclusive.find("Upgrading Structure False 3 4 -1 -1 False 0 0 Single"), std::string::npos) << exclusive;

  TestRealm mirror = GridBuilder::Blank(12, 12);
  StringTextReader readExclusive(exclusive), readPassive(passive);
  mirror.State->InitialiseExclusiveCellActions(readExclusive, true);
  mirror.State->InitialiseNonExclusiveCellActions(readPassive, true);
  std::string exclusiveAgain, passiveAgain;
  mirror.State->SerializeServerExclusiveCellActions(exclusiveAgain, "");
  mirror.State->SerializeServerNonExclusiveCellActions(passiveAgain, "");
  // Comparing the second save with the first covers every written field at once, including
  // children and the order of entries.
  EXPECT_EQ(exclusiveAgain, exclusive);
  EXPECT_EQ(passiveAgain, passive);
}

}  // namespace
