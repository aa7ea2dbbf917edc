// The recorded mid-game realm state, holding every section token of the
// stream, read by the real realm scene: each section lands in its record;
// the advisor, the texts, the shop and the return from an outpost go
// through the scene's own services.
#include "tests/realm_session/realm_session_fixture.h"

#include "quests/client/ClientLordDetails.h"
#include "quests/client/ClientRealmMissions.h"
#include "quests/shared/RaiderInvaderEvent.h"
#include "realm/client/ClientCraftingManager.h"
#include "realm/display/ClientGridCellPickups.h"
#include "realm/model/GatedContent.h"
#include "realm/model/PickupsSection.h"
#include "realm/model/RegionGrid.h"
#include "shell/ClientProfile.h"
#include "shell/LanguageManager.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/client/ClientRealmTutorial.h"
#include "tuning/MilitaryConfig.h"

namespace {

using namespace realm_session_test;
using VorudizovEdade::GridCell;

// The shop the scene makes: what the server told it.
struct RecordingShop : IRealmShopFactory, test_support::NullRealmShop {
  std::unique_ptr<IRealmShop> CreateShop(ClientRealm&, const std::string&) override {
    struct Forward : test_support::NullRealmShop {
      explicit Forward(RecordingShop& shop) : Shop(shop) {}
      void SetCurrency(CurrencyType currency) override { Shop.Currencies.push_back(currency); }
      void UpdateTransactionState(bool inProgress, bool authorised, bool starterPackUsed) override {
        Shop.States.push_back(std::string(inProgress ? "T" : "F") + (authorised ? "T" : "F") + (starterPackUsed ? "T" : "F"));
      }
      RecordingShop& Shop;
    };
    return std::make_unique<Forward>(*this);
  }
  std::vector<CurrencyType> Currencies;
  std::vector<std::string> States;
};

class SceneSectionsTest : public RealmSessionTest {
 protected:
  void SetUp() override {
    RealmSessionTest::SetUp();
    RealmSceneServices::Get().Shop.Use(shop);
  }
  GridCell* Cell(ClientRealm& realm, int32_t x, int32_t y) { return realm.Grid()->GetCell(x, y); }
  RecordingShop shop;
};

TEST_F(SceneSectionsTest, EverySectionOfTheRecordedStateLandsInItsRecord) {
  std::shared_ptr<PanelLog> panels = WithPanels();
  ClientRealm& realm = Connected();
  const ClientRealmState& s = *realm.RealmState();
  ASSERT_EQ(s.LastStreamError(), std::nullopt) << *s.LastStreamError();
  using T = ::GridCellType;

  // Q, O, C, 4, B, D, 9: mode, grid, season, battle flag, resources, city
  // limits, regions.
  EXPECT_EQ(s.RealmMode(), ::RealmModeType::Normal);
  EXPECT_EQ(Cell(realm, 12, 14)->CellType, T::Blacksmith);
  EXPECT_EQ(Cell(realm, 11, 14)->CellType, T::Grass);
  EXPECT_EQ(s.Season, SeasonType::Autumn);
  EXPECT_TRUE(s.SeasonTimer().has_value());
  EXPECT_FALSE(s.BattleInProgress);
  EXPECT_EQ(s.GetResourceAmount(ResourceType::Gold), 85);
  EXPECT_EQ(s.GetResourceAmount(ResourceType::SilverBracelets), 3);
  EXPECT_EQ(s.CityTuning().MinCitySpacing, 3);
  EXPECT_EQ(s.MaxCityWorkers(1), 8);
  EXPECT_EQ(s.RegionGrid().DiscoveryOrder.size(), 9u);
  // J, A, i, K: lord, pledges, cattle.
  ASSERT_NE(s.LordDetails(), nullptr);
  EXPECT_EQ(s.LordDetails()->Level(), 7);
  EXPECT_EQ(s.LordHonor(), 2450);
  EXPECT_EQ(s.PledgingChurchCell, Cell(realm, 6, 5));
  EXPECT_EQ(s.PledgeCount, 3);
  EXPECT_EQ(s.MostPledgesMadeEver, 11);
  EXPECT_EQ(s.ActiveMarketCount(), 2);
  EXPECT_EQ(s.CattleBought(), 14);
  // E, F, H, M, u, v, w, k: timers, water, huts, constructed sets, roads.
  EXPECT_EQ(s.TreeTimers().size(), 420u);
  EXPECT_EQ(s.GrassTimers().size(), 260u);
  EXPECT_EQ(s.WaterSources().size(), 2u);
  EXPECT_EQ(s.FishingHuts().size(), 12u);
  EXPECT_EQ(s.CastleCells().size(), 2u);
  EXPECT_EQ(s.MarketCells().size(), 1u);
  EXPECT_EQ(s.CattleFarmCells().size(), 1u);
  EXPECT_EQ(s.CastleConnections().size(), 2u);
  // 1, 2, 3, 0, 5, 6, 7: cell actions, healing, missions, quests, tutorial.
  EXPECT_EQ(s.NonExclusiveCellActions().size(), 40u);
  EXPECT_EQ(s.ExclusiveCellActions().size(), 30u);
  EXPECT_EQ(s.UnitsHealingTimers.size(), 2u);
  ASSERT_NE(s.Missions(), nullptr);
  EXPECT_EQ(s.Missions()->GetMissionIndex(::MissionType::Challenging), 7);
  ASSERT_NE(s.RealmQuests(), nullptr);
  ASSERT_NE(s.BattleQuests(), nullptr);
  EXPECT_NE(s.RealmTutorial(), nullptr);
  // r, s, q, t, x, y, P, f: masters, advisor timer, avatar, gated content,
  // daily rewards, miscellany.
  EXPECT_EQ(s.AssignableMasters.size(), 2u);
  EXPECT_EQ(s.AssignedMasters.size(), 2u);
  EXPECT_EQ(s.LastCompletedMasters.size(), 1u);
  EXPECT_TRUE(s.AdvisorTimer().has_value());
  EXPECT_NE(s.AvatarSettings(), nullptr);
  EXPECT_TRUE(s.GatedContent()->IsUnlocked(GatedContentType::Dueling));
  EXPECT_EQ(s.DailyRewards.Days.size(), 7u);
  EXPECT_EQ(s.BattleXPMultiplier, 2);
  EXPECT_TRUE(ClientRealm::IsRegistered());
  // h, o, p, n, j, l, 8, z: rank, friends, master objective, heroes, raiders,
  // prey, battle results, battle statistics.
  EXPECT_NE(s.DuelRank(), nullptr);
  EXPECT_TRUE(s.FriendsDetailsAvailable());
  EXPECT_NE(s.ActiveMasterObjective(), nullptr);
  EXPECT_TRUE(s.HeroesDetailsAvailable());
  EXPECT_EQ(s.RaiderInvaderEvents().size(), 2u);
  EXPECT_EQ(s.HuntingPreySpawns().size(), 1u);
  EXPECT_NE(s.BattleResults(), nullptr);
  EXPECT_NE(s.BattleStatsTracker(), nullptr);
  // I, R, N: the army, the outpost event, the capped food (announced and
  // cleared at the end token).
  ASSERT_NE(s.MilitaryConfig, nullptr);
  EXPECT_EQ(s.MilitaryConfig->GetAvailableUnits().size(), 2u);
  EXPECT_EQ(s.MilitaryConfig->GetAssignedUnits().size(), 2u);
  EXPECT_NE(s.OutpostDetails(), nullptr);
  EXPECT_TRUE(s.CappedResources().empty());

  // G: the display layer's pickups hold the packages of the cells named.
  const auto* pickups = dynamic_cast<const ClientGridCellPickups*>(s.Services()->Pickups());
  ASSERT_NE(pickups, nullptr);
  EXPECT_EQ(pickups->Pickups().size(), 3u);
  const ClientGridCellPickup* harvest = pickups->Pickup(*Cell(realm, 5, 7));
  ASSERT_NE(harvest, nullptr);
  EXPECT_EQ(harvest->ResourceType(), ResourceType::Food);
  EXPECT_EQ(harvest->IconCount(), 4);
  const ClientGridCellPickup* tomb = pickups->Pickup(*Cell(realm, 6, 8));
  ASSERT_NE(tomb, nullptr);
  ASSERT_EQ(tomb->Packages().size(), 2u);
  EXPECT_EQ(static_cast<int32_t>(tomb->Packages()[1].Type), 32768 + 2);  // a food treasure
  const ClientGridCellPickup* workers = pickups->Pickup(*Cell(realm, 3, 3));
  ASSERT_NE(workers, nullptr);
  EXPECT_EQ(workers->AssociatedCell(), Cell(realm, 2, 2));
  EXPECT_EQ(pickups->Pickup(*Cell(realm, 7, 7)), nullptr);
  // L: the blacksmith's item in the realm's crafting manager.
  ASSERT_NE(s.ClientCraftingManagerRecord(), nullptr);
  const VorudizovEdade::CraftingItem* item = s.ClientCraftingManagerRecord()->GetCraftingItem(Cell(realm, 12, 14));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Type, CraftingItemType::Troopsequipments);
  EXPECT_EQ(item->CurrentStageIndex, 3);
  // g: the scene's advisor queued the server's events after its own.
  ClientContextualAdvisor* advisor = s.Services()->ContextualAdvisor();
  ASSERT_NE(advisor, nullptr);
  const auto pending = advisor->PendingEventTypes();
  ASSERT_GE(pending.size(), 2u);
  EXPECT_EQ(std::vector(pending.end() - 2, pending.end()),
            (std::vector{ContextualAdvisorEventType::Friends, ContextualAdvisorEventType::TownWallBuilt}));
  // m: the shop's currency and transaction state.
  EXPECT_EQ(realm.Currency(), CurrencyType::USD);
  EXPECT_EQ(shop.Currencies.back(), CurrencyType::USD);
  EXPECT_EQ(shop.States, (std::vector<std::string>{"FFT"}));
  // The tutorial runs, so the advisor waits.
  EXPECT_TRUE(panels->Advisors.empty());
}

