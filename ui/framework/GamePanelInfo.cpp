/*
 * Answers fixed questions about panel types by looking them up in constant lists. The yes-or-no
 * queries scan a list through one shared helper, the span getters expose the same lists to
 * callers, and the group lookup tries the four group lists in turn. Nothing here changes at run
 * time, so calls can come in any order. The lists are independent of each other, and a type may
 * stand in several: HeroesPanel is both a big panel and a member of the records group.
 */
#include "ui/framework/GamePanelInfo.h"

#include <algorithm>
#include <array>

namespace ZarizadirEzoder {

namespace {

using T = GamePanelType;

// Lists the exceptions: a type added to the enumeration counts as modal until it is entered here.
constexpr std::array kNonModal{T::StructureOptionsPanel,
                               T::GrazerOptionsPanel,
                               T::RealmMenuPanel,
                               T::UserInfoPanel,
                               T::AdvisorSmallPanel,
                               T::AdvisorVerySmallPanel,
                               T::TopPanel,
                               T::SplashScreenPanel,
                               T::CellInfoPanel,
                               T::ConstructionOptionsPanel,
                               T::ConstructionPopupPanel,
                               T::QuestsInfoPanel,
                               T::OutpostUserInfoPanel};

// All three also stand in the non-modal list; a type added here alone would be reported as modal.
constexpr std::array kCellOptions{T::StructureOptionsPanel, T::GrazerOptionsPanel,
                                  T::ConstructionOptionsPanel};

// Membership is per type and is not passed on from group to member: SetupsPanelGroupPanel is
// listed, but ArmySetupPanel is not, so IsBigPanel gives false for the latter.
constexpr std::array kBig{T::SetupsPanelGroupPanel,
                          T::RecordsPanelGroupPanel,
                          T::FinancesPanelGroupPanel,
                          T::HeroesPanel,
                          T::UnitCustomizationPanel,
                          T::EnemyTowerPanel,
                          T::EnemyInvaderPanel,
                          T::PostBattlePanel,
                          T::ChurchPledgePanel,
                          T::BattleTypePanel,
                          T::GameOptionsPanel,
                          T::GameCreditsPanel,
                          T::MissionsBattlePanel,
                          T::QuestBattlePanel,
                          T::DuelBattlePanel,
                          T::CelebrationPanel,
                          T::AcceptConditionsPanel,
                          T::NewRegistrationPanel,
                          T::MastersAssignmentPanel,
                          T::CraftingMenuPanel,
                          T::CraftingItemPanel,
                          T::CraftingResultPanel,
                          T::EquipmentCraftingResultPanel,
                          T::SellCraftingItemPanel,
                          T::CraftingFailedPanel,
                          T::UpgradeBuildingPanel,
                          T::DailyRewardPanel,
                          T::OutpostDiscoveredPanel,
                          T::VikingOutpostsPanel,
                          T::JoinOutpostPanel,
                          T::OutpostCargoPanel,
                          T::OutpostLeaderboardPanel,
                          T::OutpostCompletePanel};

// Backs both the span of overlay types and the single-type test, so the two cannot disagree.
constexpr std::array kOverlay{T::FriendlyDuelRequestPanel,
                              T::FriendlyDuelConfirmPanel,
                              T::NewRegistrationPanel,
                              T::GameOptionsPanel,
                              T::DisconnectPanel,
                              T::TermsOfServicePanel,
                              T::GameMenuPanel,
                              T::AcceptConditionsPanel};

// The four group lists share no type; GroupPanelOf relies on this to have one answer per type. The
// order here is the order callers see through the span, and it differs from the numeric one:
// PowerSetupPanel (7) comes after CrestSetupPanel (9).
constexpr std::array kSetups{T::ArmySetupPanel, T::PortraitSetupPanel, T::CrestSetupPanel, T::PowerSetupPanel,
                             T::MastersSetupPanel};
constexpr std::array kRecords{T::HeroesPanel, T::FriendsSetupPanel};
constexpr std::array kFinances{T::ShopPanel, T::ShopVoucherPanel, T::GoldExchangePanel};
constexpr std::array kSeasons{T::SeasonInfoPanel, T::SetSeasonPanel};

// The array length is deduced, so lists of different sizes share this linear search and an entry
// can be added without updating a count.
template <size_t N>
bool Contains(const std::array<GamePanelType, N>& set, GamePanelType type) {
  return std::find(set.begin(), set.end(), type) != set.end();
}

}  // namespace

bool GamePanelInfo::IsModal(GamePanelType type) {
  return !Contains(kNonModal, type);
}

bool GamePanelInfo::IsCellOptionsPanel(GamePanelType type) {
  return Contains(kCellOptions, type);
}

bool GamePanelInfo::IsBigPanel(GamePanelType type) {
  return Contains(kBig, type);
}

// The span refers to the constant array itself, which lives as long as the program, so callers may
// keep it.
std::span<const GamePanelType> GamePanelInfo::OverlayPanelTypes() {
  return kOverlay;
}
std::span<const GamePanelType> GamePanelInfo::SetupsGroupPanelTypes() {
  return kSetups;
}
std::span<const GamePanelType> GamePanelInfo::RecordsGroupPanelTypes() {
  return kRecords;
}
std::span<const GamePanelType> GamePanelInfo::FinancesGroupPanelTypes() {
  return kFinances;
}
std::span<const GamePanelType> GamePanelInfo::SeasonsGroupPanelTypes() {
  return kSeasons;
}

bool GamePanelInfo::IsOverlayPanelType(GamePanelType type) {
  return Contains(kOverlay, type);
}

// ShopVoucherPanel misses the first two lists, is found in the third and gives
// FinancesPanelGroupPanel. The group panels are in none of the lists, so passing one gives None,
// not the panel itself.
GamePanelType GamePanelInfo::GroupPanelOf(GamePanelType type) {
  if (Contains(kSetups, type)) return SetupsGroupPanel;
  if (Contains(kRecords, type)) return RecordsGroupPanel;
  if (Contains(kFinances, type)) return FinancesGroupPanel;
  if (Contains(kSeasons, type)) return SeasonsGroupPanel;
  return GamePanelType::None;
}

// None and Count are both 86, so 85 passes while 86 fails; the lower bound rejects negative values
// such as -1, which the upper bound alone would let through.
bool GamePanelInfo::IsPanelValue(GamePanelType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 0 && v < static_cast<int32_t>(GamePanelType::None);
}

}  // namespace ZarizadirEzoder
