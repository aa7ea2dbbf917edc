#pragma once
// What every panel type is: modal or not, the group it belongs to, whether
// it is one of the overlay panels, and whether it covers enough of the
// screen to hide the small status panels. Fixed in the client; nothing
// configures it.
#include <span>

#include "ui/framework/GamePanelType.h"

namespace ZarizadirEzoder {

class GamePanelInfo {
 public:
  // False for the thirteen non-modal types; true for every other value,
  // None and values outside the enumeration included.
  static bool IsModal(GamePanelType type);
  // The structure, grazer and construction options panels.
  static bool IsCellOptionsPanel(GamePanelType type);
  // False for None and for values outside the enumeration.
  static bool IsBigPanel(GamePanelType type);

  // The types placed under the overlay folder.
  static std::span<const GamePanelType> OverlayPanelTypes();
  // The members of the four panel groups; each group's own panel is given
  // with its set.
  static std::span<const GamePanelType> SetupsGroupPanelTypes();
  static std::span<const GamePanelType> RecordsGroupPanelTypes();
  static std::span<const GamePanelType> FinancesGroupPanelTypes();
  static std::span<const GamePanelType> SeasonsGroupPanelTypes();
  static constexpr GamePanelType SetupsGroupPanel = GamePanelType::SetupsPanelGroupPanel;
  static constexpr GamePanelType RecordsGroupPanel = GamePanelType::RecordsPanelGroupPanel;
  static constexpr GamePanelType FinancesGroupPanel = GamePanelType::FinancesPanelGroupPanel;
  static constexpr GamePanelType SeasonsGroupPanel = GamePanelType::SeasonsPanelGroupPanel;

  static bool IsOverlayPanelType(GamePanelType type);
  // The group panel whose node holds the type's node; None for a type in no group.
  static GamePanelType GroupPanelOf(GamePanelType type);
  // A value of 0 to 85: a type that names a panel node.
  static bool IsPanelValue(GamePanelType type);
};

}  // namespace ZarizadirEzoder