TEST_F(SceneSectionsTest, AnAdviceEventOfTheStreamShowsTheAdvisorOnceTheTutorialIsOver) {
  std::shared_ptr<PanelLog> panels = WithPanels();
  ClientRealm& realm = Connected(DefaultScript(false, false));
  ASSERT_EQ(realm.RealmState()->RealmTutorial(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return !panels->Advisors.empty(); }, 2s));
  // The first event queued by the stream that needs no trigger: the friends
  // advice, in story mode.
  EXPECT_EQ(panels->Advisors, (std::vector<std::string>{"Story:Add other lords as friends."}));
  EXPECT_EQ(realm.RealmState()->Services()->ContextualAdvisor()->ActiveEventType(), ContextualAdvisorEventType::Friends);
  RunFor(50ms);
  EXPECT_EQ(panels->Advisors.size(), 1u);  // it waits for the player
}

// A later state whose pickups or crafting section is malformed is rejected
// whole by the scene: the resources before it, the pickups and the
// blacksmith's item stay as the last good state left them.
TEST_F(SceneSectionsTest, AMalformedPickupsOrCraftingSectionRejectsTheWholeState) {
  ClientRealm& realm = Connected();
  const ClientRealmState& s = *realm.RealmState();
  ASSERT_EQ(s.LastStreamError(), std::nullopt) << *s.LastStreamError();
  const auto* pickups = dynamic_cast<const ClientGridCellPickups*>(s.Services()->Pickups());
  ASSERT_NE(pickups, nullptr);
  const std::string resources = "B\nFood 1 Stone 1 Silver 1 Wood 1 CraftingMaterial 1 SilverBracelets 1 Gold 1\n";
  for (const char* section : {"G\n1 5 7 1 Food 4 0 0\n", "G\n1 5 7 1 Fish 4 -1 -1 Farm\n", "L\n1 12 14 Troopsequipments 0\n",
                              "L\n1 12 14 Sword 0 3 False False Craft 5 6 7 0 0 0 \n"}) {
    SCOPED_TRACE(section);
    server().send("ClientRealmState\n" + resources + "G\n1 5 7 0\nL\n0 \n" + section + "a\n");
    ASSERT_TRUE(RunUntil([&] { return s.LastStreamError().has_value(); }, 5s));
    EXPECT_EQ(s.GetResourceAmount(ResourceType::Wood), 2210);
    EXPECT_EQ(pickups->Pickups().size(), 3u);
    EXPECT_NE(pickups->Pickup(*Cell(realm, 5, 7)), nullptr);
    EXPECT_NE(s.ClientCraftingManagerRecord()->GetCraftingItem(Cell(realm, 12, 14)), nullptr);
    // The next good state is read again.
    server().send("ClientRealmState\nG\n0\na\n");
    ASSERT_TRUE(RunUntil([&] { return !s.LastStreamError().has_value(); }, 5s));
  }
}

