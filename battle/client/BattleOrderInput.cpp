/*
 * Casts each touch into the battlefield, decides from the running interaction whether it selects a
 * troop or completes an order, and keeps the ground icons in step. A finger going down may boost a
 * charge and then swallows its own release; a finger going up finishes the interaction and resets
 * it to None. UpdateCurrentInteraction rebuilds the highlights, and the taunt, range and power
 * finishers accept only a unit that is still highlighted. UpdateSelectionDisplay moves the icons,
 * feeds the panels and lastly ages the target effect. Troop, power and army pointers held here are
 * borrowed, never freed.
 */
#include "battle/client/BattleOrderInput.h"

#include <algorithm>
#include <memory>

#include "battle/client/ClientBattle.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/setup/VectorHelpers.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/BattleSimulation.h"
#include "engine/core/time.h"
#include "engine/render/projector.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

using VozazaradAderaz::ArmyModel;
using VozazaradAderaz::UnitModel;

namespace {

// Takes null and gives null when no projector hangs below the icon, so callers test only the
// result.
engine::Projector* ProjectorOf(engine::SceneObject* icon) {
  return icon ? icon->find_component_below<engine::Projector>(true) : nullptr;
}

// An unset template leaves its handle empty, and toggling such an icon does nothing.
void SetActive(const engine::Handle<engine::SceneObject>& icon, bool active) {
  if (engine::SceneObject* o = icon.get()) o->set_active(active);
}

bool IsActive(const engine::Handle<engine::SceneObject>& icon) {
  const engine::SceneObject* o = icon.get();
  return o && o->self_active();
}

// Null in, null out. Callers use a null result to skip the steps that need a UnitModel, such as
// issuing a unit order.
IUnitView* AsUnit(ITroopView* troop) {
  return troop ? troop->AsUnit() : nullptr;
}

}  // namespace

// All icons are made once, hidden, and then only moved and toggled. The three that SetIconColour
// recolours (selection and both range markers) get their own material; the others can share the
// template's.
BattleOrderInput::BattleOrderInput(ClientBattle& clientBattle, IBattlefield& view)
    : m_clientBattle(&clientBattle), m_view(&view) {
  const ClientBattleSetup& settings = view.Settings();
  m_selectedTroopIcon = CreateIcon(settings.SelectedUnitIconMoldex, true);
  m_selectedTroopRangeEnemyIcon = CreateIcon(settings.SelectedUnitRangeEnemyIconMoldex, false);
  m_targetedPositionInvalidIcon = CreateIcon(settings.TargetedPositionInvalidMoldex, false);
  m_rangeMarkerIcon = CreateIcon(settings.RangeMarkerIconMoldex, true);
  m_rangeMarkerCrossbowIcon = CreateIcon(settings.RangeMarkerCrossbowIconMoldex, true);
  for (auto& icon : m_highlightSwapPositionIcons) icon = CreateIcon(settings.HighlightedUnitIconMoldex, false);
}

// The icons are parented to a scene group and not to this object, so each one has to be destroyed
// here. Empty handles are skipped.
BattleOrderInput::~BattleOrderInput() {
  auto drop = [](engine::Handle<engine::SceneObject>& icon) {
    if (engine::SceneObject* o = icon.get()) engine::destroy(o);
    icon = nullptr;
  };
  drop(m_selectedTroopIcon);
  drop(m_selectedTroopRangeEnemyIcon);
  drop(m_targetedPositionInvalidIcon);
  drop(m_rangeMarkerIcon);
  drop(m_rangeMarkerCrossbowIcon);
  for (auto& icon : m_highlightSwapPositionIcons) drop(icon);
  drop(m_animEffectIcon);
}

// Returns null for an unset template or a failed instantiation; callers must cope with a missing
// icon.
engine::SceneObject* BattleOrderInput::CreateIcon(const engine::AssetRef<engine::Prefab>& moldex,
                                                  bool ownMaterial) const {
  if (!moldex) return nullptr;
  // The static group, when set, takes precedence over the view's own.
  engine::Transform* parent = ClientBattle::UI3DGroup ? &ClientBattle::UI3DGroup->transform() : m_view->UI3DGroup();
  engine::SceneObject* icon = engine::instantiate(*moldex, parent);
  if (!icon) return nullptr;
  // Hidden until a caller has placed it, so it never shows at the parent's origin.
  icon->set_active(false);
  // Without a copy, setting the colour or range time would change every projector that shares the
  // template's material.
  if (ownMaterial)
    if (engine::Projector* projector = ProjectorOf(icon); projector && projector->material)
      projector->material = std::make_shared<engine::Material>(*projector->material);
  return icon;
}

