// The building upgrade and the masters assignment as the structure options
// open them: the next rank's name, benefits and requirements, the upgrade
// order once the player can pay; the masters a building may take, their
// rows, the assignment order and the reasons an assignment is refused.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "base/CompositeFormat.h"
#include "base/TextReader.h"
#include "realm/client/ClientTuningRecords.h"
#include "hexmarch_source_dir.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/MasterRecords.h"
#include "realm/rules/StructureStates.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/realm/MastersAssignmentPanel.h"
#include "ui/realm/StructureOptionsPanel.h"
#include "ui/realm/UpgradeBuildingPanel.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "render/scene/ClientBaseLoad.h"
#include "ui/realm/UIBuildingLayout.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;
using M = ::MasterType;

// Upgrades: a farm 3 gold from rank 1, 8 gold from rank 2; a tavern 1 gold.
constexpr const char* kUpgradeTuning =
    "ConstructionCosts\n1\n1\n1\nFarm 10 0 30 0 50\n2\nFarm 3 0 0 0 0\nFarm 8 0 0 0 0\n"
    "Tavern 1 0 0 0 0\nTavern 6 0 0 0 0\n0\n"
    "ConstructionTimes\n2 Farm 60 60 60 60 120 120 120 120 180 180 180 180 "
    "Tavern 100 100 100 100 3601 3601 3601 3601 7200 7200 7200 7200 \n"
    "ClientTuningEnd\n";

// A building of a given rank.
class RankedStructure final : public VorudizovEdade::SharedStructure {
 public:
  using SharedStructure::SharedStructure;
  // Ranks count from zero, so tier 0 is rank 1 and gives 3600 seconds, tier 1 gives 7200. The
  // upgrade test expects 3600 for a tier 0 farm, so the panel's time comes from this override and
  // not from the Farm times in kUpgradeTuning.
  int32_t UpgradeSeconds(int32_t tier) const override { return 3600 * (tier + 1); }
  // Does nothing on purpose of the tests: the states are set directly by MakeBuilding and
  // MakeCastle, so no serialized stream is needed to build a structure.
  void InitialiseStates(VorudizovEdade::RealmState*, VorudizovEdade::GridCell*, TextReader&) override {}
  // Gives the structure a fresh constructable state holding the zero-based tier, replacing an
  // earlier one if there is one. Place calls it before the realm is told of the structure, so the
  // tier is already set at that moment.
  void MakeBuilding(int32_t tier) {
    m_constructableState = std::make_unique<VorudizovEdade::ConstructableState>();
    m_constructableState->Tier = tier;
  }
  // The presence of this state is what the castle case relies on: after it the cell's IsCastle()
  // is expected to be true. A C::Base cell placed without this call has the type and tier but no
  // castle state.
  void MakeCastle() { m_townCastleState = std::make_unique<VorudizovEdade::TownCastleState>(); }
};


// Puts ranked buildings into the realm and reads the panels by node name. The fixture owns the
// structures while the cells hold plain pointers to them, so a structure must go through Remove
// before it is freed.
class BuildingPanelsTest : public RealmUiTest {
 protected:
  // The base SetUp comes first because the tuning tables are reached through the realm. They are
  // then filled by the ordinary tuning reader from kUpgradeTuning, which gives the costs the
  // upgrade requirements are checked against.
  void SetUp() override {
    RealmUiTest::SetUp();
    StringTextReader reader(kUpgradeTuning);
    StructureCollectionRanges ranges;
    realm->Services.TuningTables.DeserializeTuningParameters(reader, &ranges);
  }
  // The structures are taken out while the realm still exists; after the base TearDown, Remove
  // could no longer rely on the cells and the realm state it touches.
  void TearDown() override {
    Remove();
    RealmUiTest::TearDown();
  }
  // Detaches each structure from its cell, then reports it destroyed while the object is still
  // alive, and frees them all last. With nothing placed it does nothing, so a test may call it and
  // TearDown may call it again. The cell keeps its CellType.
  void Remove() {
    for (auto& structure : placed) {
      structure->GridCell->Structure = nullptr;
      realm->State.OnStructureDestroyed(*structure);
    }
    placed.clear();
  }
  // Builds a structure on the cell and registers it. The type is set before the structure is
  // constructed and the tier before OnStructureCreated, so whatever reacts to the creation finds a
  // complete building. The returned cell belongs to the realm and stays usable after Remove, but
  // its Structure is then null.
  VorudizovEdade::GridCell* Place(int32_t x, int32_t y, C type, int32_t tier) {
    VorudizovEdade::GridCell* cell = realm->Cell(x, y);
    cell->CellType = type;
    placed.push_back(std::make_unique<RankedStructure>(&realm->State, cell));
    placed.back()->MakeBuilding(tier);
    cell->Structure = placed.back().get();
    realm->State.OnStructureCreated(*placed.back());
    return cell;
  }
  // Searches inactive nodes too, so a test can tell a hidden node from a missing one. The name may
  // be a path such as "Header/Title"; null means no such node.
  static engine::Transform* Node(GamePanel& panel, const std::string& name) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), name);
  }
  // Null when the node is missing or carries no label, which Text turns into a readable value.
  static engine::ui::Label* LabelAt(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    return node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
  }
  // A missing label gives a marker text with the node's name, so a failed comparison says which
  // node was not found instead of crashing on a null pointer.
  static std::string Text(GamePanel& panel, const std::string& name) {
    auto* label = LabelAt(panel, name);
    return label ? label->text : "<no label " + name + ">";
  }
  // Asks for activity in the whole tree: a node that is itself active but sits under an inactive
  // parent counts as hidden, and so does a missing one.
  static bool Shown(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    return node && node->scene_object()->active_in_tree();
  }
  // A missing node or a node without a button reads as disabled. The tests that expect false go on
  // to Click the same node, and Click asserts that it exists.
  static bool Enabled(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    auto* button = node ? node->scene_object()->get_component<engine::ui::Button>() : nullptr;
    return button && button->is_enabled();
  }
  // Runs the click handler directly, with no pointer input and no look at the button's enabled
  // state, so the tests can check what a handler does while its button is off. A failed assertion
  // here leaves this helper, not the calling test.
  static void Click(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    ASSERT_NE(node, nullptr) << name;
    node->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  // The shown lines of a bullet grid, in order.
  static Strings ShownLines(GamePanel& panel, const std::string& grid) {
    // Children are visited in sibling order and inactive ones are skipped, so the indexes of the
    // result count shown lines, not nodes. A missing grid ends the loop at once and gives an empty
    // list.
    Strings lines;
    engine::Transform* node = Node(panel, grid);
    for (int32_t i = 0; node && i < node->child_count(); ++i)
      if (node->get_child(i)->scene_object()->active_in_tree())
        lines.push_back(node->get_child(i)->scene_object()->get_component<engine::ui::Label>()->text);
    return lines;
  }
  // Held through unique_ptr so that the addresses stored in the cells stay valid when the vector
  // grows.
  std::vector<std::unique_ptr<RankedStructure>> placed;
};