TEST_F(SceneSectionsTest, AnOutpostHasNoAdvisorAndNoCrafting) {
  ScriptedRealmServer::Script script = DefaultScript();
  script.Layout.replace(0, script.Layout.find(' '), "Outpost");
  const size_t mode = script.State.find("Q\nNormal\n");
  ASSERT_NE(mode, std::string::npos);
  script.State.replace(mode, 9, "Q\nOutpost\n");
  ClientRealm& realm = Connected(script);
  const ClientRealmState& s = *realm.RealmState();
  ASSERT_EQ(s.LastStreamError(), std::nullopt) << *s.LastStreamError();
  EXPECT_EQ(s.RealmMode(), ::RealmModeType::Outpost);
  EXPECT_EQ(s.Services()->ContextualAdvisor(), nullptr);
  EXPECT_EQ(s.ClientCraftingManagerRecord(), nullptr);
  EXPECT_EQ(s.GetResourceAmount(ResourceType::Food), 3520);
}

TEST_F(SceneSectionsTest, TheRealmsTextsAreTheLanguageManagers) {
  ClientRealm& realm = Connected();
  EXPECT_EQ(realm.RealmState()->GetUnitNameString(UnitType::Swordsmen), "Swordsmen");
  Client::Instance().LanguageManager().SetLanguage(Language::French);
  EXPECT_EQ(realm.RealmState()->GetUnitNameString(UnitType::Swordsmen), "Épéistes");
}

TEST_F(SceneSectionsTest, ReturningFromAnOutpostReloadsTheRealmOnTheHomeSession) {
  ClientRealm& realm = Connected();
  ClientRealmState& state = *realm.RealmState();
  const int before = disconnects;
  // Without a home session nothing happens.
  ClientComponent::AlternativeSessions().clear();
  state.ReturnToVevuvav();
  EXPECT_FALSE(realm.ReloadRealm);
  EXPECT_EQ(disconnects, before);
  EXPECT_EQ(Client::ClientSettings()->SessionID, kSessionId);

  ClientComponent::AlternativeSessions()["Normal"] = "home-session-1";
  state.ReturnToVevuvav();
  ClientComponent::AlternativeSessions().clear();
  EXPECT_TRUE(realm.ReloadRealm);
  EXPECT_EQ(disconnects, before + 1);
  EXPECT_EQ(ClientProfile::LastSession(), "home-session-1");
  EXPECT_EQ(Client::ClientSettings()->SessionID, "home-session-1");
}

}  // namespace