// The offset is added after the conversion, so it applies in global space and is not turned with
// the battlefield.
engine::Vector3 BattleOrderInput::IconPosition(engine::Vector3 local) const {
  return m_view->GlobalPosition(local) + ClientBattle::ProjectorOffset;
}

// Writes into the projector's material in place, so pass only icons created with ownMaterial set.
void BattleOrderInput::SetIconColour(engine::SceneObject* icon, engine::Color colour, float rangeTime) const {
  engine::Projector* projector = ProjectorOf(icon);
  if (!projector || !projector->material) return;
  projector->material->set_float("_RangeTime", rangeTime);
  projector->material->set_color("_Color", colour);
}

// Client 1 commands the right army and every other id the left. The result is a reference, so both
// armies must exist in the view before this or EnemyArmy is called.
IArmyView& BattleOrderInput::LocalArmy() const {
  return m_clientBattle->LocalClientID == 1 ? *m_view->RightArmy() : *m_view->LeftArmy();
}

IArmyView& BattleOrderInput::EnemyArmy() const {
  return m_clientBattle->LocalClientID == 1 ? *m_view->LeftArmy() : *m_view->RightArmy();
}

// ---- touches --------------------------------------------------------------------------

bool BattleOrderInput::ScreenRay(engine::Vector2 screen, engine::Ray& ray) const {
  std::optional<engine::Ray> made = VistraHelpers::ScreenPointToRay({screen.x, screen.y, 0});
  if (!made) return false;
  ray = *made;
  return true;
}

// Sorts what lies under the ray into friendly and enemy, either of which may be null. Without a
// ray both are null and the hit is a far-off point, 9999 on each axis.
engine::Vector3 BattleOrderInput::HitTroops(const engine::Ray* ray, ITroopView*& friendly, ITroopView*& enemy) const {
  friendly = enemy = nullptr;
  if (!ray) return {9999, 9999, 9999};
  IUnitView *leftUnit = nullptr, *rightUnit = nullptr;
  const engine::Vector3 hit = m_view->HitUnits(*ray, leftUnit, rightUnit);
  IArtilleryView *leftArtillery = nullptr, *rightArtillery = nullptr;
  m_view->HitArtilleries(*ray, leftArtillery, rightArtillery);
  // An artillery piece under the tap comes before a unit.
  ITroopView* left = leftUnit;
  if (leftArtillery) left = leftArtillery;
  ITroopView* right = rightUnit;
  if (rightArtillery) right = rightArtillery;
  // The view reports left and right; which of them is friendly depends on the client.
  const bool localLeft = &LocalArmy() == m_view->LeftArmy();
  friendly = localLeft ? left : right;
  enemy = localLeft ? right : left;
  return hit;
}

void BattleOrderInput::OnFingerDown(engine::Vector2 pointer) {
  if (m_panels->ContextualAdvisorVisible()) return;
  // Forgets the last clicked power or artillery, so the info panels go back to following the
  // selection.
  ClearLastButtonPanelButtonClicked();
  OnFingerDownCharge(pointer.x, pointer.y);
}

// Boosts only a unit of the local army that is charging and can still be boosted. Any other touch
// falls through without effect and is left to OnFingerUp.
void BattleOrderInput::OnFingerDownCharge(float x, float y) {
  engine::Ray ray;
  if (!ScreenRay({x, y}, ray)) return;
  IUnitView *leftUnit = nullptr, *rightUnit = nullptr;
  m_view->HitUnits(ray, leftUnit, rightUnit);
  IUnitView* unit = &LocalArmy() == m_view->LeftArmy() ? leftUnit : rightUnit;
  if (!unit) return;
  // With a limit of 7, only unit 7 passes; AnyTroop lifts the check.
  if (ClickableTroopID != AnyTroop && ClickableTroopID != unit->ID()) return;
  const UnitModel& model = unit->Model();
  if (!model.IsCharging() || !model.CanChargeBoost()) return;
  // The release of this same touch would otherwise select the unit or finish an interaction.
  // OnFingerUp drops it and resets the flag.
  m_ignoreFingerUp = true;
  m_clientBattle->IssueChargeBoostOrder(model.UniqueID);
  if (IBattleSound* sound = m_clientBattle->BattleSound()) sound->OnApplyCharge(*unit);
  TroopClickedEvent(unit);
}

