// The manager's entry points for the realm's other panels: the panel type
// and initialiser each opens, the celebrations' choice of kind, the gift
// over the shop's voucher tab, the matchmaking outcome, the panel groups and
// the advisor's quest mode.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "realm/client/ClientRealm.h"
#include "realm/model/AvatarSettings.h"
#include "realm/model/RealmState.h"
#include "shell/ClientComponent.h"
#include "tests/ui_panels/panels_fixture.h"
#include "ui/panels/PanelInitialisers.h"

namespace panels_test {
namespace {

// A panel that keeps the record it was set up from (the manager keeps the
// initialiser alive until the panel is set up again).
class RecordingPanel : public PlainPanel, public IInitialisedPanel {
 public:
  using PlainPanel::PlainPanel;
  // Stores the address and not a copy, so Last shows the record's exact type and fields, but it
  // has to be read before the same panel is set up again.
  bool SetupFrom(const GamePanelInitialiser& initialiser) override {
    Last = &initialiser;
    return true;
  }
  const GamePanelInitialiser* Last = nullptr;
};

// Stands in for the finances group, so that the manager can ask which tab is open. Tab starts at
// Shop and changes when the manager calls Setup.
class FinancesGroup : public RecordingPanel, public IFinancesPanelGroup {
 public:
  using RecordingPanel::RecordingPanel;
  void Setup(FinancesPanelGroupTabType tab, bool) override { Tab = tab; }
  // A panel still fading in counts as visible. The tests here step no frames, so a panel they have
  // just opened may not have finished its fade.
  bool HasVisiblePanel() const override { return IsVisible() || IsBeingShown(); }
  FinancesPanelGroupTabType CurrentTab() const override { return Tab; }
  FinancesPanelGroupTabType Tab = FinancesPanelGroupTabType::Shop;
};

// Logs the manager's calls in order. Opening a tab takes two of them: Setup, which answers with
// the page's panel type, and then the method that fills that page.
class SetupsGroup : public RecordingPanel, public ISetupsPanelGroup {
 public:
  using RecordingPanel::RecordingPanel;
  GamePanelType Setup(::SetupsPanelGroupTabType tab, bool initialSelection) override {
    Tab = tab;
    InitialSelection = initialSelection;
    // The enum's own name goes into the log, so the Power tab gives "Setup Power".
    Calls.push_back("Setup " + std::string(engine::EnumNames<::SetupsPanelGroupTabType>::name(tab)));
    switch (tab) {
      case ::SetupsPanelGroupTabType::Army: return T::ArmySetupPanel;
      case ::SetupsPanelGroupTabType::Power: return T::PowerSetupPanel;
      case ::SetupsPanelGroupTabType::Portrait: return T::PortraitSetupPanel;
      case ::SetupsPanelGroupTabType::Crest: return T::CrestSetupPanel;
      // Masters ends up here, and so would None or any other tab without a case of its own.
      default: return T::MastersSetupPanel;
    }
  }
  void SetupArmySetupPanel() override { Calls.push_back("Army page"); }
  // The wording tells whether a cell arrived, so a test can see that the cell given to the entry
  // point reached the page.
  void SetupPowerSetupPanel(GridCell* cell) override { Calls.push_back(cell ? "Power page at cell" : "Power page"); }
  void SetupPortraitSetupPanel() override { Calls.push_back("Portrait page"); }
  void SetupCrestSetupPanel() override { Calls.push_back("Crest page"); }
  void SetupMastersSetupPanel() override { Calls.push_back("Masters page"); }
  void ShowTabs(bool) override {}
  bool HasVisiblePanel() const override { return IsVisible() || IsBeingShown(); }
  ::SetupsPanelGroupTabType CurrentTab() const override { return Tab; }
  // A fixed name, which lets a test check that the manager passes on the group's answer.
  std::string ArmySetupPanelSwordsmenItemName() const override { return "Swordsmen_Item"; }
  ::SetupsPanelGroupTabType Tab = ::SetupsPanelGroupTabType::None;
  bool InitialSelection = false;
  std::vector<std::string> Calls;
};

class DuelPanel : public RecordingPanel, public IDuelBattlePanel {
 public:
  using RecordingPanel::RecordingPanel;
  // Flattens the outcome into one string: a match with Bertha gives "found Bertha", and a failure
  // with an empty name gives "not found " with its trailing space. The portrait and military
  // arguments are ignored.
  void OnMatchmakingEnded(bool found, const std::string& name, const PortraitConfig*, const MilitaryConfig*) override {
    Outcomes.push_back((found ? "found " : "not found ") + name);
  }
  std::vector<std::string> Outcomes;
};

// Replaces the real panels with recording ones for the types in Available. The three types that
// the manager also talks to through an interface of their own get a matching class, and the other
// types a plain RecordingPanel.
class EntryManager : public TestManager {
 public:
  using TestManager::TestManager;
  std::unique_ptr<GamePanel> CreatePanel(GamePanelType type) override {
    // The qualified call goes directly to GamePanelManager and skips TestManager's own creation.
    // Taking a type out of Available is how a test makes a panel count as not installed.
    if (!Available.contains(type)) return GamePanelManager::CreatePanel(type);
    switch (type) {
      case T::FinancesPanelGroupPanel: return std::make_unique<FinancesGroup>(*this, type, MustClose);
      case T::SetupsPanelGroupPanel: return std::make_unique<SetupsGroup>(*this, type, MustClose);
      case T::DuelBattlePanel: return std::make_unique<DuelPanel>(*this, type, MustClose);
      default: return std::make_unique<RecordingPanel>(*this, type, MustClose);
    }
  }
  template <class P = RecordingPanel>
  P* Cached(T type) {
    return FindCachedPanelAs<P>(type);
  }
  // Null in three cases: the panel was never created, it was never set up, or its record is not an
  // I. A non-null result therefore proves the kind of initialiser as well as its presence.
  template <class I>
  const I* SetUpWith(T type) {
    RecordingPanel* panel = Cached(type);
    return panel ? dynamic_cast<const I*>(panel->Last) : nullptr;
  }
};

// manager and entry point to the same object: manager owns it, and entry reaches what EntryManager
// adds, such as Available and SetUpWith.
class EntryPointsTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    MakeEntryManager();
  }
  void MakeEntryManager() {
    // The old manager and its cached panels die here, so panel and initialiser pointers taken from
    // it must not be used after this call.
    manager.reset();
    // No interface and no scene controller: these tests look at which panel opens and with what
    // record, and need only the realm's state.
    entry = new EntryManager(nullptr, nullptr, &realm->State);
    manager.reset(entry);
    // Takes in the enum values from 0 up to Count - 1, so all types start as installed and a test
    // removes the one it wants refused.
    for (int32_t n = 0; n < static_cast<int32_t>(T::Count); ++n) entry->Available.insert(static_cast<T>(n));
  }
  // A modal panel the player need not close (the warning).
  void ShowModal() { ASSERT_TRUE(manager->TryShowPanel(T::WarningPanel)); }

