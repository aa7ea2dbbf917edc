// The sections of the state stream whose records live with the scene's
// subsystems (pickups 'G', crafting 'L', advisor events 'g'), read by their
// real readers, and the realm state's queries of this round.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/preferences.h"
#include "realm/client/ClientCraftingManager.h"
#include "realm/client/RealmAdvisorHost.h"
#include "realm/display/ClientGridCellPickups.h"
#include "tests/realm_client/realm_client_fixture.h"
#include "text/LocalizedStringsEnglish.h"
#include "tuning/UnitTypeInfo.h"
#include "tutorial/client/ClientContextualAdvisor.h"

namespace realm_client_testing {
namespace {

using T = ::GridCellType;

const char* const kResources = "B\nFood 1 Stone 3 Silver 2 Wood 4 CraftingMaterial 5 SilverBracelets 6 Gold 7\n";
// An item on (3, 3) three stages in, and one on (4, 4).
const char* const kCrafting = "L\n2 3 3 Troopsequipments 0 3 False False Craft 5 6 7 0 0 0 "
                              "4 4 Medals 1 5 True True MasterCraft 1 2 3 4 5 2 \n";

// The scene doubles, with the realm's own readers of the scene's sections
// and, once made, the display layer's pickups.
class RealReaders : public SceneServices {
 public:
  void ReadSection(VorudizovEdade::ClientRealmStateSerializationToken token, TextReader& reader,
                   ClientRealmState& state, bool validateOnly) override {
    ReadStateSection(token, reader, state, validateOnly, ContextualAdvisor(), Pickups());
  }
  IRealmPickups* Pickups() const override { return RealPickups.get(); }
  std::unique_ptr<ClientGridCellPickups> RealPickups;
};

struct ReadingRealm {
  explicit ReadingRealm(::RealmModeType mode = ::RealmModeType::Normal)
      : Regions(4, 4, 3, 3), Grid(12, 12, Regions), State(&Services, mode, Grid) {
    Services.RealPickups = std::make_unique<ClientGridCellPickups>(State);
    Grid.Cell(3, 3)->CellType = T::Blacksmith;
    Regions.InitialiseDefaultValues();
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 12; ++x) Grid.Cell(x, y)->LockType = VorudizovEdade::GridCellLockingType::Unlocked;
  }
  void Read(const std::string& stream) {
    StringTextReader reader(stream);
    State.DeserializeState(reader);
  }
  const VorudizovEdade::CraftingItem* Item(int32_t x, int32_t y) const {
    return State.CraftingManager()->GetCraftingItem(Grid.Cell(x, y));
  }
  const ClientGridCellPickups& Pickups() const { return *Services.RealPickups; }

  RealReaders Services;
  testing_realm::TestRegionGrid Regions;
  testing_realm::TestHexGrid Grid;
  ClientRealmState State;
};

// The empty sections the server sends, with no scene, the bare services or
// the scene's: each is read and the stream goes on.
TEST(SceneSections, EmptySectionsAreReadWithOrWithoutAScene) {
  const std::string stream = std::string("L\n0 \nG\n0\ng\n0 \n") + kResources + "a\n";
  ReadingRealm scene;
  scene.Read(stream);
  EXPECT_EQ(scene.State.LastStreamError(), std::nullopt) << *scene.State.LastStreamError();
  EXPECT_EQ(scene.State.GetResourceAmount(ResourceType::Wood), 4);

  test_support::NullRealmServices bareServices;
  ClientRealmServices& bare = bareServices;
  ClientRealm grid;
  for (ClientRealmServices* services : {static_cast<ClientRealmServices*>(nullptr), &bare}) {
    ClientRealmState state(services, ::RealmModeType::Normal, grid.Grid);
    StringTextReader reader(stream);
    state.DeserializeState(reader);
    EXPECT_EQ(state.LastStreamError(), std::nullopt) << *state.LastStreamError();
    EXPECT_EQ(state.GetResourceAmount(ResourceType::Wood), 4);
  }
}

TEST(SceneSections, TheCraftingSectionReplacesTheItemsOfTheBlacksmiths) {
  ReadingRealm realm;
  ASSERT_NE(realm.State.ClientCraftingManagerRecord(), nullptr);
  realm.Read(std::string(kCrafting) + "a\n");
  ASSERT_EQ(realm.State.LastStreamError(), std::nullopt) << *realm.State.LastStreamError();
  const VorudizovEdade::CraftingItem* item = realm.Item(3, 3);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Type, CraftingItemType::Troopsequipments);
  EXPECT_EQ(item->CurrentStageIndex, 3);
  EXPECT_EQ(item->StageResults[2], 7.0f);
  EXPECT_EQ(realm.Item(4, 4), nullptr);  // no blacksmith there: read and dropped
  EXPECT_EQ(realm.State.CraftingManager()->ActiveCraftingItems.size(), 1u);

