// The masters panel and the end-of-decade announcement as the realm
// interface opens them: the masters list's sections and order, the states
// of its items, the details and the two action buttons; the decade's
// heroes, the closing sentence and its confirmation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CompositeFormat.h"
#include "base/TextReader.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "quests/shared/MasterObjectiveDetails.h"
#include "realm/model/MasterRecords.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/realm/DecadeEndPanel.h"
#include "ui/realm/MasterHelpers.h"
#include "ui/realm/MastersSetupPanel.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;
using M = ::MasterType;

// Returns the text of the label at the path, reading inactive nodes too, so a hidden label still
// gives its text. A null root, an unknown path and a node without a label all give a marker naming
// the path. A failed comparison then says what was absent, and an expected empty text cannot pass
// by mistake on a label that is not there.
std::string LabelAt(engine::Transform* root, const std::string& path) {
  engine::Transform* node = root ? TransformHelpers::FindIncludingInactive(root, path) : nullptr;
  auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
  return label ? label->text : "<no label " + path + ">";
}

// Fixture for the masters panel. A test first puts its records into the realm with Assignable,
// Assigned and Objective, then calls Open and reads the panel through Shown, Enabled and
// ShownOrder. MakeInterface has to be followed by GiveSettings again, as the list test does for
// each of its cases.
class MastersSetupPanelTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    GiveSettings();
  }
  void GiveSettings() {
    // Every master with effect value 10 + its number and a demand of 3;
    // the shepherd's demand has two parts, and only the priest and the
    // shepherd name buildings they work in.
    auto settings = std::make_unique<BattleSystemSetup>();
    std::vector<std::unique_ptr<BattleSystemSetup::MasterDetails>> masters;
    for (int32_t i = 0; i < MastersSetupPanel::MasterCount; ++i) {
      const auto master = static_cast<M>(i);
      std::vector<GridCellType> buildings;
      // Two buildings give the priest's description a ", " to look for. The list stays empty for
      // the other masters, which is what the gambler's empty buildings text relies on.
      if (master == M::Priest) buildings = {GridCellType::Farm, GridCellType::Tavern};
      const auto objective = master == M::Shepherd ? MasterObjectiveType::HaveVeryHighAndVeryLowCells
                                                   : MasterObjectiveType::HaveActiveBuildings;
      // The effect value differs for each master, so a text taken from the wrong master's details
      // shows up: i = 0 gives 10 and i = 14 gives 24.
      masters.push_back(std::make_unique<BattleSystemSetup::MasterDetails>(
          master, std::make_unique<MasterObjective>(objective, 3), MasterEffectType::None, 10 + i, buildings));
    }
    settings->MasterTypeDetails = std::move(masters);
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(settings));
  }
  // Records the master as assignable, replacing any earlier record of it. A cooldown of 0 or less
  // leaves the timer empty, so the master is free at once; a positive one starts a timer of that
  // many seconds, as with the overseer's 90.
  void Assignable(M master, float cooldownSeconds = 0) {
    std::optional<VorudizovEdade::EventTimer> timer;
    if (cooldownSeconds > 0) timer = VorudizovEdade::EventTimer(cooldownSeconds);
    realm->State.AssignableMasters.insert_or_assign(
        master, VorudizovEdade::MakeRecordPtr(std::make_unique<VorudizovEdade::AssignableMasterDetails>(master, timer)));
  }
  // Writes only the assigned record. The tests also call Assignable for the same master, so an
  // assigned master is in both tables. The cell must exist in the grid, since it is dereferenced
  // here.
  void Assigned(M master, int32_t x, int32_t y) {
    realm->State.AssignedMasters.insert_or_assign(
        master, VorudizovEdade::MakeRecordPtr(std::make_unique<VorudizovEdade::AssignedMasterDetails>(*realm->Cell(x, y),
                                                                                                     master)));
  }
  // Sets the active objective by reading it as serialized state instead of building the object, so
  // the tests also pass through the state's own reader. A failed ASSERT here leaves only this
  // helper; the calling test goes on.
  void Objective(const std::string& record) {
    StringTextReader reader("p\n" + record + "\na\n");
    realm->State.DeserializeState(reader);
    ASSERT_NE(realm->State.ActiveMasterObjective(), nullptr);
  }
  // Opens the panel and gives it 0.8 seconds of frames to come up before it is looked for. The
  // checks are EXPECT because ASSERT cannot be used in a function that returns a value; callers
  // test the pointer for null themselves.
  MastersSetupPanel* Open() {
    // The setups group's masters tab.
    panels->ShowMastersSetupPanel();
    Frames(8, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), T::SetupsPanelGroupPanel);
    EXPECT_EQ(panels->CurrentSetupsPanelGroupTab(), ::SetupsPanelGroupTabType::Masters);
    return panels->GetPanelAs<MastersSetupPanel>(T::MastersSetupPanel);
  }
  // Looks at the node's own active flag, not at its parents', and takes a missing node as not
  // shown.
  static bool Shown(engine::Transform* node) { return node && node->scene_object()->self_active(); }
  // A missing node or one without a button counts as disabled, so only a true result proves that
  // the button exists.
  static bool Enabled(MastersSetupPanel& panel, const std::string& name) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel.Transform(), name);
    auto* button = node ? node->scene_object()->get_component<engine::ui::Button>() : nullptr;
    return button && button->is_enabled();
  }
  // Runs the node's click component directly, without a pointer or a raycast. It therefore also
  // reaches disabled buttons, which the tests need in order to see the message a disabled button
  // gives.
  static void Click(MastersSetupPanel& panel, const std::string& name) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel.Transform(), name);
    ASSERT_NE(node, nullptr) << name;
    node->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  // The masters shown in the list in its order, with the headers as "1" and "2".
  static std::vector<std::string> ShownOrder(MastersSetupPanel& panel) {
    std::vector<std::string> names;
    engine::Transform* grid = TransformHelpers::FindIncludingInactive(panel.Transform(), "Grid");
    auto* layout = grid->scene_object()->get_component<UIGridExtended>();
    // The order comes from the grid's own ordered items, the sequence the layout uses, and the
    // header nodes are told from masters by their names.
    for (engine::Transform* item : layout->OrderedItems) {
      const std::string& name = item->scene_object()->name();
      names.push_back(name == MastersSetupPanel::Section1HeaderName   ? "1"
                      : name == MastersSetupPanel::Section2HeaderName ? "2"
                                                                      : name);
    }
    return names;
  }
};