// ---- the building upgrade ---------------------------------------------------------------------------

TEST_F(BuildingPanelsTest, TheUpgradeListsTheFilteredRequirementsAndUpgradesOnceTheGoldArrives) {
  StructureModels models;
  // Tier 1 is rank 2, high enough for the castle requirement of the farm's next rank. That leaves
  // the gold as the one unmet requirement below.
  Place(3, 3, C::Base, 1);
  VorudizovEdade::GridCell* farm = Place(8, 8, C::Farm, 0);
  ASSERT_TRUE(panels->TryShowUpgradeBuildingPanel(farm));
  // Several frames are run so that the panel has opened and filled its texts before they are read.
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::UpgradeBuildingPanel);
  auto* panel = panels->GetPanelAs<UpgradeBuildingPanel>(T::UpgradeBuildingPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Text(*panel, "Header/Title"), Localize(L::Upgrade_Title));
  // The stars show the rank the upgrade leads to: the farm has tier 0, that is rank 1, and two
  // stars are expected.
  EXPECT_EQ(Text(*panel, "BuildingName"),
            Localize(ClientGridCell::GetLocalizedNameID(C::Farm, false, ResourceType::None)) + " <RANK0><RANK0>");
  EXPECT_EQ(Text(*panel, "Time"), UIManager::FormatTimePartial(3600, TimeHelpers::TimeFormat::Dynamic) + " <TIME>");
  // The backdrop is the one for tier 1, the farm's next tier, not for the tier 0 it stands at.
  EXPECT_TRUE(Shown(*panel, "BuildingDisplay/" + UIBuildingLayout::BackdropName(C::Farm, 1, SeasonType::Summer)));
  EXPECT_TRUE(Shown(*panel, "BuildingDisplay/RE_celebration_glow"));

  // The castle's rank is enough (a tick, white), the gold is not (a bullet,
  // grey); the flooding and pickup conditions the evaluator also checks are
  // no requirement lines.
  const Strings requirements = ShownLines(*panel, "RequirementBulletPoints");
  // Asserted rather than expected, because the lines are indexed next.
  ASSERT_EQ(requirements.size(), 2u);
  EXPECT_TRUE(requirements[0].starts_with("<Tick>  ")) << requirements[0];
  EXPECT_TRUE(requirements[1].starts_with("<BULLET>  ")) << requirements[1];
  EXPECT_EQ(LabelAt(*panel, "RequirementBulletPoints/Line0")->color, engine::Color::white());
  // A red part below 0.9 is enough to tell the grey line from a white one, without fixing the
  // exact shade here.
  EXPECT_LT(LabelAt(*panel, "RequirementBulletPoints/Line1")->color.r, 0.9f);
  // The farm's first benefit: fields harvested at once at the next rank.
  const Strings benefits = ShownLines(*panel, "EffectBulletPoints");
  ASSERT_FALSE(benefits.empty());
  // The number filled in is the next rank: tier 0 plus 2 gives 2.
  EXPECT_EQ(benefits[0], "<BULLET>  " + StringFormat(Localize(L::Upgrade_Farm_Benefit1), 2));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "upgrade_building_farm");

  // Refused while short of gold: nothing is sent.
  EXPECT_FALSE(Enabled(*panel, "UpgradeButton"));
  // The click reaches the handler although the button is off, so an empty order list shows that
  // the refusal does not rest on the button's look alone.
  Click(*panel, "UpgradeButton");
  EXPECT_TRUE(Lines().empty());
  // The button follows the evaluator every frame.
  realm->Stock(5, 0, 0, 0, 0);
  Frames(1, 0.1);
  EXPECT_TRUE(Enabled(*panel, "UpgradeButton"));
  Click(*panel, "UpgradeButton");
  ASSERT_EQ(Lines().size(), 1u);
  // The order names the cell by its two coordinates, both 8 here.
  EXPECT_EQ(Lines()[0], "UpgradeStructure;8;8");
  // Once the order is sent the panel leaves by itself; no exit click is made.
  Frames(4, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::UpgradeBuildingPanel);
}

