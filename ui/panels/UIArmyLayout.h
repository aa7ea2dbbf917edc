#pragma once
// What the panels that draw a 3 x 3 army share: card numbers to grid
// coordinates, a unit's rank as stars, the widgets of one editable army slot
// of the army setup, and the display-only cards of the battle-launch panels:
// nine stands drawn from a mission's unit grids (or from an army
// configuration), the reinforcement markers of the three lanes, and the
// difficulty colours and texts shown beside an enemy army.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/DifficultyType.h"
#include "tuning/UnitType.h"

namespace engine {
class Transform;
class Collider;
}  // namespace engine
namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui

class MilitaryConfig;

namespace ZarizadirEzoder {

class ClientRealmState;
class MilitaryUnitDragDropSurface;
class MilitaryUnitDragDropItem;

class UIArmyLayout {
 public:
  // Card i of a 3 x 3 army shows line 2 - i / 3 and lane 2 - i % 3; any
  // other number reads as (0, 0).
  static void GetCoordinateFromIndex(int32_t i, int32_t& x, int32_t& y);

  // One to three star symbols for ranks 0, 1 and 2 or more; empty for a
  // negative rank and for artillery, which has no ranks.
  static std::string GetRankString(::UnitType unitType, int32_t rankIndex, const std::string& starSymbol);

  // The widgets of one editable slot of the army setup panel, or of the
  // image that follows the pointer while a unit is dragged. Missing nodes
  // leave their field empty.
  struct UnitSlot {
    float FlashingTimer = 0;
    engine::ui::Sprite* ArtilleryIcon = nullptr;
    float RemovalTimer = 0;
    engine::ui::Sprite* Background = nullptr;
    engine::ui::Sprite* UnitIcon = nullptr;
    engine::ui::Sprite* Highlight = nullptr;
    engine::ui::Button* Button = nullptr;
    engine::Collider* Collider = nullptr;
    engine::ui::Sprite* Frame = nullptr;
    engine::ui::Sprite* WarningIcon = nullptr;
    engine::ui::Sprite* PadLockIcon = nullptr;
    engine::ui::Button* RemoveButton = nullptr;
    engine::ui::Label* RankLabel = nullptr;
    MilitaryUnitDragDropSurface* DropSurface = nullptr;
    MilitaryUnitDragDropItem* DropItem = nullptr;
    engine::Transform* Card = nullptr;

    UnitSlot() = default;
    // A card: its children "background", "frame", "icon", "highlight",
    // "warning", "padLock", "remove" and "rank", each followed by the
    // card's index; the remove button scaled by the given factor.
    UnitSlot(engine::Transform* card, int32_t index, float removeButtonScale);
    // The drag image: "DragItem", "DragWarning", "DragHighlight",
    // "DragIcon" and the label "Rank" under the parent.
    explicit UnitSlot(engine::Transform* parent);

    void SetRankText(::UnitType unitType, int32_t rank);
    // Hides the portrait, highlight, warning and rank.
    void CleanCard();
  };

  // One display card: its portrait, its highlight and its button.
  struct UnitStand {
    engine::ui::Sprite* UnitIcon = nullptr;
    engine::ui::Sprite* Highlight = nullptr;
    engine::ui::Button* Button = nullptr;
  };
  using Stands = std::array<UnitStand, 9>;
  using ReinforcementsIconCallback = std::function<void()>;

  // The card of each stand index X * 3 + Y is the node named prefix + index
  // (children "icon" and "highlight"); missing nodes leave the stand empty.
  static Stands BindStands(engine::Transform* panelRoot, const std::string& prefix);

  // Whether lane `row` of the reinforcement line (line 3) holds a unit.
  static bool RowHasReinforcements(const BattleSystemSetup::MissionSetup& mission, int32_t row);
  // Every marker "Reinforcements0..2" under the panel calls the panel's
  // callback when clicked (each panel hooks its own markers, so no
  // program-wide callback is kept).
  static void SetReinforcementIconCallbacks(engine::Transform* panelRoot, ReinforcementsIconCallback callback);

  // Draws the mission's army: stand X * 3 + Y shows [X, Y]. With
  // autoSelect the first filled stand becomes the selection. The label,
  // when given, names the selected unit and its tier's stars and is shown
  // only while a filled stand is selected.
  static void UpdateEnemyArmyStands(const ClientRealmState* state, engine::Transform* panelRoot, Stands& stands,
                                    const BattleSystemSetup::MissionSetup& mission, engine::ui::Label* selectionLabel,
                                    int32_t& selectedIndex, bool autoSelect);
  // The assigned units of an army configuration, nothing selected.
  static void UpdateArmyStands(const ClientRealmState* state, engine::Transform* panelRoot, Stands& stands,
                               const ::MilitaryConfig& army);
  static void UpdateEnemyUnit(Stands& stands, int32_t index, UnitType unitType, bool highlight);

  // The realm interface settings' colour of Easy..Insane; white otherwise
  // (and for an entry the settings lack).
  static engine::Color GetColorForDifficulty(DifficultyType difficulty);
  // The difficulty's label text; empty outside Easy..Insane.
  static std::string GetLabelForDifficulty(DifficultyType difficulty);
  // The experience text of the difficulty, with " <x2>" or " <x3>" for
  // those multipliers.
  static std::string GetExpRewardForDifficulty(DifficultyType difficulty, int32_t xpMultiplier);

  // The mission's name and description texts: the id named by the
  // mission's text name, and by "F" + that name; the bare name when it
  // names no text.
  static std::string MissionTitle(const BattleSystemSetup::MissionSetup& mission);
  static std::string MissionDescription(const BattleSystemSetup::MissionSetup& mission);
  // The mission's difficulty for the player's army; Count when the battle
  // settings lack the tables that decide it.
  static DifficultyType MissionDifficulty(const ClientRealmState* state, const BattleSystemSetup::MissionSetup& mission);
  // The reward text of a won mission of that difficulty (empty when the
  // settings cannot price it), and its experience text with the realm's
  // multiplier for the battle type.
  static std::string RewardText(const ClientRealmState* state, DifficultyType difficulty,
                                const BattleSystemSetup::MissionSetup& mission);
  static std::string ExperienceText(const ClientRealmState* state, DifficultyType difficulty, int32_t battleType);
  // A text named by outside data; empty when the name names none.
  static std::string TextNamed(const std::string& name);
};

}  // namespace ZarizadirEzoder
