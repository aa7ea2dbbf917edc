/*
 * Checks the shared tutorial script as data: its length, its section starts, the order of its
 * metrics steps and advisor texts, and the parameters of chosen commands. It also covers the
 * factory that builds commands from a type and a parameter list, the text form of a section, and
 * the look-ahead that tells whether another advisor panel follows directly. Script entries are
 * fetched by index and cast to their class, and for the look-ahead a small subclass is placed at
 * an index without reading any text. Inserting or removing a command shifts the later indexes, and
 * these expectations with them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tutorial/shared/SharedRealmTutorial.h"
#include "tutorial/shared/TutorialCommandSequence.h"

namespace {

using namespace VorudizovEdade;
using namespace VorudizovEdade::TutorialCommands;
using T = TutorialCommandType;

// The checked access throws for an index outside the script, and a negative index becomes a huge
// size_t that is refused in the same way.
const TutorialCommand& At(int32_t index) { return *TutorialCommandSequence::Commands().at(static_cast<size_t>(index)); }

template <class C>
const C& As(int32_t index) {
  // A command of another class throws with its index in the message, so the test fails with a
  // reason and does not dereference a null pointer.
  const auto* command = dynamic_cast<const C*>(&At(index));
  if (command == nullptr) throw std::logic_error("command " + std::to_string(index) + " has another class");
  return *command;
}

// A tutorial positioned by hand, to ask the look-ahead.
class PositionedTutorial : public SharedRealmTutorial {
 public:
  // Sets the inherited position fields directly, so nothing checks that the section index and the
  // section fit together. One test below relies on this to use section 40.
  PositionedTutorial(int32_t sectionIndex, TutorialSection section) : SharedRealmTutorial(nullptr) {
    m_sectionIndex = sectionIndex;
    m_section = section;
  }
  // Reads nothing and leaves the position set by the constructor as it is.
  TutorialState Initialise(TextReader&) override { return TutorialState::Continue; }
};

// The tutorial positioned at a script index.
PositionedTutorial AtScriptIndex(int32_t index) {
  // Finds the last section whose start is not above the index. For 26 the starts 0 and 4 qualify
  // and 28 does not, which gives section 1 with start 4, length 24 and offset 22.
  const std::vector<int32_t> starts = SharedRealmTutorial::GetSectionsStarts();
  int32_t section = 0;
  while (section + 1 < static_cast<int32_t>(starts.size()) && starts[section + 1] <= index) ++section;
  return PositionedTutorial(section, TutorialSection(starts[section], SharedRealmTutorial::GetSectionLength(section),
                                                     index - starts[section]));
}

TEST(TutorialScript, HasTheCommandsAndSectionsTheServerCounts) {
  ASSERT_EQ(TutorialCommandSequence::Commands().size(), 393u);
  EXPECT_EQ(SharedRealmTutorial::GetSectionsStarts(),
            (std::vector<int32_t>{0, 4, 28, 39, 67, 89, 105, 139, 151, 177, 208, 229, 252, 268, 291, 312, 328, 338}));
  // A length is the distance to the next start, here 4 - 0. The last section has no next start and
  // runs to the end of the script: 393 - 338 = 55. An index past the sections gives 0, while a
  // negative one throws.
  EXPECT_EQ(SharedRealmTutorial::GetSectionLength(0), 4);
  EXPECT_EQ(SharedRealmTutorial::GetSectionLength(17), 55);
  EXPECT_EQ(SharedRealmTutorial::GetSectionLength(18), 0);
  EXPECT_THROW(SharedRealmTutorial::GetSectionLength(-1), std::out_of_range);

  const auto& first = As<PrepBlacksmith>(0);
  EXPECT_EQ(first.Type(), T::PrepBlacksmith);
  EXPECT_EQ(first.X, 3);
  EXPECT_EQ(first.Y, 6);
  EXPECT_EQ(At(392).Type(), T::TutorialComplete);
  const auto& pan = As<PanCameraToCell>(3);
  EXPECT_EQ(pan.ParametersString(), "TargetCellX = 5, TargetCellY = 7, Zoom = 1, PanTime = 5");
}

TEST(TutorialScript, MetricsStepsAndAdvisorTextsRunInOrder) {
  // Holds the number the next metrics command must carry. Steps therefore have to run from 0
  // without a gap or a repeat, and the final value 122 means that the last one is step 121.
  int32_t nextStep = 0;
  int32_t storyCount = 0;
  std::vector<std::string> storyTexts;
  for (size_t i = 0; i < TutorialCommandSequence::Commands().size(); ++i) {
    const TutorialCommand& command = *TutorialCommandSequence::Commands()[i];
    if (const auto* metrics = dynamic_cast<const SendMetrics*>(&command)) {
      EXPECT_EQ(metrics->ID, "TutB_TutorialStep_" + std::to_string(nextStep++)) << "command " << i;
      EXPECT_EQ(metrics->Value, "0");
    } else if (const auto* story = dynamic_cast<const ShowAdvisorStoryPanel*>(&command)) {
      ++storyCount;
      storyTexts.push_back(story->TextID);
      EXPECT_TRUE(story->Show);
      EXPECT_FALSE(story->HideDismiss);
    } else if (const auto* dismissed = dynamic_cast<const WaitAdvisorDismissed*>(&command)) {
      EXPECT_EQ(dismissed->ProxyButtonName, "");
      EXPECT_FALSE(dismissed->ForRegistration);
    } else if (const auto* instruction = dynamic_cast<const ShowAdvisor*>(&command)) {
      EXPECT_FALSE(instruction->Show);
      EXPECT_EQ(instruction->MessageID, "");
    }
  }
  EXPECT_EQ(nextStep, 122);
  EXPECT_EQ(storyCount, 39);
  EXPECT_EQ(storyTexts.at(22), "Realm_Advisor23");
  // The text numbers do not follow the position in the list: entry 23 is 24a and entry 24 is
  // already 26. This is how 39 stories end at number 40.
  EXPECT_EQ(storyTexts.at(23), "Realm_Advisor24a");
  EXPECT_EQ(storyTexts.at(24), "Realm_Advisor26");
  EXPECT_EQ(storyTexts.back(), "Realm_Advisor40");
  EXPECT_EQ(As<SendMetrics>(27).ID, "TutB_TutorialStep_8");
  EXPECT_EQ(As<SendMetrics>(14).ParametersString(), "ID = TutB_TutorialStep_3, 0");
}

TEST(TutorialScript, SpotChecksOfCommandParameters) {
  // The text forms are compared whole, so the order of the fields and the separators are fixed
  // here along with the values.
  EXPECT_EQ(As<WaitHighlightedIconSelected>(119).ParametersString(),
            "CellSpecified = TrueName = Felling, X = 5, Y = 9, AdvisorText = Advisor_Action_Axe");
  // This wait names no cell, so an icon of its type will do anywhere.
  EXPECT_FALSE(As<WaitHighlightedIconSelected>(322).CellSpecified);
  EXPECT_EQ(As<WaitHighlightedArmyTabSelected>(282).ParametersString(),
            "TabType = Power AdvisorText = Advisor_Action_OrderSetup");
  EXPECT_EQ(As<WaitConstructionOf>(203).ParametersString(), "CellType = StoneDeposit");
  EXPECT_EQ(As<DropWaterAfterSeconds>(171).ParametersString(), "X = 5, Y = 10, Count = 10, Seconds = 0");
  EXPECT_EQ(As<AddPlayerResource>(342).ParametersString(), "ResourceType = Silver, Amount = 750");
  EXPECT_EQ(As<WaitCellHeld>(144).ParametersString(), "AdvisorText = Advisor_Action_HoldWoodCutter, X = 6, Y = 8");
  EXPECT_EQ(As<ShowAdvisorStoryPanel>(9).ParametersString(),
            "Show = True, TextID = Realm_Advisor2, AdvisorMode = Instruction, HideDismiss = False");
  EXPECT_EQ(As<WaitSpecifiedTime>(65).Seconds, 1.0f);
  // These waits carry no advisor text, and an empty string is how the command says so.
  for (int32_t index : {243, 366}) EXPECT_EQ(As<WaitHighlightedArmyTabSelected>(index).AdvisorText, "") << index;
  for (int32_t index : {236, 250, 274, 289, 356, 377, 379})
    EXPECT_EQ(As<WaitHighlightedButtonSelected>(index).AdvisorText, "") << index;
}

TEST(TutorialCommandFactory, BuildsEveryFormAndRefusesTypesOutsideTheTable) {
  // Types on both sides of the table are refused with an exception; no null or default command
  // comes back.
  EXPECT_THROW(TutorialCommand::Create(T::None, {}), std::out_of_range);
  EXPECT_THROW(TutorialCommand::Create(static_cast<T>(45), {}), std::out_of_range);

  auto dismissed = TutorialCommand::Create(T::WaitAdvisorDismissed, {});
  ASSERT_NE(dynamic_cast<WaitAdvisorDismissed*>(dismissed.get()), nullptr);
  // The type of the single parameter selects the form: a bool sets ForRegistration, a string
  // becomes ProxyButtonName, and an empty list leaves both at their defaults.
  auto registration = TutorialCommand::Create(T::WaitAdvisorDismissed, {true});
  EXPECT_TRUE(dynamic_cast<WaitAdvisorDismissed&>(*registration).ForRegistration);
  auto proxy = TutorialCommand::Create(T::WaitAdvisorDismissed, {std::string("Proxy")});
  EXPECT_EQ(dynamic_cast<WaitAdvisorDismissed&>(*proxy).ProxyButtonName, "Proxy");

  // Four parameters include the cell between the name and the advisor text. With two, the text
  // follows the name directly and CellSpecified stays false.
  auto withCell = TutorialCommand::Create(
      T::WaitHighlightedIconSelected, {std::string("Felling"), 5, 9, std::string("Advisor_Action_Axe")});
  const auto& icon = dynamic_cast<WaitHighlightedIconSelected&>(*withCell);
  EXPECT_TRUE(icon.CellSpecified);
  EXPECT_EQ(icon.X, 5);
  EXPECT_EQ(icon.Y, 9);
  auto anyCell = TutorialCommand::Create(T::WaitHighlightedIconSelected,
                                         {std::string("Arrow"), std::string("Advisor_Action_EitherDirection")});
  EXPECT_FALSE(dynamic_cast<WaitHighlightedIconSelected&>(*anyCell).CellSpecified);

  // The special parameter stands where the cell would be given, and the advisor text is still read
  // from the entry after it.
  auto special = TutorialCommand::Create(T::WaitHighlightedPickupTaken,
                                         {VorudizovEdade::SpecialParameter::LastActionCell, std::string("Take")});
  EXPECT_EQ(special->SpecialParameter(), VorudizovEdade::SpecialParameter::LastActionCell);
  EXPECT_EQ(dynamic_cast<WaitHighlightedPickupTaken&>(*special).AdvisorText, "Take");

  // The value is passed as the integer 0 and kept as text.
  auto metrics = TutorialCommand::Create(T::SendMetrics, {std::string("TutB_TutorialStep_0"), 0});
  EXPECT_EQ(dynamic_cast<SendMetrics&>(*metrics).Value, "0");

  auto results = TutorialCommand::Create(T::ShowBattleResults, {});
  EXPECT_EQ(results->Type(), T::ShowBattleResults);
  EXPECT_EQ(results->ParametersString(), "");

  // The script's own story commands all leave HideDismiss false, so the true form is tried only
  // here.
  auto story = TutorialCommand::Create(T::ShowAdvisorStory,
                                       {true, std::string("Realm_Advisor1"), AdvisorPanelMode::Story, true});
  EXPECT_TRUE(dynamic_cast<ShowAdvisorStoryPanel&>(*story).HideDismiss);
  // A short list is a fault of the script, reported rather than read past.
  EXPECT_THROW(TutorialCommand::Create(T::PanCameraToCell, {1, 2}), std::out_of_range);
}

TEST(TutorialSection, TextFormAndEmptyReader) {
  const TutorialSection section(39, 28, 5);
  EXPECT_EQ(section.Serialize(false), "39 28 5 ");
  // The true form writes the offset as 0 and keeps start and length, so it names the beginning of
  // the same section.
  EXPECT_EQ(section.Serialize(true), "39 28 0 ");
  TutorialSection cleared(1, 2, 3);
  // A null reader is accepted and clears all three numbers, whatever they held before.
  cleared.Initialise(nullptr);
  EXPECT_EQ(cleared.Serialize(false), "0 0 0 ");
  EXPECT_FALSE(PositionedTutorial(0, TutorialSection()).Enabled());
}

TEST(TutorialLookAhead, AdvisorFlowStopsAtBreakingCommandsAndSectionEnds) {
  // The scan begins after the current command, so the dismissal wait at 7 does not stop it.
  EXPECT_TRUE(AtScriptIndex(7).NextAdvisorPanelIsFlowing());    // 8 SendMetrics skipped, 9 ShowAdvisorStory
  // Section 1 covers 4 to 27, so 28 is also the first command of the next section.
  EXPECT_FALSE(AtScriptIndex(26).NextAdvisorPanelIsFlowing());  // 27 skipped, 28 RestorePoint
  EXPECT_FALSE(AtScriptIndex(392).NextAdvisorPanelIsFlowing()); // past the end of the script
  EXPECT_FALSE(AtScriptIndex(13).NextAdvisorPanelIsFlowing());  // 15 is a selection wait
  // A section past the script scans nothing.
  EXPECT_FALSE(PositionedTutorial(40, TutorialSection(0, 1, 0)).NextAdvisorPanelIsFlowing());

  EXPECT_TRUE(SharedRealmTutorial::TutorialCommandBreaksAdvisorFlow(T::RestorePoint));
  EXPECT_FALSE(SharedRealmTutorial::TutorialCommandBreaksAdvisorFlow(T::SendMetrics));
  // A type outside the table counts as breaking the flow, so an unknown command stops the scan.
  EXPECT_TRUE(SharedRealmTutorial::TutorialCommandBreaksAdvisorFlow(static_cast<T>(45)));
  EXPECT_FALSE(SharedRealmTutorial::TutorialCommandBreaksAdvisorFlow(T::HighlightAdvisorIcon));
  EXPECT_TRUE(SharedRealmTutorial::TutorialCommandBreaksAdvisorFlow(T::PanCameraToCell));
}

}  // namespace