  EntryManager* entry = nullptr;
  // One fixed cell, dereferenced unchecked, so the fixture's grid must contain (3, 4). Repeated
  // calls give the same cell, which lets tests compare addresses.
  GridCell& Cell() { return *realm->Grid.GetCell(3, 4); }
};

// One row pairs a call with the panel type it must open and the initialiser type it must hand
// over. A new entry point that only opens a panel can be covered by adding a row.
TEST_F(EntryPointsTest, EachPlainEntryPointOpensItsPanelWithItsInitialiser) {
  using Init = std::type_index;
  struct Case {
    const char* name;
    std::function<void(EntryManager&)> call;
    T type;
    Init initialiser;
  };
  // Taken once and captured by value in the lambdas. It stays valid through the loop because
  // MakeEntryManager replaces the manager and not the realm.
  GridCell* cell = &Cell();
  const std::vector<Case> cases = {
      {"motd", [](EntryManager& m) { m.TryShowMotdMessage("Hello", {}); }, T::MotdPanel, typeid(MotdPanelInitialiser)},
      {"resolution", [](EntryManager& m) { m.TryShowConfirmResolutionPanel(); }, T::ConfirmResolutionPanel,
       typeid(ConfirmResolutionPanelInitialiser)},
      {"leaderboard", [](EntryManager& m) { m.TryShowOutpostLeaderboardPanel(true, false); },
       T::OutpostLeaderboardPanel, typeid(OutpostLeaderboardPanelInitialiser)},
      {"duel request", [](EntryManager& m) { m.TryShowFriendlyDuelRequest(7, 30); }, T::FriendlyDuelRequestPanel,
       typeid(FriendlyDuelRequestPanelnitialiser)},
      {"duel confirm", [](EntryManager& m) { m.TryShowFriendlyDuelConfirm(7, 30); }, T::FriendlyDuelConfirmPanel,
       typeid(FriendlyDuelConfirmPanelnitialiser)},
      {"crafting menu", [cell](EntryManager& m) { m.TryShowCraftingMenuPanel(cell); }, T::CraftingMenuPanel,
       typeid(CraftingMenuPanelInitialiser)},
      {"crafting item", [cell](EntryManager& m) { m.TryShowCraftingItemMenuPanel(*cell, true, {}, 2, nullptr); },
       T::CraftingItemPanel, typeid(CraftingItemPanelInitialiser)},
      {"crafting result", [cell](EntryManager& m) { m.TryShowCraftingResultPanel(*cell); }, T::CraftingResultPanel,
       typeid(CraftingResultPanelInitialiser)},
      {"equipment result", [cell](EntryManager& m) { m.TryShowEquipmentCraftingResultPanel(*cell); },
       T::EquipmentCraftingResultPanel, typeid(EquipmentCraftingResultPanelInitialiser)},
      {"sell item", [cell](EntryManager& m) { m.TryShowSellCraftingItemPanel(*cell); }, T::SellCraftingItemPanel,
       typeid(SellCraftingItemPanelInitialiser)},
      {"crafting failed", [cell](EntryManager& m) { m.TryShowCraftingFailedPanel(*cell); }, T::CraftingFailedPanel,
       typeid(CraftingFailedPanelInitialiser)},
      {"kings path", [](EntryManager& m) { m.TryShowKingsPathPanel(3); }, T::KingsPathPanel,
       typeid(KingsPathPanelInitialiser)},
      {"court advisors", [](EntryManager& m) { m.TryShowCourtAdvisorsPanel(); }, T::CourtAdvisorsPanel,
       typeid(CourtAdvisorsPanelInitialiser)},
      {"masters assignment", [cell](EntryManager& m) { m.TryShowMastersAssignmentPanel(cell); },
       T::MastersAssignmentPanel, typeid(MastersAssignmentPanelInitialiser)},
      {"quest details", [](EntryManager& m) { m.TryShowQuestDetailsPanel(nullptr); }, T::QuestDetailsPanel,
       typeid(QuestDetailsPanelInitialiser)},
      {"name setup", [](EntryManager& m) { m.TryShowNameSetupPanel(); }, T::NameSetupPanel,
       typeid(NameSetupPanelInitialiser)},
      {"post battle", [](EntryManager& m) { m.TryShowPostBattlePanel(nullptr); }, T::PostBattlePanel,
       typeid(PostBattlePanelInitialiser)},
      {"unit selection", [cell](EntryManager& m) { m.TryShowUnitSelectionPanel(*cell); }, T::UnitSelectionPanel,
       typeid(UnitSelectionPanelInitialiser)},
      {"enemy tower", [cell](EntryManager& m) { m.TryShowEnemyTowerPanel(cell, 2); }, T::EnemyTowerPanel,
       typeid(EnemyTowerPanelInitialiser)},
      {"enemy invader", [cell](EntryManager& m) { m.TryShowEnemyInvaderPanel(cell); }, T::EnemyInvaderPanel,
       typeid(EnemyInvaderPanelInitialiser)},
      {"unit customisation", [](EntryManager& m) { m.TryShowUnitCustomizationPanel(nullptr, true); },
       T::UnitCustomizationPanel, typeid(UnitCustomizationPanelInitialiser)},
      {"upgrade building", [cell](EntryManager& m) { m.TryShowUpgradeBuildingPanel(cell); }, T::UpgradeBuildingPanel,
       typeid(UpgradeBuildingPanelInitialiser)},
      {"missions", [](EntryManager& m) { m.ShowMissionsBattlePanel(true); }, T::MissionsBattlePanel,
       typeid(MissionsBattlePanelInitialiser)},
      {"quest battle", [](EntryManager& m) { m.ShowQuestBattlePanel(false); }, T::QuestBattlePanel,
       typeid(QuestBattlePanelInitialiser)},
      {"duel battle", [](EntryManager& m) { m.TryShowDuelBattlePanel(true); }, T::DuelBattlePanel,
       typeid(DuelBattlePanelInitialiser)},
      {"battle type", [](EntryManager& m) { m.TryShowBattleTypePanel(); }, T::BattleTypePanel,
       typeid(BattleTypePanelInitialiser)},
      {"daily reward", [cell](EntryManager& m) { m.TryShowDailyRewardPanel(*cell, 4); }, T::DailyRewardPanel,
       typeid(DailyRewardPanelInitialiser)},
      {"masters complete", [](EntryManager& m) { m.TryShowMastersCompletePanel(MasterType::Hunter); },
       T::CelebrationPanel, typeid(CelebrationPanelInitialiser)},
      {"game options", [](EntryManager& m) { m.ShowGameOptionsPanel(); }, T::GameOptionsPanel,
       typeid(GameOptionsPanelInitialiser)},
      {"rate us", [](EntryManager& m) { m.TryShowRateUsPanel(true); }, T::RateUsPanel, typeid(RateUsPanelInitialiser)},
  };
  for (const Case& c : cases) {
    // Each row starts with no panel open, so one left by the row before cannot block or queue this
    // one.
    MakeEntryManager();
    c.call(*entry);
    RecordingPanel* panel = entry->Cached(c.type);
    ASSERT_NE(panel, nullptr) << c.name;
    EXPECT_EQ(manager->ActivePanelType(), c.type) << c.name;
    // typeid on a dereferenced null pointer throws, so this has to stop the test before the
    // comparison below.
    ASSERT_NE(panel->Last, nullptr) << c.name;
    // typeid names the record's exact dynamic type, so a class derived from the expected
    // initialiser would fail here, where a dynamic_cast would accept it.
    EXPECT_EQ(std::type_index(typeid(*panel->Last)), c.initialiser) << c.name;
  }
  // And the arguments arrive: one of each shape.
  MakeEntryManager();
  entry->TryShowEnemyTowerPanel(cell, 2);
  const auto* tower = entry->SetUpWith<EnemyTowerPanelInitialiser>(T::EnemyTowerPanel);
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->m_towerCell, cell);
  EXPECT_EQ(tower->m_towerIndex, 2);
  // The manager is not renewed here: the celebration is requested straight after the enemy tower
  // panel and must still be set up.
  entry->TryShowMastersCompletePanel(MasterType::Hunter);
  const auto* master = entry->SetUpWith<CelebrationPanelInitialiser>(T::CelebrationPanel);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->m_celebrationType, CelebrationType::MasterComplete);
  EXPECT_EQ(master->m_masterType, MasterType::Hunter);
}