// Checks the turning formula on its own first, then follows the scene through its whole life for a
// common building and for a castle: opening, model placement, turning and leaving. Both passes use
// the same cell.
TEST_F(BuildingPanelsTest, TheNextRanksModelTurnsOnItsBackdropAndGoesWithThePanel) {
  StructureModels models;
  // The turn swings to and fro: RotationVel x (180 / pi) x sin(RotationVel x t) degrees.
  struct Turn {
    float Velocity, Time, Degrees;
  };
  // With velocity 0.5 the swing reaches 0.5 x 57.2958 = 28.6479 degrees. At time pi the sine of pi
  // / 2 is 1, the full swing one way; at 3 pi the sine of 3 pi / 2 is -1, the full swing the other
  // way.
  for (const Turn& t : {Turn{0.5f, 0, 0}, Turn{0.5f, std::numbers::pi_v<float>, 28.6479f},
                        Turn{0.5f, 3 * std::numbers::pi_v<float>, -28.6479f}, Turn{1, 1, 48.2118f}})
    EXPECT_NEAR(UpgradeBuildingPanel::SceneTurnDegrees(t.Velocity, t.Time), t.Degrees, 1e-3)
        << t.Velocity << " at " << t.Time;

  // Tier is the present zero-based tier, so the scene expected is that of Tier + 1. Castle adds
  // the castle state and picks the castle's set of placement values.
  struct Case {
    C Type;
    int32_t Tier;
    bool Castle;
  };
  for (const Case& c : {Case{C::Farm, 0, false}, Case{C::Base, 1, true}}) {
    const std::string name(engine::EnumNames<C>::name(c.Type));
    VorudizovEdade::GridCell* cell = Place(8, 8, c.Type, c.Tier);
    // Must happen before the panel opens, since the panel's placement of scene and model differs
    // between castles and other buildings.
    if (c.Castle) placed.back()->MakeCastle();
    ASSERT_TRUE(cell->IsCastle() == c.Castle) << name;
    ASSERT_TRUE(panels->TryShowUpgradeBuildingPanel(cell)) << name;
    Frames(8, 0.1);
    auto* panel = panels->GetPanelAs<UpgradeBuildingPanel>(T::UpgradeBuildingPanel);
    ASSERT_NE(panel, nullptr);
    // This node belongs to the panel and outlives the model: it is read again after the exit, when
    // the model is gone.
    engine::Transform* scene = panel->Scene();
    ASSERT_NE(scene, nullptr) << name;
    EXPECT_EQ(scene->scene_object()->name(), UIBuildingLayout::BackdropName(c.Type, c.Tier + 1, SeasonType::Summer));
    // Over the panel's frame and glow.
    EXPECT_TRUE(DrawsInsideItsPanel(*scene->scene_object(),
                                    *panel->Transform()->scene_object()->get_component<engine::ui::Panel>()))
        << name;
    // The next rank's model stands in the backdrop, placed as the realm
    // interface settings say.
    engine::Prefab* moldex = models.Loader().GetStructureModel(0, 0, c.Type, c.Tier + 1, SeasonType::Summer, false);
    ASSERT_NE(moldex, nullptr) << name;
    // A handle rather than a plain pointer, because the model is destroyed further down and get()
    // must then answer null instead of dangling.
    engine::Handle<engine::SceneObject> model(panel->BuildingModel());
    ASSERT_NE(model.get(), nullptr) << name;
    EXPECT_EQ(model->name(), moldex->root()->name()) << name;
    EXPECT_EQ(model->transform().parent(), scene) << name;
    // The model has to be on the interface's base layer like the rest of the panel, not on the
    // layer its prefab came with.
    EXPECT_EQ(model->layer, UIManager::UIBaseLayer()) << name;
    // Scene height, model height and model scale each have a castle value and a value for other
    // buildings; the comparisons below pick by the case's Castle flag.
    const UpgradePanelSettings& place = ClientRealm::RealmUISettings()->UpgradePanelSettings;
    EXPECT_FLOAT_EQ(scene->local_position().y, c.Castle ? place.CastleSceneY : place.NonCastleSceneY) << name;
    EXPECT_FLOAT_EQ(model->transform().local_position().y, c.Castle ? place.CastleY : place.NonCastleY) << name;
    EXPECT_FLOAT_EQ(model->transform().local_scale().x, c.Castle ? place.CastleScale : place.NonCastleScale) << name;

    // Every frame the scene turns about its vertical axis from where it
    // started, by the game time.
    Frames(1, 0.5);
    // Falls back to 0.5 when there are no celebration settings. The expected angle is right only
    // while the panel uses the same velocity.
    const float velocity = ClientRealm::CelebrationSettings() ? ClientRealm::CelebrationSettings()->RotationVel : 0.5f;
    // The time is read after the frame has run, so it is the time the panel used for its turn in
    // that frame.
    const float degrees = UpgradeBuildingPanel::SceneTurnDegrees(velocity, static_cast<float>(engine::Time::time()));
    // Compares where the rotation takes the X axis rather than the quaternions themselves, since a
    // quaternion and its negative stand for the same rotation. The X axis also moves under a turn
    // about the vertical, so a missing turn would show.
    const engine::Vector3 turned = scene->local_rotation() * engine::Vector3{1, 0, 0};
    // The start rotation stands on the left, so the turn is applied first, in the scene's own
    // frame. Swapped, a tilted scene would swing about the parent's vertical axis instead.
    const engine::Quaternion expected = engine::Quaternion::euler(panel->SceneStartRotation()) *
                                        engine::Quaternion::euler({0, degrees, 0});
    const engine::Vector3 wanted = expected * engine::Vector3{1, 0, 0};
    EXPECT_NEAR(turned.x, wanted.x, 1e-3) << name;
    EXPECT_NEAR(turned.y, wanted.y, 1e-3) << name;
    EXPECT_NEAR(turned.z, wanted.z, 1e-3) << name;

    // Leaving restores the pose and destroys the model.
    Click(*panel, "Exit");
    Frames(4, 0.1);
    // Both sides are checked: the object is really gone, and the panel no longer hands out a
    // pointer to it.
    EXPECT_EQ(model.get(), nullptr) << name;
    EXPECT_EQ(panel->BuildingModel(), nullptr) << name;
    // Back at the start rotation with no turn left over. Otherwise the next opening would start
    // from a turned pose and the swing would drift.
    const engine::Vector3 rested = scene->local_rotation() * engine::Vector3{1, 0, 0};
    const engine::Vector3 pose = engine::Quaternion::euler(panel->SceneStartRotation()) * engine::Vector3{1, 0, 0};
    EXPECT_NEAR(rested.z, pose.z, 1e-4) << name;
    EXPECT_NEAR(rested.x, pose.x, 1e-4) << name;
    // Frees the cell for the next case, which places its building at the same coordinates.
    Remove();
  }
}