void BattleOrderInput::OnFingerUp(engine::Vector2 position, bool fightEnded) {
  if (m_panels->ContextualAdvisorVisible()) return;
  // The flag is cleared on this path, so one boost swallows one release and the next tap counts
  // again.
  if (ClickableTroopID == NoTroop || fightEnded || m_ignoreFingerUp) {
    m_ignoreFingerUp = false;
    return;
  }
  engine::Ray ray;
  const bool haveRay = ScreenRay(position, ray);
  ITroopView *friendly = nullptr, *enemy = nullptr;
  const engine::Vector3 hit = HitTroops(haveRay ? &ray : nullptr, friendly, enemy);
  // With a single id allowed, a tap that hits no such troop returns before the switch. The
  // interaction then stays open, and a tap on bare ground neither deselects nor picks a slot or an
  // artillery target.
  if (ClickableTroopID != AnyTroop) {
    if (friendly && friendly->ID() != ClickableTroopID) friendly = nullptr;
    if (enemy && enemy->ID() != ClickableTroopID) enemy = nullptr;
    if (!friendly && !enemy) return;
  }

  switch (m_currentInteraction) {
    case InteractionType::SelectingSwapSlot:
      FinishSelectingSwapSlotInteraction(friendly, hit);
      break;
    case InteractionType::SelectingTauntEnemy:
    case InteractionType::SelectingRangeEnemy: {
      IUnitView* source = AsUnit(m_selectedTroop);
      IUnitView* target = AsUnit(enemy);
      // The highlight set by the last UpdateCurrentInteraction stands for the rule check. A tap on
      // an unmarked enemy gives no order, yet the interaction still ends below.
      if (source && target && target->IsHighlighted()) {
        IBattleSound* sound = m_clientBattle->BattleSound();
        if (m_currentInteraction == InteractionType::SelectingTauntEnemy) {
          m_clientBattle->IssueTauntOrder(source->Model(), target->Model());
          if (sound) sound->OnApplyTauntOrder(*source);
        } else {
          m_clientBattle->IssueRangeAttackOrder(source->Model(), &target->Model());
          if (sound) sound->OnApplyRangedAttackOrder(*source);
        }
        ShowTargetedTroopValidIcon(*target);
      }
      break;
    }
    case InteractionType::SelectingPowerTarget:
      FinishSelectingPowerTargetInteraction(m_panels->SelectedButtonPower(), friendly, enemy);
      break;
    case InteractionType::SelectingArtilleryTarget:
      FinishSelectingArtilleryTargetInteraction(hit);
      break;
    // The stop and skill interactions have already issued their order and wait for no target, so a
    // tap here is a plain selection. Bare ground gives null and deselects.
    case InteractionType::None:
    case InteractionType::StopRangeAttack:
    case InteractionType::StartActiveSkill: {
      ITroopView* next = friendly ? friendly : enemy;
      // Where a friendly and an enemy troop overlap, repeated taps alternate: the first picks the
      // friendly one, the second the enemy, the third the friendly one again.
      if (m_selectedTroop && friendly && enemy) {
        if (friendly == m_selectedTroop) next = enemy;
        else if (enemy == m_selectedTroop) next = friendly;
      }
      SelectTroop(next);
      break;
    }
  }
  // A tap that got this far ends the interaction, whether or not an order came of it. The buttons
  // panel is deselected only now because the cases above read its selected power and artillery.
  StartInteraction(InteractionType::None);
  m_panels->DeselectButtonsPanel();
  if (ITroopView* clicked = friendly ? friendly : enemy) TroopClickedEvent(clicked);
}

// ---- selection and interactions ---------------------------------------------------------

void BattleOrderInput::SelectTroop(ITroopView* troop) {
  // The sound is asked for only on a change, and a deselection passes null to it. Selecting the
  // same troop again is silent but still drops the running interaction.
  if (troop != m_selectedTroop)
    if (IBattleSound* sound = m_clientBattle->BattleSound()) sound->OnSelectUnit(troop);
  m_selectedTroop = troop;
  SetActive(m_selectedTroopIcon, troop != nullptr);
  m_currentInteraction = InteractionType::None;
}

// The selecting kinds are only recorded here and have their targets marked by the next
// UpdateCurrentInteraction. The stop and skill kinds issue their order at once, if a unit is
// selected.
void BattleOrderInput::StartInteraction(InteractionType interaction) {
  switch (interaction) {
    case InteractionType::None:
      m_panels->DeselectUnitActionsPanel();
      m_currentInteraction = InteractionType::None;
      return;
    case InteractionType::StopRangeAttack:
      // A null target is how the range order says to stop.
      if (IUnitView* unit = AsUnit(m_selectedTroop)) m_clientBattle->IssueRangeAttackOrder(unit->Model(), nullptr);
      m_panels->DeselectUnitActionsPanel();
      m_currentInteraction = InteractionType::StopRangeAttack;
      return;
    case InteractionType::StartActiveSkill:
      if (IUnitView* unit = AsUnit(m_selectedTroop)) m_clientBattle->IssueStartActiveSkillOrder(unit->ID());
      m_panels->DeselectUnitActionsPanel();
      m_currentInteraction = InteractionType::StartActiveSkill;
      return;
    default:
      m_currentInteraction = interaction;
      return;
  }
}