TEST_F(EntryPointsTest, AnEntryPointWhosePanelIsNotInstalledIsRefused) {
  entry->Available.erase(T::KingsPathPanel);
  EXPECT_FALSE(entry->TryShowKingsPathPanel(1));
  // The refusal leaves no trace: no panel becomes active and none is put in the cache.
  EXPECT_EQ(manager->ActivePanelType(), T::None);
  EXPECT_EQ(manager->FindCachedPanel(T::KingsPathPanel), nullptr);
}

TEST_F(EntryPointsTest, DailyRewardAndGiftCelebrationsChooseTheirKind) {
  struct Reward {
    const char* name;
    CelebrationType kind;
  };
  // Four names have a kind of their own. Any other falls back to gold, shown here by "Wood" and by
  // the empty name.
  for (const Reward& r : {Reward{"Gold", CelebrationType::RewardDailyGold},
                          Reward{"Honour", CelebrationType::RewardDailyHonour},
                          Reward{"SkilledWorker", CelebrationType::RewardDailySkilledWorker},
                          Reward{"Silver", CelebrationType::RewardDailySilver},
                          Reward{"Wood", CelebrationType::RewardDailyGold}, Reward{"", CelebrationType::RewardDailyGold}})
    EXPECT_EQ(GamePanelManager::DailyRewardCelebration(r.name), r.kind) << r.name;

  // The same choice, now through the whole path from the entry point to the record that the panel
  // receives.
  ASSERT_TRUE(manager->TryShowCelebrationDailyRewardPanel("Silver", 250, Cell()));
  const auto* daily = entry->SetUpWith<CelebrationPanelInitialiser>(T::CelebrationPanel);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->m_celebrationType, CelebrationType::RewardDailySilver);
  // m_goldAmount carries the amount whatever the currency: here it is 250 silver.
  EXPECT_EQ(daily->m_goldAmount, 250);
  EXPECT_EQ(daily->m_cellPickup, &Cell());
  // Not over another modal panel.
  MakeEntryManager();
  ShowModal();
  EXPECT_FALSE(manager->TryShowCelebrationDailyRewardPanel("Gold", 1, Cell()));
  // The warning must still be the active panel, so the refused request has not closed or replaced
  // it.
  EXPECT_EQ(manager->ActivePanelType(), T::WarningPanel);

  struct Giver {
    std::optional<std::string> name;
    CelebrationType kind;
  };
  // A missing name and an empty one both mean a voucher gift. Five fixed names have their own
  // kinds, and any other name, "PVP" included, is taken as a player's.
  for (const Giver& g : {Giver{std::nullopt, CelebrationType::VoucherGift}, Giver{"", CelebrationType::VoucherGift},
                         Giver{"RegistrationGift", CelebrationType::RegistrationGift},
                         Giver{"CrossPlatformGift", CelebrationType::CrossPlatformGift},
                         Giver{"RealmResetCompensationGift", CelebrationType::RealmResetCompensationGift},
                         Giver{"ZEVAGift", CelebrationType::ZEVAGift},
                         Giver{"OutpostResults", CelebrationType::OutpostResults},
                         Giver{"PVP", CelebrationType::PlayerGift}, Giver{"Aldric", CelebrationType::PlayerGift}}) {
    ::Gift gift;
    gift.GifterName = g.name;
    EXPECT_EQ(GamePanelManager::GiftCelebration(gift), g.kind) << g.name.value_or("<none>");
  }
}