// The structure loader seeds the shared generator for a cell's own draws;
// a model made for a panel must leave the draws the realm makes next alone.
TEST_F(BuildingPanelsTest, MakingABuildingsModelLeavesTheRealmsRandomDrawsAsTheyWere) {
  StructureModels models;
  VorudizovEdade::GridCell* farm = Place(8, 8, C::Farm, 0);
  ASSERT_TRUE(panels->TryShowUpgradeBuildingPanel(farm));
  Frames(2);
  auto* panel = panels->GetPanelAs<UpgradeBuildingPanel>(T::UpgradeBuildingPanel);
  ASSERT_NE(panel, nullptr);
  // A layout of the test's own over the open panel, so that the scene can be made directly and the
  // generator compared right before and after the call.
  UIBuildingLayout layout(*panel);
  for (const C type : {C::Barracks, C::Farm, C::Church}) {
    // A known state is set before each model, so each building type is judged by itself and a
    // change left by one does not reach the next.
    engine::Random::init_state(1234);
    const engine::RandomGenerator::State before = engine::Random::state();
    // Filled in by CreateBuildingScene through a reference; starting at null lets the check below
    // tell whether a model was made.
    engine::SceneObject* model = nullptr;
    layout.CreateBuildingScene(type, 0, type == C::Church, model);
    EXPECT_EQ(engine::Random::state(), before) << engine::EnumNames<C>::name(type);
    EXPECT_NE(model, nullptr) << engine::EnumNames<C>::name(type);
    layout.Clear();
    // The caller disposes of the model here, after the layout has been cleared and no longer shows
    // it.
    if (model) engine::destroy_now(model);
  }
}

TEST_F(BuildingPanelsTest, TheStarsShowTheNextRankUpToThree) {
  // The count is the tier plus 2, capped at 3: tier 0 gives 2 stars, tier 1 gives 3, and tier 2
  // would give 4 but stays at 3.
  for (const auto& [tier, stars] : {std::pair{0, "<RANK0><RANK0>"}, {1, "<RANK0><RANK0><RANK0>"},
                                    {2, "<RANK0><RANK0><RANK0>"}}) {
    VorudizovEdade::GridCell* castle = Place(3, 3, C::Base, tier);
    EXPECT_EQ(UpgradeBuildingPanel::BuildingNameText(*castle),
              Localize(ClientGridCell::GetLocalizedNameID(C::Base, false, ResourceType::None)) + " " + stars)
        << "tier " << tier;
    Remove();
  }
}

TEST_F(BuildingPanelsTest, BenefitLinesFollowTheirRuleOrHide) {
  // The tiers decide the numbers below: castle and barracks at tier 0 have rank 2 next, the tavern
  // at tier 1 has rank 3 next.
  VorudizovEdade::GridCell* castle = Place(3, 3, C::Base, 0);
  VorudizovEdade::GridCell* tavern = Place(5, 5, C::Tavern, 1);
  VorudizovEdade::GridCell* barracks = Place(7, 7, C::Barracks, 0);
  const std::string text = "Rank {0}";
  // The name chooses the rule, the template text receives the rule's value, and an empty expected
  // text means that the line is hidden.
  struct Case {
    VorudizovEdade::GridCell* cell;
    std::string name, templateText, expected;
  };
  const std::vector<Case> cases = {
      {castle, "Upgrade_Base_Benefit1", text, "Rank 2"},  // no other castle yet
      {castle, "Upgrade_Base_Benefit2", text, "Rank 2"},
      {tavern, "Upgrade_Tavern_Benefit2", text, "Rank 3"},
      {tavern, "Upgrade_Farm_Benefit1", text, "Rank 3"},  // the rule of the name: next + 1
      {tavern, "Upgrade_Tavern_Benefit2", "", ""},         // an empty text stays hidden
      {tavern, "Upgrade_Tavern_Benefit7", text, ""},       // no rule
      {barracks, "Upgrade_Barracks_Benefit1", "{0} {1}", ""},  // no resident unit
  };
  for (const Case& c : cases)
    EXPECT_EQ(UpgradeBuildingPanel::BenefitText(realm->State, *c.cell, c.name, c.templateText), c.expected)
        << c.name;
  // The index counts from zero while the names count from one, so index 1 gives the second
  // benefit.
  EXPECT_EQ(UpgradeBuildingPanel::BenefitTextName(C::Farm, 1), "Upgrade_Farm_Benefit2");

  // A second castle already at rank 2: the first castle's militia line hides.
  Place(10, 10, C::Base, 1);
  EXPECT_EQ(UpgradeBuildingPanel::BenefitText(realm->State, *castle, "Upgrade_Base_Benefit1", text), "");
}

