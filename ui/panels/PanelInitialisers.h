#pragma once
// The initialisers of the panels that the manager's entry points open for
// the realm's status, army, economy and account panels. Each carries what
// its entry point was given and sets its panel up through the panel's
// SetupFrom, where the panel reads the record of its own type. A type
// without a panel class is refused by the manager, so these records are
// all that an entry point needs before its panel exists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "quests/shared/Gift.h"
#include "quests/shared/QuestReward.h"
#include "tuning/CraftingItemType.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/ShopTransactionResult.h"
#include "tuning/GatedContentType.h"
#include "tuning/MasterType.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/GamePanelInitialiser.h"

class CompletedBattleInfo;
class MilitaryConfigUnit;
class RaiderInvaderEvent;

namespace VorudizovEdade {
class ActiveQuestObjectivesSet;
class GridCell;
}

// clang-format off
#define CELEBRATION_TYPE_VALUES(V, A) \
  A(Gated, 0) A(RewardDailyGold, 1) A(RewardDailyHonour, 2) A(RewardDailySkilledWorker, 3) \
  A(RewardDailySilver, 4) A(QuestReward, 5) A(PVP, 6) A(MasterComplete, 7) A(GoldPurchased, 8) \
  A(RegistrationGift, 9) A(CrossPlatformGift, 10) A(PlayerGift, 11) A(VoucherGift, 12) \
  A(RealmResetCompensationGift, 13) A(ZEVAGift, 14) A(OutpostResults, 15)
// clang-format on
ENGINE_ENUM(CelebrationType, int32_t, CELEBRATION_TYPE_VALUES)

#define FINANCES_PANEL_GROUP_TAB_TYPE_VALUES(V, A) A(None, -1) A(Shop, 0) A(Exchange, 1) A(Voucher, 2) A(Count, 3)
ENGINE_ENUM(FinancesPanelGroupTabType, int32_t, FINANCES_PANEL_GROUP_TAB_TYPE_VALUES)

#define RECORDS_PANEL_GROUP_TAB_TYPE_VALUES(V, A) A(None, -1) A(Heroes, 0) A(Friends, 1) A(Count, 2)
ENGINE_ENUM(RecordsPanelGroupTabType, int32_t, RECORDS_PANEL_GROUP_TAB_TYPE_VALUES)

namespace ZarizadirEzoder {

using VorudizovEdade::GridCell;

// A panel set up from one of the records below; false cancels the show.
class IInitialisedPanel {
 public:
  virtual ~IInitialisedPanel() = default;
  virtual bool SetupFrom(const GamePanelInitialiser& initialiser) = 0;
};

// Hands itself to the panel; a panel that takes no setup shows as it is.
struct PanelSetupInitialiser : GamePanelInitialiser {
  bool Initialise(GamePanel& panel) override {
    if (auto* target = dynamic_cast<IInitialisedPanel*>(&panel)) return target->SetupFrom(*this);
    return DoShow;
  }
};


// ---- the celebration --------------------------------------------------------------------------------

class CelebrationPanelInitialiser : public PanelSetupInitialiser {
 public:
  // The gift is the realm state's (or the caller's), which outlives the panel.
  CelebrationPanelInitialiser(CelebrationType type, const ::Gift& gift) : m_celebrationType(type), m_gift(&gift) {}
  CelebrationPanelInitialiser(CelebrationType type, const ShopTransactionResult& result)
      : m_celebrationType(type), m_goldAmount(result.Amount), m_purchaseType(result.ItemIndex) {}
  CelebrationPanelInitialiser(CelebrationType type, int32_t goldAmount, GridCell* pickupCell)
      : m_celebrationType(type), m_goldAmount(goldAmount), m_cellPickup(pickupCell) {}
  explicit CelebrationPanelInitialiser(GatedContentType unlockedContent)
      : m_celebrationType(CelebrationType::Gated), m_unlockedContent(unlockedContent) {}
  CelebrationPanelInitialiser(std::string questNameLabel, std::vector<QuestReward> questRewards)
      : m_celebrationType(CelebrationType::QuestReward),
        m_textOrQuestNameLabel(std::move(questNameLabel)),
        m_questRewards(std::move(questRewards)) {}
  explicit CelebrationPanelInitialiser(MasterType masterType)
      : m_celebrationType(CelebrationType::MasterComplete), m_masterType(masterType) {}