TEST_F(MastersSetupPanelTest, TheListSortsAssignedThenAssignableMastersAboveTheMastersWithDemands) {
  // One row of the table. A null Objective means no active demand. Each Locked pair names a gate
  // to shut and the master it should hide. FirstShown is only the start of the list; the rest is
  // covered by the check on its length.
  struct Case {
    const char* Name;
    std::vector<M> Assignable;
    std::vector<M> Assigned;
    const char* Objective;
    std::vector<std::pair<GatedContentType, M>> Locked;
    std::vector<std::string> FirstShown;
    bool Section1;
    bool Section2;
  };
  std::vector<M> all;
  // Relies on the masters being numbered from 0 to MasterCount - 1 without gaps.
  for (int32_t i = 0; i < MastersSetupPanel::MasterCount; ++i) all.push_back(static_cast<M>(i));
  const Case cases[] = {
      {"none assignable", {}, {}, nullptr, {}, {"2", "Priest", "Overseer"}, false, true},
      {"assigned first", {M::Priest, M::Bishop, M::Hunter}, {M::Hunter}, nullptr, {},
       {"1", "Hunter", "Priest", "Bishop", "2", "Overseer"}, true, true},
      {"objective after the header", {M::Priest}, {}, "v,Shepherd,HaveLivestock,4,1,0", {},
       {"1", "Priest", "2", "Shepherd", "Overseer", "OldSeaCaptain"}, true, true},
      {"all assignable", all, {}, nullptr, {}, {"1", "Priest", "Overseer"}, true, false},
      {"locked stay hidden", {}, {}, nullptr, {{GatedContentType::MasterPriest, M::Priest}, {GatedContentType::MasterSeaCaptain, M::OldSeaCaptain}},
       {"2", "Overseer", "RecruitingSergeant"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a new interface, so records and shut gates from the case before cannot change
    // its list. The settings, records and gates must all be in place before Open.
    MakeInterface();
    GiveSettings();
    for (M master : c.Assignable) Assignable(master);
    for (M master : c.Assigned) Assigned(master, 3, 3);
    if (c.Objective) Objective(c.Objective);
    for (const auto& [gate, master] : c.Locked) realm->Gates->Set(gate, false);
    MastersSetupPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string> order = ShownOrder(*panel);
    // Guards the next line, which would step past the end of a shorter list.
    ASSERT_GE(order.size(), c.FirstShown.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + c.FirstShown.size()), c.FirstShown);
    EXPECT_EQ(panel->Section1HeaderPosition().has_value(), c.Section1);
    EXPECT_EQ(panel->Section2HeaderPosition().has_value(), c.Section2);
    // With no assignable master the first header is absent, and the second one moves up to the
    // very top.
    if (!c.Section1 && c.Section2) {
      EXPECT_EQ(panel->Section2HeaderPosition(), 0);
    }
    // The length counts each unlocked master once plus the headers present. With 15 masters, the
    // locked case gives 13 and one header, 14; "assigned first" gives 15 and two headers, 17. A
    // master listed in both sections would make it too long.
    const size_t unlocked = MastersSetupPanel::MasterCount - c.Locked.size();
    EXPECT_EQ(order.size(), unlocked + (c.Section1 ? 1 : 0) + (c.Section2 ? 1 : 0));
    for (const auto& [gate, master] : c.Locked) EXPECT_FALSE(Shown(panel->ItemNode(master)));
  }
}

// Puts one master in each state, checks the list items, then walks the selection through them. The
// steps build on each other: the messages are read as the last one added, and the sent lines are
// compared as a whole.
TEST_F(MastersSetupPanelTest, ItemsTellEachMastersStateAndTheButtonsFollowTheSelection) {
  Assignable(M::Priest);
  Assigned(M::Priest, 4, 5);
  Assignable(M::Overseer, 90);
  Assignable(M::Bishop);
  Objective("v,Shepherd,HaveVeryHighAndVeryLowCells,10,7,12");
  MastersSetupPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Nothing chosen yet: the first master of the list.
  EXPECT_EQ(panel->SelectedMaster(), M::Priest);
  struct Row {
    M Master;
    std::string Status;
    bool InProgressIcon;
    bool AssignedIcon;
  };
  // The priest is both assignable and assigned, and assigned wins. The gambler has no record at
  // all, so its status is empty and neither icon shows. The overseer is left out because its
  // status holds a running time.
  const Row rows[] = {
      {M::Priest, Localize(L::Masters_Status_Assigned), false, true},
      {M::Bishop, Localize(L::Masters_Status_Unassigned), false, false},
      {M::Shepherd, Localize(L::Masters_Status_InProgress), true, false},
      {M::Gambler, "", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(engine::EnumNames<M>::to_string(r.Master));
    engine::Transform* item = panel->ItemNode(r.Master);
    ASSERT_TRUE(Shown(item));
    EXPECT_EQ(LabelAt(item, "Status"), r.Status);
    EXPECT_EQ(Shown(TransformHelpers::FindIncludingInactive(item, "InProgressIcon")), r.InProgressIcon);
    EXPECT_EQ(Shown(TransformHelpers::FindIncludingInactive(item, "AssignedIcon")), r.AssignedIcon);
    EXPECT_EQ(LabelAt(item, "Effects"),
              MasterHelpers::GetEffectsDescription(*realm->State.MasterTypeDetails(r.Master)));
  }
  // The loop compares with the same helper that can supply the text, so a wrong wording could pass
  // on both sides. This fixed sentence pins the wording and the number.
  EXPECT_EQ(LabelAt(panel->ItemNode(M::Shepherd), "Effects"), "Herds at the assigned farm grow 24% faster.");
  // Cooling down: "available in" and the time left, which runs.
  const std::string cooling = LabelAt(panel->ItemNode(M::Overseer), "Status");
  // Searching backwards from position 0 matches only at the start, so this is a prefix test. The
  // time left after the line break is not compared, as it changes with the frames.
  EXPECT_EQ(cooling.rfind(Localize(L::Masters_Status_AvailableIn) + "\n", 0), 0u) << cooling;

  // The assigned priest: its buildings, located but not started.
  engine::Transform* right = TransformHelpers::FindIncludingInactive(panel->Transform(), "RightSection");
  EXPECT_EQ(LabelAt(right, "NameLabel"), "Father Anselm");
  EXPECT_EQ(LabelAt(right, "DemandsTitle"), Localize(L::Masters_Header_TargetBuildings));
  EXPECT_EQ(LabelAt(right, "DemandsDesc"), MasterHelpers::GetApplicableBuildingsDescription(
                                               *realm->State.MasterTypeDetails(M::Priest)));
  EXPECT_FALSE(Enabled(*panel, "StartObjective"));
  EXPECT_TRUE(Enabled(*panel, "Locate"));
  // The button is disabled, yet clicking it answers with a message and sends nothing to the
  // server.
  Click(*panel, "StartObjective");
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(realm->Services.Messages.back(), Localize(L::Master_Message_DemandsFulfilled));
  // The shepherd works on its demand: neither button, and the disabled start says so.
  Click(*panel, "Shepherd");
  Frames(1);
  EXPECT_EQ(LabelAt(right, "DemandsTitle"), Localize(L::Masters_Header_Demands));
  // The 3 is the demand in the settings. The active record holds 10, so this title text does not
  // come from the record's target.
  EXPECT_EQ(LabelAt(right, "DemandsDesc"), "Shear 3 Sheep");
  EXPECT_FALSE(Enabled(*panel, "StartObjective"));
  EXPECT_FALSE(Enabled(*panel, "Locate"));
  Click(*panel, "StartObjective");
  EXPECT_EQ(realm->Services.Messages.back(), Localize(L::Master_Message_AlreadyFulfilling));
  Click(*panel, "Locate");
  EXPECT_EQ(realm->Services.Messages.back(), Localize(L::Master_Message_CantLocate));
  // The picture is compared only where rendering is possible; the other checks do not depend on
  // it. It is taken with the shepherd selected, so moving this line among the clicks changes what
  // the kept picture must show.
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "masters_setup");
  // A master with demands still to meet: its demand can be started.
  Click(*panel, "Gambler");
  Frames(1);
  EXPECT_TRUE(Enabled(*panel, "StartObjective"));
  Click(*panel, "StartObjective");
  // Comparing the whole list also proves that the shepherd's two refused clicks sent nothing.
  EXPECT_EQ(Lines(), (Strings{"StartMasterObjective;Gambler"}));
  // Locating the priest closes the panel, selects its cell and moves the view there.
  Click(*panel, "Priest");
  Frames(1);
  Click(*panel, "Locate");
  Frames(8, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
  // (4, 5) is the cell the priest was assigned to at the start of the test.
  EXPECT_EQ(realm->State.SelectedCell(), realm->Cell(4, 5));
}

// The items cover the whole list: a drag that starts on one scrolls the
// list under the pointer, and a tap on one still selects its master.
TEST_F(MastersSetupPanelTest, ADragOnAnItemScrollsTheListAndATapSelects) {
  MastersSetupPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const M first = panel->SelectedMaster();
  // Works out the item's screen point anew on each call, so the same call before and after the
  // drag measures how far the list moved.
  auto at = [&](M master) {
    return ui().screen_point(*panel->ItemNode(master)->scene_object()->get_component<engine::ui::Widget>());
  };
  // Fifteen masters and a header: far longer than the list's window.
  ASSERT_TRUE(Shown(panel->ItemNode(M::OldSeaCaptain)));
  const engine::Vector2 before = at(M::OldSeaCaptain);
  const engine::Vector2 delta{0, 120};
  ui().drag(before, before + delta, 6);
  // Lets the list come to rest before it is measured.
  Frames(20);
  const engine::Vector2 after = at(M::OldSeaCaptain);
  // The tolerance accepts a move between 90 and 150 for a drag of 120, so the list need not match
  // the pointer exactly.
  EXPECT_NEAR(after.y - before.y, delta.y, 30) << "the list follows the drag";
  EXPECT_NEAR(after.x, before.x, 0.5f) << "and scrolls only up and down";
  EXPECT_EQ(panel->SelectedMaster(), first) << "a drag selects nothing";

  // A tap on a master the list's window shows now selects it: the first
  // one under the pointer that is not the selected one.
  M nearest = M::None;
  // Goes through the masters by number, not by list position, and stops at the first match. The
  // raycast must hit the item itself, which rules out items scrolled out of the window or covered
  // by something else.
  for (int32_t i = 0; i < MastersSetupPanel::MasterCount && nearest == M::None; ++i) {
    const auto master = static_cast<M>(i);
    if (master != first && engine::ui::EventCamera::raycast(at(master)) == panel->ItemNode(master)->scene_object())
      nearest = master;
  }
  ASSERT_NE(nearest, M::None);
  ui().tap(at(nearest));
  Frames(1);
  EXPECT_EQ(panel->SelectedMaster(), nearest);
}

TEST_F(MastersSetupPanelTest, TheHelpersWriteDemandsProgressAndBuildings) {
  // The demand with its progress: each count capped at the target.
  struct DemandCase {
    MasterObjectiveDetails Objective;
    const char* Text;
  };
  // Builds a demand directly, without the realm's state, so the helpers can be tested on counts
  // chosen freely.
  auto objective = [](M master, MasterObjectiveType type, int32_t count, int32_t p1, int32_t p2) {
    MasterObjectiveDetails d;
    d.MasterType = master;
    d.ObjectiveType = type;
    d.ObjectiveCount = count;
    d.ProgressCount1 = p1;
    d.ProgressCount2 = p2;
    return d;
  };
  const std::string colon = Localize(L::Miscellaneous_ColonSeparator);
  // With a target of 10, counts 7 and 12 become 7/10 and 10/10. The livestock count 6 of 4 becomes
  // 4/4. The last row has a second count of 3 that must not appear, since its demand has one part.
  const DemandCase demands[] = {
      {objective(M::Shepherd, MasterObjectiveType::HaveVeryHighAndVeryLowCells, 10, 7, 12), "7/10 & 10/10"},
      {objective(M::Shepherd, MasterObjectiveType::HaveLivestock, 4, 6, 0), "4/4"},
      {objective(M::Priest, MasterObjectiveType::HaveActiveBuildings, 5, 0, 3), "0/5"},
  };
  for (const DemandCase& c : demands) {
    const std::string text = MasterHelpers::GetDemandsDescription(c.Objective);
    const std::string tail = colon + c.Text;
    // Without this check a text shorter than the tail would make the unsigned subtraction below
    // wrap around.
    ASSERT_GE(text.size(), tail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
  }
  EXPECT_EQ(MasterHelpers::GetDemandsDescription(demands[0].Objective), "Shear 10 Sheep" + colon + "7/10 & 10/10");

  // Completion of a demand of 5 by its two counts.
  struct CompleteCase {
    int32_t P1, P2;
    bool Complete;
  };
  // The first count must reach 5, and more is enough. A second count of 0 is ignored, but any
  // other value must reach 5 too: 5 and 3 is incomplete, while 5 and 0 is complete.
  for (const CompleteCase& c : {CompleteCase{5, 0, true}, CompleteCase{5, 3, false}, CompleteCase{5, 5, true},
                                CompleteCase{4, 5, false}, CompleteCase{6, 0, true}})
    EXPECT_EQ(objective(M::Priest, MasterObjectiveType::HaveActiveBuildings, 5, c.P1, c.P2).IsComplete(), c.Complete)
        << c.P1 << "," << c.P2;

  // Buildings: none gives the empty text; two are joined by ", ".
  EXPECT_EQ(MasterHelpers::GetApplicableBuildingsDescription(*realm->State.MasterTypeDetails(M::Gambler)), "");
  const std::string priest = MasterHelpers::GetApplicableBuildingsDescription(*realm->State.MasterTypeDetails(M::Priest));
  EXPECT_NE(priest.find(", "), std::string::npos) << priest;
  // Portraits: one per master, none for None.
  EXPECT_EQ(MasterHelpers::GetImageSpriteName(M::Surveyor), "RE_master_townplanner");
  EXPECT_EQ(MasterHelpers::GetImageSpriteName(M::Shepherd), "RE_shepherd");
  // No master gives no value at all, which is different from an empty sprite name.
  EXPECT_EQ(MasterHelpers::GetImageSpriteName(M::None), std::nullopt);
}

// ---- the end of a decade ----------------------------------------------------------------------------

class DecadeEndPanelTest : public RealmUiTest {
 protected:
  // Loads the decade's heroes through the state's reader. Names are written with an underscore for
  // the space, because spaces separate the words of the record; the panel shows them with the
  // space and in capitals.
  void Heroes(const std::string& words) {
    StringTextReader reader("n\n" + words + "\na\n");
    realm->State.DeserializeState(reader);
    ASSERT_NE(realm->State.HeroesDetails(), nullptr);
  }
  DecadeEndPanel* Panel() { return panels->GetPanelAs<DecadeEndPanel>(T::DecadeEndPanel); }
};

TEST_F(DecadeEndPanelTest, TheEndOfADecadeAnnouncesItsHeroesOnceAndConfirmsToTheServer) {
  Frames();
  Heroes("True SaintProtector 1 Ada_Lovel 0 0 40 3 GreatestDuelist 2 Bo_Rand 0 0 12 4 Cy 0 0 2 9 36");
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::DecadeEndPanel);
  DecadeEndPanel* panel = Panel();
  EXPECT_TRUE(panel->UserMustClose());
  // The record still exists, but its ended flag is off once the panel has shown. The frames run
  // further down check that the open panel stays as it is.
  EXPECT_FALSE(realm->State.HeroesDetails()->DecadeEnded()) << "cleared as it showed";
  engine::Transform* root = panel->Transform();
  EXPECT_EQ(LabelAt(root, "Header/Title"), Localize(L::VellmoorArchiveEntry_Title));
  EXPECT_EQ(LabelAt(root, "SaintProtector/TitleName"), Localize(L::Heroes_Header_SaintProtector));
  EXPECT_EQ(LabelAt(root, "SaintProtector/Details/Name"), "ADA LOVEL");
  EXPECT_EQ(LabelAt(root, "SaintProtector/Details/ActionDesc"), StringFormat(Localize(L::Heroes_Header_PledgesMade), 40));
  EXPECT_EQ(LabelAt(root, "GreatestDuelist/Details/Name"), "BO RAND");
  // The duelist's line shows both of its numbers, 12 and 4, while the saint's uses the 40 and not
  // the 3. The record lists two duelists, and the panel takes the first.
  EXPECT_EQ(LabelAt(root, "GreatestDuelist/Details/ActionDesc"), "Duels won: 12/4");
  EXPECT_EQ(LabelAt(root, "Result"), "ADA LOVEL and BO RAND will be remembered in the Hexmarch Archive.");
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "decade_end");
  // It does not open again by itself.
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::DecadeEndPanel);
  engine::Transform* confirm = TransformHelpers::FindIncludingInactive(root, "Confirm");
  confirm->scene_object()->get_component<UIButtonClick>()->Execute();
  EXPECT_EQ(Lines(), (Strings{"EndOfDecadeAccepted"}));
  Frames(8, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
  // After the panel has closed, its hero displays are gone, so a pointer to one must not be kept
  // across a close.
  EXPECT_EQ(panel->Display(HeroType::SaintProtector), nullptr);
  // Hiding it again, not shown, changes nothing.
  panel->Hide(false);
  EXPECT_EQ(panel->State(), GamePanel::StateType::Hidden);
}

TEST_F(DecadeEndPanelTest, OnePlayerLeadingBothCategoriesGetsTheOnePlayerSentence) {
  const std::string one = Localize(L::VellmoorArchiveEntry_Description_OnePlayer);
  const std::string two = Localize(L::VellmoorArchiveEntry_Description);
  struct Case {
    const char* Saint;
    const char* Duelist;
    std::string Sentence;
  };
  // An empty name stands for a category without a hero. One name left, or the same name twice,
  // gives the one-player sentence; two names give the other; none gives an empty text.
  const Case cases[] = {
      {"ADA", "ADA", StringFormat(one, "ADA")},
      {"ADA", "BO", StringFormat(two, "ADA", "BO")},
      {"", "BO", StringFormat(one, "BO")},
      {"ADA", "", StringFormat(one, "ADA")},
      {"", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecadeEndPanel::ClosingSentence(c.Saint, c.Duelist), c.Sentence) << c.Saint << "/" << c.Duelist;
  // Names that differ only in letter case are one player.
  Frames();
  // The two names differ in every letter's case, so only a comparison that ignores case, or one
  // made after capitalizing, gives the one-player sentence.
  Heroes("True SaintProtector 1 Ada_Lovel 0 0 40 3 GreatestDuelist 1 aDA_lOVEL 0 0 12 4 36");
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::DecadeEndPanel);
  EXPECT_EQ(LabelAt(Panel()->Transform(), "Result"), StringFormat(one, "ADA LOVEL"));
  // A category without a hero shows its title alone.
  panels->HideCurrentPanel(false);
  Frames(8, 0.1);
  // The 0 after the duelist category means that no entry follows it.
  Heroes("True SaintProtector 1 Ada_Lovel 0 0 40 3 GreatestDuelist 0 36");
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::DecadeEndPanel);
  engine::Transform* root = Panel()->Transform();
  // The parts are looked up among inactive nodes, because they stay in the tree when hidden.
  // Checking the same parts under the saint shows that the missing hero hides them, not the
  // panel's layout.
  for (const char* part : {"Details", "PortraitImage", "CrestImage"}) {
    EXPECT_FALSE(TransformHelpers::FindIncludingInactive(root, std::string("GreatestDuelist/") + part)
                     ->scene_object()
                     ->self_active())
        << part;
    EXPECT_TRUE(TransformHelpers::FindIncludingInactive(root, std::string("SaintProtector/") + part)
                    ->scene_object()
                    ->self_active())
        << part;
  }
  EXPECT_EQ(LabelAt(root, "Result"), StringFormat(one, "ADA LOVEL"));
}

}  // namespace
}  // namespace realm_ui_test