TEST_F(EntryPointsTest, AGiftCelebrationPassesOverTheShopsVoucherTabOnly) {
  ::Gift gift;
  // The record keeps the address of this gift, as the m_gift check below shows, so the gift has to
  // outlive the panel's use of it.
  gift.GifterName = "Aldric";
  // Over another modal panel: refused.
  ShowModal();
  EXPECT_FALSE(manager->TryShowGiftCelebrationPanel(gift));
  EXPECT_EQ(manager->ActivePanelType(), T::WarningPanel);

  // Over the finances group on its shop tab: refused; on its voucher tab: shown.
  for (FinancesPanelGroupTabType tab : {FinancesPanelGroupTabType::Shop, FinancesPanelGroupTabType::Voucher}) {
    MakeEntryManager();
    ASSERT_TRUE(manager->TryShowFinancesPanelGroupPanel(tab));
    // Both tabs count as an open modal panel, so the different answers below come from the tab and
    // not from the group being non-modal.
    ASSERT_TRUE(manager->HasActiveModalPanel());
    EXPECT_EQ(manager->CurrentFinancePanelGroupTab(), tab);
    const bool voucher = tab == FinancesPanelGroupTabType::Voucher;
    // On Shop the call returns false and the finances group stays active; on Voucher it returns
    // true and the celebration takes its place.
    EXPECT_EQ(manager->TryShowGiftCelebrationPanel(gift), voucher);
    EXPECT_EQ(manager->ActivePanelType(), voucher ? T::CelebrationPanel : T::FinancesPanelGroupPanel);
    if (voucher) {
      const auto* shown = entry->SetUpWith<CelebrationPanelInitialiser>(T::CelebrationPanel);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->m_celebrationType, CelebrationType::PlayerGift);
      EXPECT_EQ(shown->m_gift, &gift);
    }
  }
  // With no panel up it simply shows.
  MakeEntryManager();
  EXPECT_TRUE(manager->TryShowGiftCelebrationPanel(gift));
}