  // While the crafting item panel is up to start a craft, its item stays.
  realm.Services.Panels.CraftStartPanel = true;
  realm.Read("L\n0 \na\n");
  EXPECT_NE(realm.Item(3, 3), nullptr);
  realm.Services.Panels.CraftStartPanel = false;
  realm.Read("L\n0 \na\n");
  EXPECT_EQ(realm.Item(3, 3), nullptr);
}

TEST(SceneSections, AnOutpostHasNoCraftingButReadsTheSection) {
  ReadingRealm outpost(::RealmModeType::Outpost);
  EXPECT_EQ(outpost.State.CraftingManager(), nullptr);
  EXPECT_EQ(outpost.State.ClientCraftingManagerRecord(), nullptr);
  outpost.Read(std::string(kCrafting) + kResources + "a\n");
  EXPECT_EQ(outpost.State.LastStreamError(), std::nullopt) << *outpost.State.LastStreamError();
  EXPECT_EQ(outpost.State.GetResourceAmount(ResourceType::Wood), 4);
  outpost.State.UnlockCraftingItem(outpost.Grid.Cell(3, 3));  // nothing to release
}

TEST(SceneSections, ThePickupsSectionGoesToTheScenesPickups) {
  ReadingRealm realm;
  realm.Read("G\n3 1 1 1 Food 4 -1 -1 Farm 2 2 2 Gold 1 -1 -1 Tomb 32768 1 -1 -1 Tomb 5 5 1 Wood 2 -1 -1 WoodCutter\na\n");
  ASSERT_EQ(realm.State.LastStreamError(), std::nullopt) << *realm.State.LastStreamError();
  const ClientGridCellPickup* food = realm.Pickups().Pickup(*realm.Grid.Cell(1, 1));
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->ResourceType(), ResourceType::Food);
  EXPECT_EQ(food->IconCount(), 4);
  const ClientGridCellPickup* tomb = realm.Pickups().Pickup(*realm.Grid.Cell(2, 2));
  ASSERT_NE(tomb, nullptr);
  EXPECT_EQ(tomb->Packages().size(), 2u);
  EXPECT_EQ(tomb->IconCount(), 2);  // one gold, one treasure
  EXPECT_EQ(realm.State.CollectablePickupsType(realm.Grid.Cell(5, 5)), ResourceType::Wood);
  // The icons are shown over the cell through the interface: it can be collected.
  EXPECT_TRUE(realm.State.CellHasCollectablePickups(realm.Grid.Cell(1, 1)));

  // A later section changes only the cells it names: (1, 1) loses its
  // pickup, (5, 5) gets another, (2, 2) keeps its own.
  realm.Read("G\n2 1 1 0 5 5 1 Stone 3 -1 -1 Quarry\na\n");
  EXPECT_EQ(realm.Pickups().Pickup(*realm.Grid.Cell(1, 1)), nullptr);
  EXPECT_EQ(realm.State.CollectablePickupsType(realm.Grid.Cell(5, 5)), ResourceType::Stone);
  EXPECT_EQ(realm.Pickups().Pickup(*realm.Grid.Cell(2, 2)), tomb);
  EXPECT_EQ(realm.Pickups().Pickups().size(), 2u);
}

// A malformed pickups, crafting or advisor section rejects the whole stream:
// the sections before it change nothing either.
TEST(SceneSections, AMalformedSceneSectionRejectsTheStreamAndChangesNothing) {
  ReadingRealm realm;
  realm.Read(std::string(kCrafting) + "G\n1 1 1 1 Food 4 -1 -1 Farm\n" + kResources + "a\n");
  ASSERT_EQ(realm.State.LastStreamError(), std::nullopt) << *realm.State.LastStreamError();
  const char* const malformed[] = {
      "G\n1 1 1 1 Fish 4 -1 -1 Farm\n",       "G\n1 1 1 1 Food -4 0 0 Farm\n", "G\n1 1 1\n",
      "L\n1 3 3 Troopsequipments 0\n",       "L\nx\n",                        "L\n1 3 3 Sword 0 0 False False Craft 1 2 3 4 5 0 \n",
      "g\n2 Friends\n",                      "g\n1 Nonsense\n",
  };
  for (const char* section : malformed) {
    SCOPED_TRACE(section);
    realm.Read("B\nFood 9 Stone 9 Silver 9 Wood 9 CraftingMaterial 9 SilverBracelets 9 Gold 9\nG\n1 1 1 0\nL\n0 \n" +
               std::string(section) + "a\n");
    EXPECT_TRUE(realm.State.LastStreamError().has_value());
    EXPECT_EQ(realm.State.GetResourceAmount(ResourceType::Wood), 4);
    EXPECT_NE(realm.Item(3, 3), nullptr);
    EXPECT_NE(realm.Pickups().Pickup(*realm.Grid.Cell(1, 1)), nullptr);
  }
}