// ---- benefits that read the realm's records -----------------------------------------------------------

// The building, herd and world-system records as the stand-in realm sends
// them in its layout message (lines 5, 6 and 7 of the fixture), read by the
// client's own readers; the tables go back to empty afterwards.
class RealmRecords {
 public:
  // Keeps three lines of the fixture as raw text and parses nothing yet. If the file cannot be
  // opened the strings stay empty, which the test checks before reading them.
  RealmRecords() {
    std::ifstream file(HEXMARCH_SOURCE_DIR "/tests/fixtures/realm/town_realm_layout.txt");
    std::string line;
    for (int i = 1; std::getline(file, line) && i <= 7; ++i) {
      if (i == 5) Mobiles = line;
      if (i == 6) Structures = line;
      if (i == 7) Systems = line;
    }
  }
  // The setups are static tables shared by all tests in the program. Clearing them in a destructor
  // also covers a test that leaves early through a failed assertion.
  ~RealmRecords() {
    ClientStructuresSetup::Setups.clear();
    ClientMobilesSetup::Setups.clear();
    ClientSystemManagersSetup::Setups.clear();
  }
  // Each text gets its own reader, since each setup reads its text from the start. Parameters
  // rather than the members are read, so that a test can pass extended texts.
  void Read(const std::string& mobiles, const std::string& structures, const std::string& systems) {
    StringTextReader m(mobiles), st(structures), sy(systems);
    ClientMobilesSetup::DeserializeMobileSetups(m);
    ClientStructuresSetup::DeserializeStructureSetups(st);
    ClientSystemManagersSetup::DeserializeSystemManagerSetups(sy);
  }
  // The realm's quarry record with other extraction and collection values
  // by rank, named as another kind of building.
  std::string Record(const std::string& type, std::array<int, 3> extraction, std::array<int, 3> collection) const {
    // The space after the name keeps a longer name that merely begins with Quarry from matching.
    const std::string quarry = Structures.substr(Structures.find("Quarry "));
    // A record ends at a double space. The cut keeps the first of the two and drops the name, so
    // what remains begins and ends with one space.
    std::string record = quarry.substr(0, quarry.find("  ") + 1).substr(std::string("Quarry").size());
    // Thirteen values serve as the anchor: the first three are the extraction by rank, the last
    // three the collection by rank, and the seven between are written back unchanged.
    const std::string values = "0 0 0 0 6 10 16 3 5 8 8 12 16";
    const size_t at = record.find(values);
    // Reports a changed fixture in words, ahead of the replace, which throws when it is given
    // npos.
    EXPECT_NE(at, std::string::npos) << "the record's layout changed";
    record.replace(at, values.size(),
                   StringFormat("{0} {1} {2} 0 6 10 16 3 5 8 {3} {4} {5}", extraction[0], extraction[1], extraction[2],
                                collection[0], collection[1], collection[2]));
    // The text already starts with the space that followed the old name, so the new name can be
    // put straight in front.
    return type + record;
  }
  std::string Mobiles, Structures, Systems;
};