TEST_F(EntryPointsTest, MatchmakingOutcomes) {
  // A negative value means that no duel is timed. The variable is static, so it is set here and
  // not taken as some earlier test left it.
  ClientComponent::DuelDisplayTimeout = -1.0f;
  // Neither found nor failed: nothing at all.
  manager->OnMatchmakingEnded(false, false, "", nullptr, nullptr);
  EXPECT_EQ(manager->ActivePanelType(), T::None);
  EXPECT_LT(ClientComponent::DuelDisplayTimeout, 0.0f);

  // Failed: the duel panel opens and hears the outcome; no duel is timed.
  manager->OnMatchmakingEnded(false, true, "", nullptr, nullptr);
  // Has to be an ASSERT, since the next line dereferences the cached duel panel.
  ASSERT_EQ(manager->ActivePanelType(), T::DuelBattlePanel);
  // Exactly one entry: the panel was opened and told once. The space at the end comes from the
  // empty opponent name.
  EXPECT_EQ(entry->Cached<DuelPanel>(T::DuelBattlePanel)->Outcomes, std::vector<std::string>{"not found "});
  EXPECT_LT(ClientComponent::DuelDisplayTimeout, 0.0f);
  const auto* duel = entry->SetUpWith<DuelBattlePanelInitialiser>(T::DuelBattlePanel);
  ASSERT_NE(duel, nullptr);
  // The matchmaking route opens the panel without the return to the battle grounds.
  EXPECT_FALSE(duel->m_returnToBattleGrounds);

  // Found: the five-second duel timer starts and the panel shows the opponent.
  MakeEntryManager();
  manager->OnMatchmakingEnded(true, false, "Bertha", nullptr, nullptr);
  EXPECT_FLOAT_EQ(ClientComponent::DuelDisplayTimeout, 5.0f);
  EXPECT_EQ(entry->Cached<DuelPanel>(T::DuelBattlePanel)->Outcomes, std::vector<std::string>{"found Bertha"});
  // Puts the static timer back, so that the started five seconds do not reach other tests.
  ClientComponent::DuelDisplayTimeout = -1.0f;
}