// The advisor on the realm's host: an event of the stream that needs no
// trigger shows its text in the large advisor through the panel manager, and
// a pan goes to the cell's world position through the realm's camera.
TEST(SceneSections, TheStreamsAdviceEventsReachThePanelManagerThroughTheRealmsHost) {
  ReadingRealm realm;
  engine::Preferences preferences{std::filesystem::path()};
  RealmAdvisorHost host(realm.State);
  ClientContextualAdvisor advisor(realm.State, host, preferences);
  realm.Services.Advisor = &advisor;
  realm.Read("g\n2 TownWallBuilt Pledges \na\n");
  ASSERT_EQ(realm.State.LastStreamError(), std::nullopt) << *realm.State.LastStreamError();
  advisor.FrameStepUpdate();
  EXPECT_EQ(realm.Services.Panels.Log->Advisors,
            (std::vector<std::string>{"Story:" + realm.State.Text(LocalizedStringID::ContextualAdvisor_Walls1)}));
  EXPECT_EQ(advisor.ActiveEventType(), ContextualAdvisorEventType::TownWallBuilt);

  // Dismissed: the event is over; the pledges advice selects the church
  // (none here: the cell (0, 0)) and pans the camera to it.
  advisor.OnAdvisorDismissed();
  advisor.FrameStepUpdate();
  EXPECT_EQ(advisor.ActiveEventType(), ContextualAdvisorEventType::Pledges);
  ASSERT_FALSE(realm.Services.Camera.Calls.empty());
  EXPECT_EQ(realm.Services.Camera.Calls.back(), "Pan (0,0,0) 1 1");
  EXPECT_EQ(realm.State.SelectedCell(), realm.Grid.Cell(0, 0));
  realm.Services.Advisor = nullptr;
}

TEST(ClientCraftingManager, BackingOutReleasesOnlyAnItemThatHasRunNoStage) {
  ReadingRealm realm;
  realm.Grid.Cell(4, 4)->CellType = T::Blacksmith;
  realm.Read("L\n2 3 3 Medals 1 0 False False Craft 0 0 0 0 0 0 4 4 Medals 1 5 True True Craft 1 2 3 4 5 2 \na\n");
  ClientCraftingManager& crafting = *realm.State.ClientCraftingManagerRecord();
  EXPECT_FALSE(crafting.IsCellDoneCrafting(realm.Grid.Cell(3, 3)));
  EXPECT_TRUE(crafting.IsCellDoneCrafting(realm.Grid.Cell(4, 4)));
  EXPECT_FALSE(crafting.IsCellDoneCrafting(realm.Grid.Cell(5, 5)));
  EXPECT_TRUE(crafting.StartCraftStage(VorudizovEdade::CraftingType::Craft, realm.Grid.Cell(3, 3),
                                       CraftingItemType::Medals, 1));

  realm.State.UnlockCraftingItem(realm.Grid.Cell(4, 4));  // five stages run: kept
  EXPECT_NE(realm.Item(4, 4), nullptr);
  // Destroying an item releases it before the order goes.
  realm.State.IssueCraftDestroyRequest(realm.Grid.Cell(3, 3));
  EXPECT_EQ(realm.Item(3, 3), nullptr);
  ASSERT_FALSE(realm.Services.Lines.empty());
  EXPECT_EQ(realm.Services.Lines.back(), "CraftingDestroy;3;3");
}

TEST(InterfaceQueries, UnitTextsComeFromTheTextTables) {
  ClientRealm realm;
  EXPECT_EQ(realm.State.GetUnitNameString(UnitType::Swordsmen), "Swordsmen");
  EXPECT_EQ(realm.State.GetUnitDescriptionString(UnitType::Swordsmen),
            "Steady foot soldiers with sword and shield, good against most enemies.");
  const auto none = static_cast<size_t>(LocalizedStringID::None);
  EXPECT_EQ(realm.State.GetUnitNameString(UnitType::Count), LocalizedStringsEnglish::Strings[none]);
}

TEST(InterfaceQueries, ImportantIconsAreTheThreeWarnings) {
  SceneRealm realm;
  GridCell* cell = realm.Cell(2, 2);
  const struct {
    const char* icon;
    bool important;
  } cases[] = {{"DisabledWarning", true}, {"WorkerWarning", true}, {"QuarryFullWarning", true},
               {"CraftingReminder", false}, {"Pickup0", false}};
  for (const auto& c : cases) {
    realm.Services.Interface.ActionIcons[cell] = {c.icon};
    EXPECT_EQ(realm.State.CellHasImportantIcon(*cell), c.important) << c.icon;
    EXPECT_TRUE(realm.State.CellHasActionIcon(*cell, c.icon));
  }
  EXPECT_FALSE(realm.State.CellHasImportantIcon(*realm.Cell(3, 3)));
  realm.Services.WithInterface = false;
  realm.Services.Interface.ActionIcons[cell] = {"DisabledWarning"};
  EXPECT_FALSE(realm.State.CellHasImportantIcon(*cell));
}

}  // namespace
}  // namespace realm_client_testing