  CelebrationType m_celebrationType = CelebrationType::Gated;
  GatedContentType m_unlockedContent = GatedContentType::Count;
  const ::Gift* m_gift = nullptr;
  int32_t m_goldAmount = 0;
  int32_t m_purchaseType = 0;
  GridCell* m_cellPickup = nullptr;
  std::string m_textOrQuestNameLabel;
  std::vector<QuestReward> m_questRewards;
  MasterType m_masterType = MasterType::None;
};

// ---- initialisers that carry their entry point's arguments ---------------------------------------

struct NoArgumentsInitialiser : PanelSetupInitialiser {};

struct BattleTypePanelInitialiser : NoArgumentsInitialiser {};
struct ConfirmResolutionPanelInitialiser : NoArgumentsInitialiser {};
struct CourtAdvisorsPanelInitialiser : NoArgumentsInitialiser {};
struct GameOptionsPanelInitialiser : NoArgumentsInitialiser {};
struct NameSetupPanelInitialiser : NoArgumentsInitialiser {};
struct RecordsPanelGroupInitialiser : NoArgumentsInitialiser {};

// A cell the panel is about.
struct CellPanelInitialiser : PanelSetupInitialiser {
  explicit CellPanelInitialiser(GridCell* cell) : m_cell(cell) {}
  GridCell* m_cell;
};

struct CraftingMenuPanelInitialiser : CellPanelInitialiser { using CellPanelInitialiser::CellPanelInitialiser; };
struct CraftingResultPanelInitialiser : CellPanelInitialiser { using CellPanelInitialiser::CellPanelInitialiser; };
struct EquipmentCraftingResultPanelInitialiser : CellPanelInitialiser {
  using CellPanelInitialiser::CellPanelInitialiser;
};
struct SellCraftingItemPanelInitialiser : CellPanelInitialiser { using CellPanelInitialiser::CellPanelInitialiser; };
struct CraftingFailedPanelInitialiser : CellPanelInitialiser { using CellPanelInitialiser::CellPanelInitialiser; };
struct MastersAssignmentPanelInitialiser : CellPanelInitialiser { using CellPanelInitialiser::CellPanelInitialiser; };
struct UnitSelectionPanelInitialiser : CellPanelInitialiser { using CellPanelInitialiser::CellPanelInitialiser; };
struct UpgradeBuildingPanelInitialiser : CellPanelInitialiser { using CellPanelInitialiser::CellPanelInitialiser; };
struct EnemyInvaderPanelInitialiser : PanelSetupInitialiser {
  explicit EnemyInvaderPanelInitialiser(GridCell* invaderCell) : m_invaderCell(invaderCell) {}
  GridCell* m_invaderCell;
};
// The structure is the cell's market or church display.
struct MarketExchangePanelInitialiser : CellPanelInitialiser { using CellPanelInitialiser::CellPanelInitialiser; };
struct ChurchPledgePanelInitialiser : CellPanelInitialiser { using CellPanelInitialiser::CellPanelInitialiser; };

struct CraftingItemPanelInitialiser : PanelSetupInitialiser {
  CraftingItemPanelInitialiser(GridCell* cell, bool craftStart, CraftingItemType itemType, int32_t itemIndex,
                               const MilitaryConfigUnit* unit, GridCell* unitCell)
      : m_cell(cell),
        m_craftStart(craftStart),
        m_itemType(itemType),
        m_itemIndex(itemIndex),
        m_unit(unit),
        m_unitCell(unitCell) {}
  GridCell* m_cell;
  bool m_craftStart;
  CraftingItemType m_itemType;
  int32_t m_itemIndex;
  const MilitaryConfigUnit* m_unit;
  GridCell* m_unitCell;
};

// "Return to the battle grounds" when the panel closes.
struct BattlePanelInitialiser : PanelSetupInitialiser {
  explicit BattlePanelInitialiser(bool returnToBattleGrounds) : m_returnToBattleGrounds(returnToBattleGrounds) {}
  bool m_returnToBattleGrounds;
};
struct MissionsBattlePanelInitialiser : BattlePanelInitialiser { using BattlePanelInitialiser::BattlePanelInitialiser; };
struct QuestBattlePanelInitialiser : BattlePanelInitialiser { using BattlePanelInitialiser::BattlePanelInitialiser; };
struct DuelBattlePanelInitialiser : BattlePanelInitialiser { using BattlePanelInitialiser::BattlePanelInitialiser; };
// The outposts panel opened from the battle type menu returns to it.
struct VikingOutpostsPanelInitialiser : PanelSetupInitialiser {
  explicit VikingOutpostsPanelInitialiser(bool returnToBattlesPanel) : m_returnToBattlesPanel(returnToBattlesPanel) {}
  bool m_returnToBattlesPanel;
};

struct FriendlyDuelPanelInitialiser : PanelSetupInitialiser {
  FriendlyDuelPanelInitialiser(int32_t friendId, int32_t timeoutSeconds)
      : m_friendID(friendId), m_timeoutSeconds(timeoutSeconds) {}
  int32_t m_friendID;
  int32_t m_timeoutSeconds;
};
struct FriendlyDuelRequestPanelnitialiser : FriendlyDuelPanelInitialiser {
  using FriendlyDuelPanelInitialiser::FriendlyDuelPanelInitialiser;
};
struct FriendlyDuelConfirmPanelnitialiser : FriendlyDuelPanelInitialiser {
  using FriendlyDuelPanelInitialiser::FriendlyDuelPanelInitialiser;
};

struct MotdPanelInitialiser : PanelSetupInitialiser {
  MotdPanelInitialiser(std::string text, IRealmPanelManager::ButtonHandler onAccept)
      : m_text(std::move(text)), m_onAccept(std::move(onAccept)) {}
  std::string m_text;
  IRealmPanelManager::ButtonHandler m_onAccept;
};

struct OutpostLeaderboardPanelInitialiser : PanelSetupInitialiser {
  OutpostLeaderboardPanelInitialiser(bool previousOutpost, bool fromOutpostsPanel)
      : m_previousOutpost(previousOutpost), m_fromOutpostsPanel(fromOutpostsPanel) {}
  bool m_previousOutpost;
  bool m_fromOutpostsPanel;
};

struct KingsPathPanelInitialiser : PanelSetupInitialiser {
  explicit KingsPathPanelInitialiser(int32_t stage) : m_stage(stage) {}
  int32_t m_stage;
};

// The quest is shared with the realm's list, so a request that waits for
// its turn still holds it after a realm update has replaced the list.
struct QuestDetailsPanelInitialiser : PanelSetupInitialiser {
  explicit QuestDetailsPanelInitialiser(std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet> set)
      : m_set(std::move(set)) {}
  std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet> m_set;
};

struct PostBattlePanelInitialiser : PanelSetupInitialiser {
  explicit PostBattlePanelInitialiser(const ::CompletedBattleInfo* battle) : m_battle(battle) {}
  const ::CompletedBattleInfo* m_battle;
};

// The login reward of the day waiting on the cell.
struct DailyRewardPanelInitialiser : PanelSetupInitialiser {
  DailyRewardPanelInitialiser(GridCell* cell, int32_t day) : m_cell(cell), m_day(day) {}
  GridCell* m_cell;
  int32_t m_day;
};

struct EnemyTowerPanelInitialiser : PanelSetupInitialiser {
  EnemyTowerPanelInitialiser(GridCell* towerCell, int32_t towerIndex)
      : m_towerCell(towerCell), m_towerIndex(towerIndex) {}
  GridCell* m_towerCell;
  int32_t m_towerIndex;
};

struct UnitCustomizationPanelInitialiser : PanelSetupInitialiser {
  UnitCustomizationPanelInitialiser(const MilitaryConfigUnit* unit, bool returnToArmySetup)
      : m_unit(unit), m_returnToArmySetup(returnToArmySetup) {}
  const MilitaryConfigUnit* m_unit;
  bool m_returnToArmySetup;
};

struct GameMenuPanelInitialiser : PanelSetupInitialiser {
  explicit GameMenuPanelInitialiser(bool canRegister) : m_canRegister(canRegister) {}
  bool m_canRegister;
};

struct RateUsPanelInitialiser : PanelSetupInitialiser {
  explicit RateUsPanelInitialiser(bool fromGameOptions) : m_fromGameOptions(fromGameOptions) {}
  bool m_fromGameOptions;
};

struct RaidersInvadersPanelInitialiser : PanelSetupInitialiser {
  // The event belongs to the realm state, which outlives its panels.
  explicit RaidersInvadersPanelInitialiser(const ::RaiderInvaderEvent* event) : m_event(event) {}
  const ::RaiderInvaderEvent* m_event;
};

// ---- what the manager asks of the panel groups and the duel panel ---------------------------------
// The group panels implement these; a group that is not made counts as not
// showing a page.

// The masters panel as the setups group's masters tab sets it up.
class IMastersSetupPanel {
 public:
  virtual ~IMastersSetupPanel() = default;
  virtual void Setup() = 0;
};

class ISetupsPanelGroup {
 public:
  virtual ~ISetupsPanelGroup() = default;
  // Prepares the group for the tab; answers the panel type of its page.
  virtual GamePanelType Setup(::SetupsPanelGroupTabType tab, bool initialSelection) = 0;
  virtual void SetupArmySetupPanel() = 0;
  virtual void SetupPowerSetupPanel(GridCell* cell) = 0;
  virtual void SetupPortraitSetupPanel() = 0;
  virtual void SetupCrestSetupPanel() = 0;
  virtual void SetupMastersSetupPanel() = 0;
  virtual void ShowTabs(bool show) = 0;
  virtual bool HasVisiblePanel() const = 0;
  virtual ::SetupsPanelGroupTabType CurrentTab() const = 0;
  virtual std::string ArmySetupPanelSwordsmenItemName() const = 0;
};

class IRecordsPanelGroup {
 public:
  virtual ~IRecordsPanelGroup() = default;
  virtual void ShowTabs(bool show) = 0;
  virtual bool HasVisiblePanel() const = 0;
  virtual RecordsPanelGroupTabType CurrentTab() const = 0;
};

class IFinancesPanelGroup {
 public:
  virtual ~IFinancesPanelGroup() = default;
  virtual void Setup(FinancesPanelGroupTabType tab, bool flag) = 0;
  virtual bool HasVisiblePanel() const = 0;
  virtual FinancesPanelGroupTabType CurrentTab() const = 0;
};

class IDuelBattlePanel {
 public:
  virtual ~IDuelBattlePanel() = default;
  virtual void OnMatchmakingEnded(bool found, const std::string& opponentName, const PortraitConfig* portrait,
                                  const MilitaryConfig* army) = 0;
};

}  // namespace ZarizadirEzoder