// Reads the realm's records twice, first as they come and then with more kinds added, and compares
// the benefit lines both times. The same names that hide in the first round can thus be seen with
// a value in the second.
TEST_F(BuildingPanelsTest, BenefitsFromTheRealmsRecordsShowTheirDifferencesOrHide) {
  RealmRecords records;
  // Stops here when the fixture was not found, before empty texts are given to the readers.
  ASSERT_FALSE(records.Structures.empty());
  records.Read(records.Mobiles, records.Structures, records.Systems);
  struct Case {
    C Type;
    int32_t Tier;
    const char* Name;
    std::string Expected;
  };
  // The bare "{0}" template makes the result the number alone. Each case places its building on
  // the same cell and removes it again. For the vendors, collecting 8, 12 and 16, both steps
  // differ by 4 and the line shows 40.
  auto check = [&](const std::vector<Case>& cases, const char* records) {
    for (const Case& c : cases) {
      VorudizovEdade::GridCell* cell = Place(6, 6, c.Type, c.Tier);
      EXPECT_EQ(UpgradeBuildingPanel::BenefitText(realm->State, *cell, c.Name, "{0}"), c.Expected)
          << c.Name << " at rank " << c.Tier + 1 << " with " << records;
      Remove();
    }
  };
  // The stand-in realm's records: the vendors collect 8, 12 and 16 by rank;
  // it has no records of fish, deposits, crops, forests, herds or hunting,
  // so those lines hide rather than show an unfilled text.
  check({{C::Blacksmith, 0, "Upgrade_Blacksmith_Benefit1", "40"},
         {C::Tavern, 1, "Upgrade_Tavern_Benefit1", "40"},
         {C::Harbour, 0, "Upgrade_Harbour_Benefit1", ""},
         {C::Quarry, 0, "Upgrade_Quarry_Benefit2", ""},
         {C::Quarry, 0, "Upgrade_Quarry_Benefit3", ""},
         {C::Farm, 0, "Upgrade_Farm_Benefit2", ""},
         {C::WoodCutter, 0, "Upgrade_WoodCutter_Benefit2", ""},
         {C::SheepFarm, 0, "Upgrade_SheepFarm_Benefit2", ""},
         {C::CattleFarm, 0, "Upgrade_CattleFarm_Benefit3", ""},
         {C::Farm, 0, "Upgrade_Farm_Benefit3", ""}},
        "the stand-in realm's records");

  // The same records with those kinds added in the same word form: each
  // line shows its record's difference to the next rank, scaled as its text
  // reads. A herd action of a single rank, or a building already at the
  // last rank a record holds, has no next value: hidden, not a failure.
  std::string structures = records.Structures;
  // The steps between ranks are uneven in most of these, so a line that took the wrong rank's
  // difference would show another number. Stone goes up by 4 and then 6, fish by 3 and then 4.
  const std::string added[] = {records.Record("StoneDeposit", {10, 14, 20}, {0, 0, 0}),
                               records.Record("GoldDeposit", {1, 2, 4}, {0, 0, 0}),
                               records.Record("Fish", {5, 8, 12}, {0, 0, 0}),
                               records.Record("Crop", {0, 0, 0}, {3, 4, 6}),
                               records.Record("DecidForest", {0, 0, 0}, {2, 3, 5})};
  // The text opens with the number of records, up to the first space.
  const int32_t count = std::stoi(structures.substr(0, structures.find(' ')));
  // The count must grow with the five added records, because it tells the reader how many to
  // expect.
  structures = std::to_string(count + 5) + structures.substr(structures.find(' '));
  // Each record ends with one space, and the one put before the next completes the double space
  // that separates records.
  for (const std::string& record : added) structures += " " + record;
  // Herds are written as a count of kinds, then for each kind its name and number of actions, and
  // for each action its name, number of ranks and two numbers per rank. Skin has a single rank,
  // which gives the line without a next value.
  records.Read("2 Sheep 2 Shear 3 2 60 3 60 5 60 Butcher 3 4 60 6 60 9 60 "
               "Cattle 2 Trade 3 5 60 7 60 10 60 Skin 1 7 30",
               structures,
               "1 Hunting 0 -1 0 0 0 0 0 PineForest 0 0 0 0 0 DecidForest 0 0 0 0 0 2 3 5 0 0 0 0 ");
  // Each number is the next rank's value less the present one, some times ten. Stone at tier 0: 14
  // - 10 = 4, shown as 40; gold at tier 1: 4 - 2 = 2, shown as 2; fish at tier 0: 8 - 5 = 3, shown
  // as 30. Butcher at tier 1 goes from 6 to 9 and shows 30. The quarry at tier 2 has no fourth
  // value to compare with, so its line is empty.
  check({{C::Quarry, 0, "Upgrade_Quarry_Benefit2", "40"},
         {C::Quarry, 1, "Upgrade_Quarry_Benefit3", "2"},
         {C::Harbour, 0, "Upgrade_Harbour_Benefit1", "30"},
         {C::Farm, 1, "Upgrade_Farm_Benefit2", "20"},
         {C::WoodCutter, 0, "Upgrade_WoodCutter_Benefit2", "10"},
         {C::Farm, 0, "Upgrade_Farm_Benefit3", "1"},
         {C::CattleFarm, 1, "Upgrade_CattleFarm_Benefit4", "2"},
         {C::SheepFarm, 0, "Upgrade_SheepFarm_Benefit2", "1"},
         {C::SheepFarm, 1, "Upgrade_SheepFarm_Benefit3", "30"},
         {C::CattleFarm, 0, "Upgrade_CattleFarm_Benefit2", "20"},
         {C::CattleFarm, 0, "Upgrade_CattleFarm_Benefit3", ""},
         {C::Quarry, 2, "Upgrade_Quarry_Benefit2", ""}},
        "fish, deposits, crops, forests, herds and hunting added");
}

TEST_F(BuildingPanelsTest, TheUpgradeClosesWhenItsBuildingGoes) {
  VorudizovEdade::GridCell* farm = Place(8, 8, C::Farm, 0);
  ASSERT_TRUE(panels->TryShowUpgradeBuildingPanel(farm));
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::UpgradeBuildingPanel);
  auto* panel = panels->GetPanelAs<UpgradeBuildingPanel>(T::UpgradeBuildingPanel);
  // First an update with the farm still standing, to show that an update alone does not close the
  // panel.
  panel->PostRealmDeserialization(0);
  Frames(1, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::UpgradeBuildingPanel);
  // The building goes without a word to the panel, which finds out at the next realm update.
  Remove();
  panel->PostRealmDeserialization(0);
  Frames(4, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::UpgradeBuildingPanel);
}

TEST_F(BuildingPanelsTest, TheFarmsUpgradeButtonOpensTheUpgrade) {
  Place(3, 3, C::Base, 1);
  Place(8, 8, C::Farm, 0);
  ASSERT_TRUE(Select(8, 8));
  Frames(8, 0.1);
  auto* options = panels->GetPanelAs<StructureOptionsPanel>(T::StructureOptionsPanel);
  ASSERT_NE(options, nullptr);
  // Stays null unless an active button with the upgrade capability is found, so a button that is
  // present but switched off does not count.
  const SelectedCellOptionsButton* upgrade = nullptr;
  for (const auto& button : options->OptionsButtons())
    if (button.Active() && static_cast<VorudizovEdade::StructureCapability>(button.Capability) ==
                               VorudizovEdade::StructureCapability::UpgradeBuildingMenu)
      upgrade = &button;
  ASSERT_NE(upgrade, nullptr);
  // Goes through the button's own click component, so the step from the options to the upgrade
  // panel is tested and not just the panel.
  upgrade->Obzet()->get_component<UIButtonClick>()->Execute();
  Frames(8, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::UpgradeBuildingPanel);
  auto* panel = panels->GetPanelAs<UpgradeBuildingPanel>(T::UpgradeBuildingPanel);
  ASSERT_NE(panel, nullptr);
  // The upgrade must be about the selected farm and not the castle placed beside it.
  EXPECT_EQ(panel->Cell(), realm->Cell(8, 8));
}

