// The stands, markers and difficulty texts of UIArmyLayout.
#include "ui/panels/UIArmyLayout.h"

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "shell/UIButtonClick.h"
#include "text/LocalizedStringIDNames.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/GamePanel.h"
#include "realm/model/MasterRecords.h"
#include "tuning/BattleType.h"

namespace ZarizadirEzoder {

namespace {

// Gives null when the root or the node is missing, so optional widgets can be bound without
// further tests. Inactive nodes count as well: the reinforcement markers are switched off when not
// needed and must be found again.
template <class C>
C* ComponentAt(engine::Transform* root, std::string_view name) {
  engine::Transform* node = root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
  return node ? node->scene_object()->get_component<C>() : nullptr;
}

void SetActive(engine::Component* component, bool active) {
  if (component && component->scene_object()->self_active() != active) component->scene_object()->set_active(active);
}

// None and Count both stand for an empty place.
bool IsUnit(UnitType type) { return type != UnitType::None && type != UnitType::Count; }

}  // namespace

UIArmyLayout::Stands UIArmyLayout::BindStands(engine::Transform* panelRoot, const std::string& prefix) {
  Stands stands;
  for (int32_t i = 0; i < 9; ++i) {
    engine::Transform* card = panelRoot ? TransformHelpers::FindIncludingInactive(panelRoot, prefix + std::to_string(i))
                                        : nullptr;
    // A missing card keeps its position in the array with three null pointers, so the stands after
    // it do not shift. UpdateEnemyUnit tests each pointer before use.
    if (!card) continue;
    stands[i].Button = card->scene_object()->get_component<engine::ui::Button>();
    stands[i].UnitIcon = ComponentAt<engine::ui::Sprite>(card, "icon");
    stands[i].Highlight = ComponentAt<engine::ui::Sprite>(card, "highlight");
  }
  return stands;
}

bool UIArmyLayout::RowHasReinforcements(const BattleSystemSetup::MissionSetup& mission, int32_t row) {
  if (!mission.UnitTypes || !mission.UnitTypes->InRange(3, row)) return false;
  return (*mission.UnitTypes)(3, row) != UnitType::None;
}

void UIArmyLayout::SetReinforcementIconCallbacks(engine::Transform* panelRoot,
                                                       ReinforcementsIconCallback callback) {
  for (int32_t n = 0; n < 3; ++n) {
    auto* click = ComponentAt<UIButtonClick>(panelRoot, "Reinforcements" + std::to_string(n));
    if (!click) continue;
    // Each marker holds its own copy of the callback, which outlives this call. Whatever the
    // callback refers to must therefore last as long as the markers can be clicked.
    click->OnClicked = [callback](engine::SceneObject&) {
      if (callback) callback();
    };
  }
}

// Draws one stand. An empty type hides the portrait and the highlight and disables the button, so
// an empty stand can be neither marked nor clicked; an index outside the array is ignored.
void UIArmyLayout::UpdateEnemyUnit(Stands& stands, int32_t index, UnitType unitType, bool highlight) {
  if (index < 0 || index >= static_cast<int32_t>(stands.size())) return;
  UnitStand& stand = stands[index];
  const bool unit = IsUnit(unitType);
  SetActive(stand.UnitIcon, unit);
  SetActive(stand.Highlight, unit && highlight);
  if (stand.Button) stand.Button->set_is_enabled(unit);
  if (unit && stand.UnitIcon)
    if (auto sprite = UnitTypeInfo::GetPortraitSpriteName(unitType, false)) stand.UnitIcon->set_sprite_name(*sprite);
}

// Redraws the nine stands, then the label, then the lane markers. selectedIndex works both ways:
// with autoSelect it is overwritten by the first filled stand, otherwise the caller's value
// decides which stand is highlighted. If no stand is filled it keeps its value.
void UIArmyLayout::UpdateEnemyArmyStands(const ClientRealmState* state, engine::Transform* panelRoot,
                                               Stands& stands, const BattleSystemSetup::MissionSetup& mission,
                                               engine::ui::Label* selectionLabel, int32_t& selectedIndex,
                                               bool autoSelect) {
  bool selectedNow = false;
  bool found = false;
  UnitType foundType = UnitType::None;
  int32_t foundTier = 0;
  for (int32_t x = 0; x < 3; ++x)
    for (int32_t y = 0; y < 3; ++y) {
      // Here (1, 2) is stand 1 * 3 + 2 = 5. This is not the numbering of GetCoordinateFromIndex,
      // where card 5 is (1, 0), so the two must not be mixed.
      const int32_t index = x * 3 + y;
      const UnitType type =
          mission.UnitTypes && mission.UnitTypes->InRange(x, y) ? (*mission.UnitTypes)(x, y) : UnitType::None;
      // Empty places are drawn too, which clears the portrait of a mission shown earlier. Leaving
      // the loop step here also keeps them from being selected.
      if (!IsUnit(type)) {
        UpdateEnemyUnit(stands, index, UnitType::None, false);
        continue;
      }
      // A missing tier reads as 0, which still earns one star.
      const int32_t tier = mission.UnitTiers && mission.UnitTiers->InRange(x, y) ? (*mission.UnitTiers)(x, y) : 0;
      // The choice is made before the comparison below, so the chosen stand is highlighted in the
      // same pass.
      if (autoSelect && !selectedNow) {
        selectedIndex = index;
        selectedNow = true;
      }
      const bool highlighted = index == selectedIndex;
      UpdateEnemyUnit(stands, index, type, highlighted);
      if (highlighted) {
        found = true;
        foundType = type;
        foundTier = tier;
      }
    }
  if (selectionLabel) {
    // A selection that points at an empty stand, or at none, leaves found false and hides the
    // label.
    SetActive(selectionLabel, found);
    if (found) {
      const std::string name = state ? state->GetUnitNameString(foundType) : std::string();
      // The tier index is used as the rank: tier 1 gives the symbol twice, and artillery gets
      // none.
      selectionLabel->set_text(name + " " + UIArmyLayout::GetRankString(foundType, foundTier, "<RANK0>"));
    }
  }
  // The markers are not part of Stands, so they are looked up by name on every redraw; without a
  // root they are skipped.
  for (int32_t n = 0; n < 3; ++n)
    if (auto* marker = panelRoot ? TransformHelpers::FindIncludingInactive(panelRoot, "Reinforcements" + std::to_string(n))
                                 : nullptr) {
      const bool needed = RowHasReinforcements(mission, n);
      if (marker->scene_object()->self_active() != needed) marker->scene_object()->set_active(needed);
    }
}

// Copies the army into a temporary mission so that one drawing routine serves both kinds of
// source. The new mission must already own both unit grids, as they are written to directly.
void UIArmyLayout::UpdateArmyStands(const ClientRealmState* state, engine::Transform* panelRoot, Stands& stands,
                                          const ::MilitaryConfig& army) {
  BattleSystemSetup::MissionSetup mission;
  mission.ResourceReward = ResourceType::Count;
  mission.Battlefield = static_cast<BattlefieldType>(4);
  // The cast only serves to call GetAssignedUnits; nothing is changed through it here.
  auto& config = const_cast<::MilitaryConfig&>(army);
  for (const auto& assigned : config.GetAssignedUnits()) {
    if (!assigned) continue;
    const MilitaryConfigUnit* unit = army.GetUnit(assigned->ID);
    if (!unit || !mission.UnitTypes->InRange(assigned->SlotX, assigned->SlotY)) continue;
    (*mission.UnitTypes)(assigned->SlotX, assigned->SlotY) = unit->Type();
    (*mission.UnitTiers)(assigned->SlotX, assigned->SlotY) = unit->TierIndex();
  }
  // No stand has index -1, so nothing is highlighted. It is a variable because the parameter is a
  // reference that can be written to.
  int32_t none = -1;
  UpdateEnemyArmyStands(state, panelRoot, stands, mission, nullptr, none, false);
}

engine::Color UIArmyLayout::GetColorForDifficulty(DifficultyType difficulty) {
  const int32_t i = static_cast<int32_t>(difficulty);
  if (i < 0 || i > static_cast<int32_t>(DifficultyType::Insane)) return engine::Color::white();
  const auto& settings = ClientRealm::RealmUISettings();
  if (!settings || static_cast<size_t>(i) >= settings->BattleDifficultyColor.size()) return engine::Color::white();
  // The enum's number is the position in the colour list, so the order of the two has to match.
  return settings->BattleDifficultyColor[static_cast<size_t>(i)];
}

std::string UIArmyLayout::GetLabelForDifficulty(DifficultyType difficulty) {
  using L = LocalizedStringID;
  switch (difficulty) {
    case DifficultyType::Easy: return Localize(L::Missions_Difficulty_Easy);
    case DifficultyType::Normal: return Localize(L::Missions_Difficulty_Normal);
    case DifficultyType::Challenging: return Localize(L::Missions_Difficulty_Challenging);
    case DifficultyType::Brutal: return Localize(L::Missions_Difficulty_Brutal);
    case DifficultyType::Insane: return Localize(L::Missions_Difficulty_Insane);
    default: return "";
  }
}

std::string UIArmyLayout::GetExpRewardForDifficulty(DifficultyType difficulty, int32_t xpMultiplier) {
  using L = LocalizedStringID;
  L id = L::None;
  switch (difficulty) {
    case DifficultyType::Easy: id = L::Missions_EXP_None; break;
    case DifficultyType::Normal: id = L::Missions_EXP_Low; break;
    case DifficultyType::Challenging: id = L::Missions_EXP_Medium; break;
    // Brutal and Insane share one text.
    case DifficultyType::Brutal:
    case DifficultyType::Insane: id = L::Missions_EXP_High; break;
    default: break;
  }
  std::string text = id == L::None ? std::string() : Localize(id);
  // The suffix does not depend on the text: an unlisted difficulty with multiplier 2 yields "
  // <x2>" alone. Multipliers other than 2 and 3 add nothing.
  if (xpMultiplier == 3) text += " <x3>";
  else if (xpMultiplier == 2) text += " <x2>";
  return text;
}

DifficultyType UIArmyLayout::MissionDifficulty(const ClientRealmState* state,
                                                     const BattleSystemSetup::MissionSetup& mission) {
  const BattleSystemSetup* settings = state ? state->BattleSystemSettings() : nullptr;
  // Count means no difficulty here. It can be passed on as it is: the label and the reward text
  // come out empty and the colour white.
  if (!settings || !settings->RewardTable) return DifficultyType::Count;
  try {
    return settings->GetMissionDifficulty(state->ArmyRank(), mission.ArmyRank);
  } catch (const std::out_of_range&) {
    // An army rank beyond the server's table: no difficulty to show.
    return DifficultyType::Count;
  }
}

std::string UIArmyLayout::RewardText(const ClientRealmState* state, DifficultyType difficulty,
                                           const BattleSystemSetup::MissionSetup& mission) {
  const BattleSystemSetup* settings = state ? state->BattleSystemSettings() : nullptr;
  if (!settings || !settings->RewardTable || difficulty == DifficultyType::Count) return "";
  try {
    // The lookup can fail in two ways, by a null reward or by an out_of_range exception, and both
    // end as an empty text. A mission without a name is looked up with an empty one.
    const auto reward = state->GetBattleReward(difficulty, false, mission.Name.value_or(""), false, *settings);
    return reward ? GamePanel::GetBatleRewardString(*reward) : std::string();
  } catch (const std::out_of_range&) {
    return "";
  }
}

std::string UIArmyLayout::ExperienceText(const ClientRealmState* state, DifficultyType difficulty,
                                               int32_t battleType) {
  // Without a realm state the multiplier is 1, which adds no suffix to the experience text.
  const int32_t multiplier =
      state ? state->GetBattleXPMultiplier(static_cast<BattleType>(battleType), static_cast<int32_t>(difficulty), false)
            : 1;
  return GetExpRewardForDifficulty(difficulty, multiplier);
}

std::string UIArmyLayout::TextNamed(const std::string& name) {
  const std::optional<LocalizedStringID> id = LocalizedStringIDFromName(name);
  // An unknown name gives an empty text here, whereas MissionTitle and MissionDescription fall
  // back to the name itself.
  return id ? Localize(*id) : std::string();
}

std::string UIArmyLayout::MissionTitle(const BattleSystemSetup::MissionSetup& mission) {
  const std::string name = mission.NameStringID.value_or("");
  const std::optional<LocalizedStringID> id = LocalizedStringIDFromName(name);
  // Showing the name keeps a mission recognisable when its text is not known.
  return id ? Localize(*id) : name;
}

std::string UIArmyLayout::MissionDescription(const BattleSystemSetup::MissionSetup& mission) {
  // The prefix is part of both the lookup and the fallback: a text name "Raid" is looked up as
  // "FRaid", and "FRaid" is returned if no such text exists. A mission without a text name is
  // looked up as "F".
  const std::string name = std::string("F").append(mission.NameStringID.value_or(""));
  const std::optional<LocalizedStringID> id = LocalizedStringIDFromName(name);
  return id ? Localize(*id) : name;
}

}  // namespace ZarizadirEzoder