void BattleOrderInput::EndInteraction() {
  StartInteraction(InteractionType::None);
  m_panels->DeselectButtonsPanel();
}

// Covers both armies, since a power can mark units on either side. Resetting the count makes the
// next swap highlight start again at the first icon.
void BattleOrderInput::ClearAllHighlights() {
  for (auto& icon : m_highlightSwapPositionIcons) SetActive(icon, false);
  m_highlightSwapPositionIconsActiveCount = 0;
  for (IArmyView* army : {m_view->LeftArmy(), m_view->RightArmy()})
    if (army)
      for (auto& unit : army->UnitViews()) unit->SetHighlight(false);
}

void BattleOrderInput::HighlightSelectedUnitSwapPosition(int32_t slotDX, int32_t slotDY) {
  if (!m_selectedTroop || m_highlightSwapPositionIconsActiveCount >= 4) return;
  // The count doubles as the next free index, and the guard above keeps it within the four array
  // places. The position is stored even when the icon is missing.
  const int32_t index = m_highlightSwapPositionIconsActiveCount++;
  const engine::Vector3 local = m_selectedTroop->GetSlotPosition(slotDX, slotDY, m_view->Simulation().GlobalSettings);
  m_highlightSwapPositions[static_cast<std::size_t>(index)] = local;
  if (engine::SceneObject* icon = m_highlightSwapPositionIcons[static_cast<std::size_t>(index)].get()) {
    icon->transform().set_position(IconPosition(local));
    icon->set_active(true);
  }
}