// ---- the masters assignment -------------------------------------------------------------------------

class MastersPanelTest : public BuildingPanelsTest {
 protected:
  // Adds the masters' details on top of the building tuning. The base SetUp must come first, as it
  // makes the realm whose tables are set here.
  void SetUp() override {
    BuildingPanelsTest::SetUp();
    auto tuning = std::make_unique<BattleSystemSetup>();
    // The list is optional and must be given a value before add pushes into it.
    tuning->MasterTypeDetails = std::vector<std::unique_ptr<BattleSystemSetup::MasterDetails>>();
    auto add = [&](M type, int32_t value, std::vector<C> legal) {
      tuning->MasterTypeDetails->push_back(std::make_unique<BattleSystemSetup::MasterDetails>(
          type, nullptr, MasterEffectType{}, value, std::move(legal)));
    };
    // The last argument lists the buildings that accept the master. A farm takes all but the
    // Bishop, a woodcutter takes the Hunter alone; the tests below rest on these lists.
    add(M::Hunter, 20, {C::Farm, C::WoodCutter});
    add(M::Overseer, 15, {C::Farm, C::Quarry});
    add(M::Priest, 10, {C::Farm, C::Church});
    add(M::Shepherd, 30, {C::Farm});
    add(M::Bishop, 5, {C::Church});
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
  }
  // Makes a master available to the player, with a timer only for a cooldown above zero; no timer
  // means free now. The order of the calls is the order expected in the list, and a second call
  // for the same master replaces its entry.
  void Assignable(M type, float cooldown = 0) {
    std::optional<VorudizovEdade::EventTimer> timer;
    if (cooldown > 0) timer = VorudizovEdade::EventTimer(cooldown);
    realm->State.AssignableMasters.insert_or_assign(
        type, VorudizovEdade::MakeRecordPtr(std::make_unique<VorudizovEdade::AssignableMasterDetails>(type, timer)));
  }
  // Records where the master is placed but leaves its entry among the assignable ones, so a master
  // can be in both tables and the list has to filter it out.
  void Assigned(M type, VorudizovEdade::GridCell& cell) {
    realm->State.AssignedMasters.insert_or_assign(
        type, VorudizovEdade::MakeRecordPtr(std::make_unique<VorudizovEdade::AssignedMasterDetails>(cell, type)));
  }
  // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. The
  // result may be null, so callers check it before going on.
  MastersAssignmentPanel* Open(VorudizovEdade::GridCell* cell) {
    EXPECT_TRUE(panels->TryShowMastersAssignmentPanel(cell));
    Frames(8, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), T::MastersAssignmentPanel);
    return panels->GetPanelAs<MastersAssignmentPanel>(T::MastersAssignmentPanel);
  }
  // Null and inactive rows are skipped, since the panel may hold rows that are not in use. A row
  // bears its master's name.
  Strings ShownRows(MastersAssignmentPanel& panel) {
    Strings names;
    for (const auto& row : panel.Rows())
      if (row && row->active_in_tree()) names.push_back(row->name());
    return names;
  }
  // Looks among the shown rows alone; the pointer stays the panel's property, and null means that
  // no such row is shown.
  engine::SceneObject* Row(MastersAssignmentPanel& panel, const std::string& name) {
    for (const auto& row : panel.Rows())
      if (row && row->active_in_tree() && row->name() == name) return row.get();
    return nullptr;
  }
  // Checks that the row is shown first, so that a hidden row gives a marker instead of the text
  // still standing in it.
  std::string RowText(MastersAssignmentPanel& panel, const std::string& row, const std::string& child) {
    engine::SceneObject* node = Row(panel, row);
    return node ? Text(panel, std::string("Grid/") + row + "/" + child) : "<no row " + row + ">";
  }
};