TEST_F(EntryPointsTest, TheSetupsGroupOpensOnATabOnceAndSwitchesTabs) {
  VorudizovEdade::AvatarSettings* avatar = manager->RealmModel()->AvatarSettings();
  ASSERT_NE(avatar, nullptr);
  // Set to true because InitialSelection starts as false: the crest check below can then pass only
  // if the setting was really read and handed on.
  avatar->SetInitialCrestSelection(true);

  ASSERT_TRUE(manager->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Power, &Cell()));
  auto* group = entry->Cached<SetupsGroup>(T::SetupsPanelGroupPanel);
  ASSERT_NE(group, nullptr);
  // The order matters: the group chooses its tab first and fills the page second, and the cell
  // goes to the page.
  EXPECT_EQ(group->Calls, (std::vector<std::string>{"Setup Power", "Power page at cell"}));
  EXPECT_EQ(manager->CurrentSetupsPanelGroupTab(), ::SetupsPanelGroupTabType::Power);
  EXPECT_EQ(manager->ArmySetupPanelSwordsmenItemName(), "Swordsmen_Item");

  // The tab it shows: refused, nothing changes.
  group->Calls.clear();
  EXPECT_FALSE(manager->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Power, &Cell()));
  // The refusal comes before the group is touched, so it sees neither a Setup nor a page call.
  EXPECT_TRUE(group->Calls.empty());
  EXPECT_EQ(manager->ActivePanelType(), T::SetupsPanelGroupPanel);

  // Another tab: closed and opened again on it, with the crest's first-choice flag.
  EXPECT_TRUE(manager->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Crest, nullptr));
  // group is still the pointer taken at the first opening: switching tabs reuses the cached panel,
  // so its log goes on from the cleared state.
  EXPECT_EQ(group->Calls, (std::vector<std::string>{"Setup Crest", "Crest page"}));
  EXPECT_TRUE(group->InitialSelection);
  EXPECT_EQ(manager->CurrentSetupsPanelGroupTab(), ::SetupsPanelGroupTabType::Crest);

  // The masters page is the group's masters tab, set up as it opens.
  group->Calls.clear();
  manager->ShowMastersSetupPanel();
  EXPECT_EQ(group->Calls, (std::vector<std::string>{"Setup Masters", "Masters page"}));
  // The crest tab had left this true, so false shows that the flag belongs to the crest and is
  // passed anew with each Setup.
  EXPECT_FALSE(group->InitialSelection);

  // Refused while a panel the player must close is up.
  MakeEntryManager();
  // group pointed into the manager that has just been replaced and must not be used from here on.
  // The type is marked before the panel opens because CreatePanel hands MustClose to the panel it
  // builds.
  entry->MustClose.insert(T::DecadeEndPanel);
  ASSERT_TRUE(entry->TryShowDecadeEndPanel());
  EXPECT_FALSE(manager->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Army, nullptr));
  // With the request refused, the new manager has no setups group to ask and reports None.
  EXPECT_EQ(manager->CurrentSetupsPanelGroupTab(), ::SetupsPanelGroupTabType::None);
}

