/*
 * Checks a single cell action: reading it from text, writing it back, its timer values, its packed
 * counters and the static table of type properties. An action owns its child, so one read yields a
 * whole chain, ended by a zero or None type. The numbers form and the names form carry the same
 * fields but treat the timer's advance differently. Malformed words must end in a FormatError, and
 * lookups for an invalid type in std::out_of_range.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "realm/model/CellAction.h"
#include "realm/model/HexDirection.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestRealm;

// The realm must outlive the actions a test reads, since they get a raw pointer to its state and
// return its cells.
class CellActionTest : public ::testing::Test {
 protected:
  // Reads a chain whose first word is the type, as the state readers do.
  std::unique_ptr<CellAction> Read(const std::string& text, bool serverData = false) {
    // The constructor expects the type to be consumed already, so it is read first. The types of
    // children are read inside the constructor.
    StringTextReader reader(text);
    auto type = ParsingHelpers::ReadToken<::CellActionType>(reader, serverData);
    auto action = std::make_unique<CellAction>(realm.State.get(), type, reader, serverData);
    // Takes the first word behind the chain, which shows whether the reader stopped in the right
    // place. It is empty when the text ended with the chain.
    rest = ParsingHelpers::ReadWord(reader);
    return action;
  }

  TestRealm realm = GridBuilder::Blank(20, 12);
  std::optional<std::string> rest;
};

TEST_F(CellActionTest, ReadsTheNumbersForm) {
  // The source -1 -1 means no source cell. The timer is stored as a fraction of its total, so 0.5
  // of 3600 gives 1800 s left.
  auto action = Read("3 1 0 12 7 -1 -1 0 2 2 0 0.5 3600 0 0 0 ");
  EXPECT_EQ(action->CellActionType, CellActionType::Construct);
  EXPECT_EQ(action->CellActionLayer, CellActionLayer::Structure);
  EXPECT_FALSE(action->WasPausedWhenStacked);
  EXPECT_EQ(action->TargetCell(), realm.Cell(12, 7));
  EXPECT_EQ(action->SourceCell(), nullptr);
  EXPECT_FALSE(action->Rushed);
  EXPECT_EQ(action->Direction(), HexDirection::NW);
  EXPECT_EQ(action->TimerType, TimerType::Single);
  EXPECT_EQ(action->TimeRemaining(), 1800.0f);
  EXPECT_EQ(action->TimeTotal(), 3600.0f);
  EXPECT_EQ(action->ChildAction, nullptr);
  EXPECT_EQ(action->CellTypeToRevertTo, GridCellType::None);
  EXPECT_FALSE(rest);
}

TEST_F(CellActionTest, ChainsRoundTripInBothForms) {
  // The first link ends in type 6 instead of 0, which makes the second line its child. The child's
  // timer has a pause of 3, so it reads back as paused.
  const std::string numbers =
      "22 1 0 3 4 0 5 1 7 7 1 0.25 400 0 2 "
      "6 1 1 3 4 -1 -1 0 0 0 1 0.5 100 3 0 0 ";
  auto chain = Read(numbers + "next");
  ASSERT_NE(chain->ChildAction, nullptr);
  EXPECT_EQ(chain->CellActionType, CellActionType::Upgrading);
  EXPECT_EQ(chain->SourceCell(), realm.Cell(0, 5));  // x 0 is a real cell
  EXPECT_TRUE(chain->Rushed);
  EXPECT_EQ(chain->TimerType, TimerType::Recurring);
  EXPECT_EQ(chain->Timer()->ServerTimeAdvanceTotal, 2.0f);
  const CellAction& child = *chain->ChildAction;
  EXPECT_EQ(child.CellActionType, CellActionType::Producing);
  EXPECT_TRUE(child.WasPausedWhenStacked);
  EXPECT_TRUE(child.IsPaused());
  EXPECT_EQ(child.ChildAction, nullptr);
  EXPECT_EQ(rest, "next");

  EXPECT_EQ(chain->Serialize(false), numbers);

  std::string names = chain->Serialize(true);
  // The names form writes the advance as 0 where the numbers form wrote 2, so a save doesn't carry
  // it.
  EXPECT_EQ(names,
            "Upgrading Structure False 3 4 0 5 True 7 7 Recurring 0.25 400 0 0 "
            "Producing Structure True 3 4 -1 -1 False 0 0 Recurring 0.5 100 3 0 None ");
  auto back = Read(names, true);
  EXPECT_EQ(back->Serialize(true), names);
  // The word All in the child's place ends the chain just as None does.
  EXPECT_EQ(Read("Clearing Structure False 3 4 -1 -1 False 0 0 Single 1 10 0 0 All ", true)->ChildAction, nullptr);
}

TEST_F(CellActionTest, SignatureIgnoresTheRunningTime) {
  auto action = Read("3 1 0 12 7 -1 -1 0 2 2 0 0.5 3600 0 0 0 ");
  std::string signature = action->SerializeWithoutTimer();
  // The signature holds the total of 3600 but not the seconds left, so it stays equal while the
  // timer runs and changes once the timer is paused.
  EXPECT_EQ(signature, "3 1 0 0 12 7 -1 -1 2 2 0 3600 False 0 ");
  action->Timer()->CountDown(10.0f, 0.0f);
  EXPECT_EQ(action->SerializeWithoutTimer(), signature);
  action->Timer()->PausedTime = 1.0f;
  EXPECT_NE(action->SerializeWithoutTimer(), signature);
}

TEST_F(CellActionTest, MalformedActionsAreFormatErrors) {
  // Each text differs from one valid line in a single place, so the error can be traced to that
  // word. The grid is 20 wide, which makes x = 20 the first column outside it.
  const std::vector<std::string> cases = {
      "3 1 0 20 7 -1 -1 0 2 2 0 0.5 3600 0 0 0 ",   // target outside the grid
      "3 1 0 12 -1 -1 -1 0 2 2 0 0.5 3600 0 0 0 ",  // negative target
      "3 1 0 12 7 25 1 0 2 2 0 0.5 3600 0 0 0 ",    // source outside the grid
      "3 3 0 12 7 -1 -1 0 2 2 0 0.5 3600 0 0 0 ",   // no such layer
      "3 1 0 12 7 -1 -1 0 2 2 2 0.5 3600 0 0 0 ",   // no such timer type
      "3 1 0 12 7 -1 -1 0 2 2 0 0.5 3600 0 0 41 ",  // no such child type
      "3 1 0 12 7 -1 -1 0 2 2 0 0.5 3600 0 0 ",     // chain not closed
      "3 1 0 12 7 -1 -1 0 2 x 0 0.5 3600 0 0 0 ",   // not a number
  };
  for (const auto& text : cases) EXPECT_THROW(Read(text), FormatError) << text;
  // In the names form flags are written as True or False, and any other word there must be
  // refused.
  EXPECT_THROW(Read("Construct Mobile Maybe 12 7 -1 -1 False 2 2 Single 0.5 3600 0 0 None ", true), FormatError);
}

// Children are owned through nested pointers. Freeing, reading or writing them by recursion would
// use stack for each of the 20000 links, so these steps have to work in a loop.
TEST_F(CellActionTest, VeryLongChainNeitherRecursesNorLeaks) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "6 1 0 3 4 -1 -1 0 0 0 0 1 10 0 0 ";
  text += "0 ";
  auto chain = Read(text);
  int links = 0;
  for (const CellAction* link = chain.get(); link; link = link->ChildAction.get()) ++links;
  EXPECT_EQ(links, 20000);
  EXPECT_EQ(chain->Serialize(false), text);
}

TEST_F(CellActionTest, KilledWorkerCounts) {
  CellAction action(realm.State.get(), CellActionType::Raiding, CellActionLayer::Structure, TimerType::Single,
                    realm.Cell(3, 4), nullptr, false, 10.0f, 0, std::nullopt, GridCellType::Farm);
  action.SetWorkersKilled(3);
  action.SetSkilledWorkersKilled(2);
  // Both counters share one integer: skilled workers in the upper 16 bits, workers in the lower
  // 16. Here that is 2 * 65536 + 3 = 131075.
  EXPECT_EQ(action.HandyInt(), 2 * 65536 + 3);
  // Setting one half replaces its old value, 3 becoming 5, and must leave the other half alone.
  action.SetWorkersKilled(5);
  EXPECT_EQ(action.HandyInt(), 2 * 65536 + 5);
  EXPECT_EQ(action.WorkersKilled(), 5);
  EXPECT_EQ(action.SkilledWorkersKilled(), 2);
  // The upper half is signed, so -1 survives the round trip, and the lower half still holds 5.
  action.SetSkilledWorkersKilled(-1);
  EXPECT_EQ(action.SkilledWorkersKilled(), -1);
  EXPECT_EQ(action.WorkersKilled(), 5);
  // The largest lower value fills all 16 bits and still reads back as positive. The upper half
  // goes from 0xFFFF to 0x7FFF, which is 32767.
  action.SetWorkersKilled(65535);
  EXPECT_EQ(action.WorkersKilled(), 65535);
  EXPECT_EQ(action.SkilledWorkersKilled(), 32767);  // the low setter clears bit 31
  EXPECT_EQ(action.CellTypeToRevertTo, GridCellType::Farm);
  EXPECT_EQ(action.TimeRemaining(), 10.0f);
}

TEST_F(CellActionTest, ValuesWithoutATimer) {
  // A total of 0 seconds yields no timer object, so the getters need fixed answers: no progress,
  // everything remaining, not paused.
  auto action = Read("3 1 0 12 7 -1 -1 0 2 2 0 0 0 0 0 0 ");
  EXPECT_EQ(action->Timer(), nullptr);
  EXPECT_EQ(action->Progress(), 0.0f);
  EXPECT_EQ(action->TimeRemaining(), 0.0f);
  EXPECT_EQ(action->ProgressRemaining(), 1.0f);
  EXPECT_FALSE(action->IsPaused());
  EXPECT_TRUE(action->InvolvesCell(realm.Cell(12, 7)));
  // The source is null here, and a null argument must still not match it.
  EXPECT_FALSE(action->InvolvesCell(nullptr));
  EXPECT_EQ(action->Serialize(false), "3 1 0 12 7 -1 -1 0 2 2 0 0 0 0 0 0 ");
}

TEST(CellActionTypeTableTest, KindsReinstatableAndPriority) {
  using T = CellActionType;
  // One row of expected properties for a type. The rows mix the flags and priorities so that one
  // property can't be derived from another.
  struct Case {
    T type;
    bool passive, reinstatable;
    CellActionPriority priority;
  };
  const std::vector<Case> cases = {
      {T::Clearing, false, false, CellActionPriority::Top},    {T::Propagate, true, false, CellActionPriority::None},
      {T::Producing, false, true, CellActionPriority::Pause},  {T::Collecting, false, false, CellActionPriority::None},
      {T::Decay, false, true, CellActionPriority::Insertable}, {T::WorkerLifetime, true, false, CellActionPriority::None},
      {T::Raiding, false, false, CellActionPriority::Pause},   {T::Grazing, false, true, CellActionPriority::Top},
      {T::Crafting, false, true, CellActionPriority::None},    {T::WaitingToCallIdle, true, true, CellActionPriority::None},
      {T::Navigating, true, false, CellActionPriority::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::EnumNames<T>::name(c.type));
    EXPECT_EQ(CellAction::IsPassive(c.type), c.passive);
    EXPECT_EQ(CellAction::IsReinstatable(c.type), c.reinstatable);
    EXPECT_EQ(CellAction::Priority(c.type), c.priority);
  }
  int passive = 0;
  // The rows above cover eleven of the 40 types. The total of 13 also catches a changed passive
  // flag on a type without a row.
  for (int v = 1; v <= 40; ++v) passive += CellAction::IsPassive(static_cast<T>(v)) ? 1 : 0;
  EXPECT_EQ(passive, 13);
  // The valid range is 1 to 40, so None, 41 and -1 test both ends of the bounds check.
  for (T bad : {T::None, static_cast<T>(41), static_cast<T>(-1)}) {
    EXPECT_THROW(CellAction::IsPassive(bad), std::out_of_range);
    EXPECT_THROW(CellAction::Priority(bad), std::out_of_range);
  }
}

}  // namespace