TEST_F(MastersPanelTest, TheListHoldsTheFreeMastersTheBuildingAcceptsInTheServersOrder) {
  VorudizovEdade::GridCell* farm = Place(8, 8, C::Farm, 0);
  VorudizovEdade::GridCell* church = Place(4, 4, C::Church, 0);
  Assignable(M::Shepherd);
  Assignable(M::Bishop);          // not for farms
  Assignable(M::Priest, 5400);    // cooling down: listed
  Assignable(M::Overseer);
  Assignable(M::Hunter);
  Assigned(M::Hunter, *church);   // placed elsewhere: not listed
  auto* panel = Open(farm);
  ASSERT_NE(panel, nullptr);
  // Follows the order of the Assignable calls, not the order of the tuning, where the Overseer
  // comes before the Priest and the Shepherd.
  EXPECT_EQ(ShownRows(*panel), (Strings{"Shepherd", "Priest", "Overseer"}));
  // The static list and the shown rows must agree, as the rows are expected to present exactly
  // these masters.
  EXPECT_EQ(MastersAssignmentPanel::GetAvailableMasters(realm->State, *farm),
            (std::vector<M>{M::Shepherd, M::Priest, M::Overseer}));
  // The first listed master is selected.
  EXPECT_EQ(panel->SelectedMaster(), M::Shepherd);
  EXPECT_EQ(Text(*panel, "Title"), Localize(L::Masters_Title));
  EXPECT_EQ(RowText(*panel, "Shepherd", "Name"), Localize(L::Masters_Shepherd_Title));
  EXPECT_EQ(RowText(*panel, "Shepherd", "Status"), Localize(L::Masters_Status_Unassigned));
  EXPECT_EQ(RowText(*panel, "Priest", "Status"), Localize(L::Masters_Status_AvailableIn) + "\n" +
                                                     UIManager::FormatTimePartial(5400, TimeHelpers::TimeFormat::Dynamic));
  // Colours: the selection highlighted, the cooling master used, the free one
  // unused with its dimmed picture and grey text.
  const ClientRealmUISetup& settings = *ClientRealm::RealmUISettings();
  auto colour = [&](const std::string& row, const std::string& child) {
    return Node(*panel, "Grid/" + row + "/" + child)->scene_object()->get_component<engine::ui::Sprite>()->color;
  };
  EXPECT_EQ(colour("Shepherd", "Color"), settings.ArmySetupPanelListHighlightColor);
  EXPECT_EQ(colour("Priest", "Color"), settings.ArmySetupPanelListUsedColor);
  EXPECT_EQ(colour("Overseer", "Color"), settings.ArmySetupPanelListUnusedColor);
  EXPECT_EQ(colour("Overseer", "Image"), (engine::Color{0.25f, 0.25f, 0.25f, 1}));
  EXPECT_EQ(colour("Priest", "Image"), engine::Color::white());
  EXPECT_EQ(LabelAt(*panel, "Grid/Overseer/Name")->color, settings.ArmySetupPanelListUsedFontColor);
  EXPECT_EQ(LabelAt(*panel, "Grid/Priest/Name")->color, engine::Color::white());
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "masters_assignment_farm");

  // The list follows the server: the shepherd assigned here leaves it.
  Assigned(M::Shepherd, *farm);
  // The rows change within this call; no frame has to run first.
  panel->PostRealmDeserialization(0);
  EXPECT_EQ(ShownRows(*panel), (Strings{"Priest", "Overseer"}));
}

TEST_F(MastersPanelTest, AssignSendsTheSelectedMasterAndRefusesWithTheReason) {
  // Tier 2 is rank 3, the last rank, which is what makes the Overseer be refused.
  VorudizovEdade::GridCell* farm = Place(8, 8, C::Farm, 2);
  Assignable(M::Shepherd);
  Assignable(M::Priest, 90);
  Assignable(M::Overseer);
  auto* panel = Open(farm);
  ASSERT_NE(panel, nullptr);
  struct Case {
    M master;
    std::string message;  // empty: assigned
  };
  // The two refusals come first and the assignment last: the refused cases expect no order at all,
  // which would no longer hold after the Shepherd's order was sent.
  const Case cases[] = {
      {M::Overseer, Localize(L::Master_Overseer_Message_MaxRank)},  // a rank 3 building
      {M::Priest, Localize(L::Masters_Status_AvailableIn) + " " +
                      UIManager::FormatTimePartial(90, TimeHelpers::TimeFormat::Dynamic)},
      {M::Shepherd, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumNames<M>::name(c.master)));
    Row(*panel, std::string(engine::EnumNames<M>::name(c.master)))->get_component<UIButtonClick>()->Execute();
    EXPECT_EQ(panel->SelectedMaster(), c.master);
    // The button's state is brought up to date by the frame, not by the click on the row.
    Frames(1, 0.1);
    EXPECT_EQ(Enabled(*panel, "Assign"), c.message.empty());
    // Clicked even when the button is off, since the handler then answers with the reason instead
    // of an order.
    Click(*panel, "Assign");
    if (c.message.empty()) {
      ASSERT_EQ(Lines().size(), 1u);
      EXPECT_EQ(Lines()[0], "AssignMaster;8;8;Shepherd");
    } else {
      EXPECT_TRUE(Lines().empty());
      ASSERT_FALSE(realm->Services.Messages.empty());
      // Messages pile up over the cases, so the newest one is compared.
      EXPECT_EQ(realm->Services.Messages.back(), c.message);
    }
  }
  // Confirm closes and forgets the selection.
  Click(*panel, "Confirm");
  EXPECT_EQ(panel->SelectedMaster(), M::None);
}

// With no master for the building there is nothing to assign: the list is
// empty, Assign stays off and says so, and no order carries "None".
TEST_F(MastersPanelTest, ABuildingNoMasterFitsCannotAssignNone) {
  VorudizovEdade::GridCell* woodcutter = Place(8, 8, C::WoodCutter, 0);
  // Both masters are free but accept other buildings; the Hunter, who would fit a woodcutter, is
  // left out on purpose of this case.
  Assignable(M::Shepherd);
  Assignable(M::Priest);
  auto* panel = Open(woodcutter);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(ShownRows(*panel).empty());
  EXPECT_EQ(panel->SelectedMaster(), M::None);
  Frames(1, 0.1);
  EXPECT_FALSE(Enabled(*panel, "Assign"));
  Click(*panel, "Assign");
  EXPECT_TRUE(Lines().empty());
  ASSERT_FALSE(realm->Services.Messages.empty());
  EXPECT_EQ(realm->Services.Messages.back(), Localize(L::AssignMaster_Message_NoMaster));
}

}  // namespace
}  // namespace realm_ui_test