TEST_F(EntryPointsTest, TheQuestAdvisorModeCelebratesTheQuestWithItsRewards) {
  const std::vector<QuestReward> rewards{{QuestRewardType::Gold, 100}, {QuestRewardType::Honor, 5}};
  EXPECT_TRUE(manager->TryShowTutorialAdvisor(AdvisorPanelMode::Quest, "Quest_FirstFarm", false, false, rewards));
  // The mode reads Quest although the panel that opened is the celebration and not an advisor.
  EXPECT_EQ(manager->CurrentAdvisorPanelMode(), AdvisorPanelMode::Quest);
  const auto* shown = entry->SetUpWith<CelebrationPanelInitialiser>(T::CelebrationPanel);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->m_celebrationType, CelebrationType::QuestReward);
  // The text argument of the advisor request arrives as the quest's name label, and the rewards
  // are compared by value.
  EXPECT_EQ(shown->m_textOrQuestNameLabel, "Quest_FirstFarm");
  EXPECT_EQ(shown->m_questRewards, rewards);

  // Without an installed celebration panel the request is refused.
  MakeEntryManager();
  entry->Available.erase(T::CelebrationPanel);
  // The quest mode has no other panel to fall back on, so the answer is false.
  EXPECT_FALSE(manager->TryShowTutorialAdvisor(AdvisorPanelMode::Quest, "Quest_FirstFarm", false, false, rewards));
}

TEST_F(EntryPointsTest, TheGameMenuOffersRegisteringToAGuestInANormalRealmOutsideTheTutorial) {
  struct Case {
    bool registered;
    ::RealmModeType mode;
    bool canRegister;
  };
  // IsRegistered returns a reference to a shared flag, which the cases overwrite, so its value is
  // kept and put back at the end.
  const bool wasRegistered = ClientRealm::IsRegistered();
  // The first case is the one that may register. The other two each change one thing, the
  // registration or the realm's mode, and either is enough to withdraw the offer.
  for (const Case& c : {Case{false, ::RealmModeType::Normal, true}, Case{true, ::RealmModeType::Normal, false},
                        Case{false, ::RealmModeType::Outpost, false}}) {
    ClientRealm::IsRegistered() = c.registered;
    // The realm has to be rebuilt before the manager, because MakeEntryManager hands the manager
    // the address of the realm's state.
    Make(c.mode);
    MakeEntryManager();
    manager->ShowGameMenuPanel();
    const auto* menu = entry->SetUpWith<GameMenuPanelInitialiser>(T::GameMenuPanel);
    ASSERT_NE(menu, nullptr);
    // The record is filled in when the menu is shown, so both the flag and the mode must be in
    // place before ShowGameMenuPanel.
    EXPECT_EQ(menu->m_canRegister, c.canRegister) << c.registered << static_cast<int>(c.mode);
  }
  ClientRealm::IsRegistered() = wasRegistered;
}

}  // namespace
}  // namespace panels_test