// Starts from nothing each time, so a unit that has died or moved out of reach loses its mark. A
// case that still has something to choose returns; one that breaks out of the switch ends the
// interaction.
void BattleOrderInput::UpdateCurrentInteraction() {
  ClearAllHighlights();
  IUnitView* selected = AsUnit(m_selectedTroop);
  const UnitModel* u = selected ? &selected->Model() : nullptr;
  IArmyView& enemyArmy = EnemyArmy();
  // Marks the enabled, living enemies that pass the given test and tells whether there were any.
  auto markEnemies = [&](auto&& allowed) {
    bool any = false;
    for (auto& unit : enemyArmy.UnitViews()) {
      const UnitModel& model = unit->Model();
      if (!model.IsEnabled() || !model.IsAlive() || !allowed(model)) continue;
      unit->SetHighlight(true);
      any = true;
    }
    return any;
  };

  switch (m_currentInteraction) {
    case InteractionType::SelectingSwapSlot: {
      if (!u) break;
      const int32_t x = u->X(), y = u->Y();
      // The four direct neighbours, no diagonals: a unit at (2, 1) tries (2, 2), (2, 0), (1, 1)
      // and (3, 1).
      static constexpr std::array<std::array<int32_t, 2>, 4> kOffsets{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
      for (const auto& [dx, dy] : kOffsets)
        if (u->CanChangeSlotTo(x + dx, y + dy, false)) HighlightSelectedUnitSwapPosition(dx, dy);
      if (m_highlightSwapPositionIconsActiveCount > 0) return;
      break;
    }
    case InteractionType::SelectingTauntEnemy:
      if (u && markEnemies([&](const UnitModel& e) { return u->CanTaunt(e); })) return;
      break;
    case InteractionType::SelectingRangeEnemy:
      // The present target is left out by comparing addresses. If it is the only enemy in range,
      // nothing is marked and the interaction ends.
      if (u && markEnemies([&](const UnitModel& e) { return &e != u->RangeEnemy() && u->CanRangeTarget(e); }))
        return;
      break;
    case InteractionType::SelectingPowerTarget: {
      const PowerType power = m_panels->SelectedButtonPower();
      const ArmyModel& local = LocalArmy().Model();
      bool any = false;
      // The local army's rules judge the units of both sides, so the power itself decides whether
      // friends, enemies or both are marked.
      for (IArmyView* army : {&LocalArmy(), &enemyArmy})
        for (auto& unit : army->UnitViews()) {
          const UnitModel& model = unit->Model();
          if (!model.IsEnabled() || !model.IsAlive() || !local.CanApplyPower(power, &model)) continue;
          unit->SetHighlight(true);
          any = true;
        }
      // Scout stays open even with no unit marked.
      if (any || power == PowerType::Scout) return;
      break;
    }
    // Artillery aims at a point on the ground, so there is nothing to mark; the point is checked
    // when the tap comes.
    case InteractionType::SelectingArtilleryTarget:
      return;
    case InteractionType::None:
    case InteractionType::StopRangeAttack:
    case InteractionType::StartActiveSkill:
      break;
  }
  // Also reached on every call without a running interaction, so the panels must accept being
  // deselected repeatedly.
  EndInteraction();
}

void BattleOrderInput::FinishSelectingSwapSlotInteraction(ITroopView* friendlyTroop, engine::Vector3 hitPosition) {
  IUnitView* s = AsUnit(m_selectedTroop);
  if (!s) return;
  const auto& global = m_view->Simulation().GlobalSettings;
  const UnitModel& model = s->Model();
  // Starts from the unit's own slot. A tap that meets neither a friendly unit nor a neighbouring
  // slot leaves it there for CanChangeSlotTo to judge.
  int32_t slotX = model.X(), slotY = model.Y();
  engine::Vector3 iconPosition = s->GetSlotPosition(0, 0, global);
  // A tapped unit's slot is taken as it is, neighbour or not. Tapped artillery yields null here
  // and goes on to the ground test.
  if (IUnitView* tapped = AsUnit(friendlyTroop)) {
    slotX = tapped->Model().X();
    slotY = tapped->Model().Y();
    iconPosition = tapped->GetSlotPosition(0, 0, global);
  } else {
    // Height is dropped so that it does not add to the distance from a slot.
    hitPosition.y = 0;
    static constexpr std::array<std::array<int32_t, 2>, 4> kOffsets{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    for (const auto& [dx, dy] : kOffsets) {
      const engine::Vector3 slot = s->GetSlotPosition(dx, dy, global);
      // The tap must land closer than half a unit spacing: with UnitDistanceX at 40, a tap 19 away
      // counts and one exactly 20 away does not.
      if ((slot - hitPosition).magnitude() < static_cast<float>(global.UnitDistanceX) * 0.5f) {
        slotX = model.X() + dx;
        slotY = model.Y() + dy;
        iconPosition = slot;
        break;
      }
    }
  }
  // This path does not look at the highlights, so the rule is asked here before any icon, order or
  // sound.
  if (!model.CanChangeSlotTo(slotX, slotY, false)) return;
  ShowSwappingTroopValidIcon(iconPosition);
  m_clientBattle->IssueChangeSlotOrder(model.UniqueID, slotX, slotY);
  if (IBattleSound* sound = m_clientBattle->BattleSound()) sound->OnApplySlotChange(*s);
}

void BattleOrderInput::FinishSelectingPowerTargetInteraction(PowerType powerType, ITroopView* friendlyTroop,
                                                             ITroopView* enemyTroop) {
  IUnitView* target = nullptr;
  // Asks the rules again besides the highlight, which dates from the last update. If the friendly
  // unit fails, an enemy under the same tap is tried: a power that marks only enemies goes through
  // to the enemy behind a friendly unit.
  if (IUnitView* friendly = AsUnit(friendlyTroop);
      friendly && friendly->IsHighlighted() && friendly->TroopArmy().Model().CanApplyPower(powerType, &friendly->Model())) {
    target = friendly;
  } else if (IUnitView* enemy = AsUnit(enemyTroop)) {
    if (!enemy->IsHighlighted()) return;
    if (LocalArmy().Model().CanApplyPower(powerType, &enemy->Model())) target = enemy;
  }
  if (!target) return;
  // A friendly unit's running skill or power is cut short by the new power.
  if (target == AsUnit(friendlyTroop) && m_panels->ClippedOrderAdviceDue() &&
      (target->Model().HasActiveActiveSkill() || target->Model().ActivePowerType() != PowerType::None))
    m_panels->ShowClippedOrderAdvice(*target);
  m_clientBattle->IssueApplyPowerOrder(powerType, target->ID());
  ShowTargetedTroopValidIcon(*target);
  if (IBattleSound* sound = m_clientBattle->BattleSound()) sound->OnApplyPower(powerType);
}

void BattleOrderInput::FinishSelectingArtilleryTargetInteraction(engine::Vector3 hitPosition) {
  IArtilleryView* artillery = m_panels->SelectedButtonArtillery();
  // The ground plane is x and z, so the simulation's y takes the hit's z.
  const Vector2D target(Fixed32(hitPosition.x), Fixed32(hitPosition.z));
  if (!m_view->Model().IsInside(target)) {
    m_clientBattle->ShowMessage(LocalizedStringID::Battle_Message_ArtilleryTargetOutOfRange, 0);
    return;
  }
  const ArmyModel& local = LocalArmy().Model();
  // The target must lie beyond the local front line, and multiplying by ForwardX lets one
  // comparison serve both sides. With ForwardX at -1 and the front at -10, a target at -30 gives
  // 30 > 10 and fires, while one at 5 gives -5 > 10 and does not.
  if (artillery && local.ForwardX * target.x > local.ForwardX * local.CurrentState.FrontLinePositionX) {
    m_clientBattle->IssueFireArtilleryOrder(artillery->ID(), target);
    if (IBattleSound* sound = m_clientBattle->BattleSound()) sound->OnApplyFireArtillery(artillery->Type());
    return;
  }
  // Reached for a point inside the field but not past the front line, or when the panel has no
  // artillery selected.
  ShowTargetedPositionInvalidIcon(hitPosition);
}

void BattleOrderInput::OnButtonsPanelButtonClicked(const ButtonsPanelClick& button) {
  const bool artillery = button.Power == PowerType::None;
  // Recorded before the early returns below, so the info panels also describe a button that is
  // recharging or disabled.
  m_lastClickedPower = artillery ? nullptr : LocalArmy().Model().GetPower(button.Power);
  m_lastClickedPowerArmy = &LocalArmy();
  m_lastClickedButtonsPanelTroop = button.Artillery;
  // Overwhelm takes no target and leaves the selected troop alone; the other buttons begin a new
  // choice and drop it.
  if (button.Power != PowerType::Overwhelm) ClearSelection();
  m_panels->StopZoomButtonFlashing();
  // Ends the earlier interaction without EndInteraction, which would also deselect the button just
  // clicked.
  StartInteraction(InteractionType::None);
  // A recharging button gives no message; a charged but disabled power gives one.
  if (button.RechargeProgress < 1) return;
  if (!button.Enabled) {
    if (!artillery) m_clientBattle->ShowMessage(LocalizedStringID::Battle_Message_CantApplyOrder, 0);
    return;
  }
  // A click that switched the button off leaves the interaction at None, set above.
  if (!button.Selected) return;
  IBattleSound* sound = m_clientBattle->BattleSound();
  if (button.Power == PowerType::Overwhelm) {
    m_clientBattle->IssueApplyPowerOrder(button.Power);
    m_panels->DeselectButtonsPanel();
    if (sound) sound->OnApplyPower(button.Power);
  } else {
    StartInteraction(artillery ? InteractionType::SelectingArtilleryTarget : InteractionType::SelectingPowerTarget);
  }
  if (!sound) return;
  if (!artillery) sound->OnSelectPower();
  else if (button.Artillery) sound->OnSelectArtillery(button.Artillery->Type());
}

void BattleOrderInput::OnUnitInfoPanelPowerIconClicked(IUnitView& unit) {
  // Both clears must come first, since the second wipes the very fields that are filled below.
  ClearSelection();
  ClearLastButtonPanelButtonClicked();
  m_panels->HideUnitInfoPanel();
  m_lastClickedPower = unit.TroopArmy().Model().GetPower(unit.Model().ActivePowerType());
  m_lastClickedPowerArmy = &unit.TroopArmy();
}

void BattleOrderInput::ClearLastButtonPanelButtonClicked() {
  m_lastClickedPower = nullptr;
  m_lastClickedPowerArmy = nullptr;
  m_lastClickedButtonsPanelTroop = nullptr;
}

// The range markers are not touched here; with no troop selected, the next UpdateSelectionDisplay
// hides them.
void BattleOrderInput::Clear() {
  SelectTroop(nullptr);
  SetActive(m_targetedPositionInvalidIcon, false);
  DestroyAnimEffectIcon();
  ClearAllHighlights();
}

// ---- the selection display ----------------------------------------------------------------

void BattleOrderInput::UpdateSelectionDisplay(float deltaRealtime) {
  const ClientBattleSetup& settings = m_view->Settings();
  if (ITroopView* troop = m_selectedTroop) {
    const bool friendly = IsFriendly(*troop);
    const engine::Color colour = friendly ? settings.IconDefaultColorMy : settings.IconDefaultColorEnemy;
    // Stays 0 for artillery and for units without a ranged attack, so the selection icon then
    // shows no volley delay.
    float rangeTime = 0;
    IUnitView* unit = AsUnit(troop);
    if (unit && unit->Model().HasRangeAttack()) {
      const UnitModel& model = unit->Model();
      rangeTime = static_cast<float>(model.DelayToNextVolley());
      engine::Vector3 direction = m_view->GlobalPosition({friendly ? 1.0f : -1.0f, 0, 0});
      if (m_view->Rotated()) direction = direction * -1.0f;
      const float radius = static_cast<float>(model.RangeRadius());
      const bool localLeft = m_clientBattle->LocalClientID != 1;
      if (model.IsRangeAttackCrossbow()) {
        // A crossbow's marker stands at full range unless an enemy it can fire at is in the same
        // row. With a radius of 50, a lone such enemy at 30 pulls the marker in to 30, and one at
        // 70 leaves it at 50.
        float d = radius;
        for (auto& enemy : EnemyArmy().UnitViews()) {
          const UnitModel& e = enemy->Model();
          if (!e.IsEnabled() || !e.IsAlive() || e.Y() != model.Y() || !model.CanRangeFireAt(e)) continue;
          const float between = static_cast<float>((model.AliveCentrePosition() - e.AliveCentrePosition()).Magnitude());
          d = std::min(between, radius);
        }
        SetActive(m_rangeMarkerIcon, false);
        if (engine::SceneObject* marker = m_rangeMarkerCrossbowIcon.get()) {
          if (d > 0) {
            // 450 is 90 plus a full turn, so friendly and enemy markers face opposite ways, and
            // the right-hand client sees both reversed.
            const float yaw = localLeft ? (friendly ? 90.0f : 270.0f) : (friendly ? 270.0f : 450.0f);
            marker->transform().set_position(IconPosition(troop->LocalCentre()) + direction * d);
            marker->transform().set_euler_angles({90, yaw, 0});
            SetIconColour(marker, colour, rangeTime);
            marker->set_active(true);
          } else {
            marker->set_active(false);
          }
        }
      } else {
        // The previous selection may have been a crossbow unit, so the other marker is switched
        // off each time.
        SetActive(m_rangeMarkerCrossbowIcon, false);
        if (engine::SceneObject* marker = m_rangeMarkerIcon.get()) {
          const float yaw = localLeft ? (friendly ? 45.0f : 225.0f) : (friendly ? 225.0f : 405.0f);
          marker->transform().set_position(IconPosition(troop->LocalCentre()) + direction * (radius - 13));
          marker->transform().set_euler_angles({90, yaw, 0});
          SetIconColour(marker, colour, rangeTime);
          // The marker is withheld while WildShot is running, though it is still moved and
          // coloured.
          const bool wildShotRunning =
              model.ActiveSkillType == SkillType::WildShot && model.HasActiveActiveSkill();
          marker->set_active(!wildShotRunning);
        }
      }
    } else {
      SetActive(m_rangeMarkerIcon, false);
      SetActive(m_rangeMarkerCrossbowIcon, false);
    }
    if (engine::SceneObject* icon = m_selectedTroopIcon.get()) {
      SetIconColour(icon, colour, rangeTime);
      icon->transform().set_position(IconPosition(troop->LocalCentre()));
    }
    // A friendly unit that can be boosted gives up its selection, as a touch on it now means the
    // boost. This comes last in the block because the steps above still use the troop.
    if (!troop->IsAlive() || (friendly && unit && unit->Model().IsCharging() && unit->Model().CanChargeBoost()))
      ClearSelection();
  } else {
    SetActive(m_rangeMarkerIcon, false);
    SetActive(m_rangeMarkerCrossbowIcon, false);
  }

  // Read afresh, since the selection may just have been cleared.
  IUnitView* selectedUnit = AsUnit(m_selectedTroop);
  const UnitModel* rangeEnemy = selectedUnit ? selectedUnit->Model().RangeEnemy() : nullptr;
  // The target may have no view, in which case its icon is hidden.
  IUnitView* rangeEnemyView = rangeEnemy ? m_view->GetUnit(rangeEnemy->UniqueID) : nullptr;
  SetActive(m_selectedTroopRangeEnemyIcon, rangeEnemyView != nullptr);
  if (rangeEnemyView)
    if (engine::SceneObject* icon = m_selectedTroopRangeEnemyIcon.get())
      icon->transform().set_position(IconPosition(rangeEnemyView->LocalCentre()));

  // Only a friendly troop gets the actions panel; a selected enemy passes null.
  m_panels->UpdateUnitActionsPanel(m_selectedTroop && IsFriendly(*m_selectedTroop) ? m_selectedTroop : nullptr);
  // A clicked power takes precedence and empties the unit panel, then comes the selected troop,
  // then the artillery piece whose button was last clicked.
  m_panels->UpdateUnitInfoPanel(m_lastClickedPower ? nullptr
                                : m_selectedTroop  ? m_selectedTroop
                                                   : m_lastClickedButtonsPanelTroop);
  m_panels->UpdatePowerInfoPanel(m_lastClickedPower, m_lastClickedPowerArmy);

  // Must follow the range target icon's update above, because it looks at whether that icon is
  // active.
  SelectSelectedTroopTargets(deltaRealtime);
}

void BattleOrderInput::SelectSelectedTroopTargets(float deltaRealtime) {
  if (m_targetingIconShowTimeLeft > 0 && m_animEffectMoldex) {
    // Runs five times as fast as the frame clock, so the whole pulse takes 0.2 seconds of it.
    m_animSelectIconTime += 5 * static_cast<float>(engine::Time::delta_time());
    const float t = m_animSelectIconTime;
    // Rises to 0.55 and falls back: t = 0.25 gives 0.275, 0.5 gives 0.55, 0.75 gives 0.275, and
    // from 1 on it stays 0.
    const float swell = t < 0.5f ? 2 * t * 0.55f : (1 - std::min(1.0f, 2 * (t - 0.5f))) * 0.55f;
    engine::SceneObject* pulsing = m_animEffectIcon.get();
    // When the range target icon is already showing, it pulses in place of the effect icon, so the
    // two are not drawn together.
    if (m_targetedTroop && IsActive(m_selectedTroopRangeEnemyIcon)) {
      pulsing = m_selectedTroopRangeEnemyIcon.get();
      SetActive(m_animEffectIcon, false);
    }
    // Set from the stored base size and not from the current one, so the swell does not add up
    // over the frames.
    if (engine::Projector* projector = ProjectorOf(pulsing)) projector->ortho_size = m_animSelectIconScale + swell;
    // A targeted troop keeps moving, so the effect follows it; without one the icon stays where it
    // was put.
    if (m_targetedTroop) {
      m_animEffectPosition = m_targetedTroop->LocalCentre();
      if (engine::SceneObject* icon = m_animEffectIcon.get())
        icon->transform().set_position(IconPosition(m_animEffectPosition));
    }
    // The display time counts the caller's real time, while the pulse above uses the engine's
    // frame time.
    m_targetingIconShowTimeLeft -= deltaRealtime;
    return;
  }
  DestroyAnimEffectIcon();
  SetActive(m_targetedPositionInvalidIcon, false);
  // Dropped with the effect, so the troop pointer is not held after its icon has gone.
  m_targetedTroop = nullptr;
}

// ---- target icons -----------------------------------------------------------------------------

void BattleOrderInput::SetAnimEffectIcon(const engine::AssetRef<engine::Prefab>& moldex, engine::Vector3 position,
                                         ITroopView* target) {
  // Only one effect exists at a time. The call also resets the template and the time left, so it
  // has to come before they are set.
  DestroyAnimEffectIcon();
  // Keeps the address of the reference, not a copy, so the template must outlive the effect; the
  // callers here pass members of the view's settings.
  m_animEffectMoldex = &moldex;
  m_animEffectPosition = position;
  m_animSelectIconScale = 0;
  if (engine::SceneObject* icon = CreateIcon(moldex, true)) {
    icon->transform().set_position(IconPosition(position));
    icon->set_active(true);
    if (engine::Projector* projector = ProjectorOf(icon)) m_animSelectIconScale = projector->ortho_size;
    m_animEffectIcon = icon;
  }
  m_targetedTroop = target;
  // Set even if no icon could be made, so the effect's state still runs its full time.
  m_targetingIconShowTimeLeft = TargetEffectTime;
  m_animSelectIconTime = 0;
}

// Passes the unit as well as its position, which makes the effect follow it.
void BattleOrderInput::ShowTargetedTroopValidIcon(IUnitView& unit) {
  SetAnimEffectIcon(m_view->Settings().TargetedUnitValidIconMoldex, unit.LocalCentre(), &unit);
}

void BattleOrderInput::ShowTargetedPositionInvalidIcon(engine::Vector3 position) {
  SetAnimEffectIcon(m_view->Settings().TargetedPositionInvalidMoldex, position, nullptr);
}

// No troop is passed, so the effect stays on the chosen slot while the units change places.
void BattleOrderInput::ShowSwappingTroopValidIcon(engine::Vector3 position) {
  SetAnimEffectIcon(m_view->Settings().HighlightedUnitIconMoldex, position, nullptr);
}

// May be called with no effect showing, as happens in every idle frame. Zeroing the time stops the
// pulse branch of SelectSelectedTroopTargets.
void BattleOrderInput::DestroyAnimEffectIcon() {
  if (engine::SceneObject* icon = m_animEffectIcon.get()) engine::destroy(icon);
  m_animEffectIcon = nullptr;
  m_animEffectMoldex = nullptr;
  m_targetingIconShowTimeLeft = 0;
}

}  // namespace ZarizadirEzoder
