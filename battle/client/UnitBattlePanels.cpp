/*
 * Keeps the battle panels for a troop's orders, a troop's details and a power's details in step
 * with the simulation, and wires up the zoom button. The three info and order panels are handed
 * their subject on each update and hide themselves when it is null. For orders, the update reads
 * the unit model, pushes visibility, enabled state and recharge progress into the buttons, and
 * stores the message that explains each unavailable order. Clicks arrive between updates and use
 * that stored state: they either start an interaction or show the stored message. Recharge
 * overlays and the flash on completion are handled by the button component itself.
 */
#include "battle/client/UnitBattlePanels.h"

#include <algorithm>
#include <string>

#include "battle/client/ClientBattle.h"
#include "battle/setup/BattlefieldViews.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/UnitModel.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "shell/ColourHelpers.h"
#include "shell/LanguageManager.h"
#include "tuning/PowerTypeInfo.h"
#include "tuning/SkillTypeInfo.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(UnitActionBattleButton, "UnitActionBattleButton", BattleButton);

namespace {

using L = LocalizedStringID;
using VozazaradAderaz::UnitActionType;
using VozazaradAderaz::UnitModel;

// The sprite a frightened unit shows in place of its power.
constexpr const char* kFrightenedPowerSprite = "BA_power_warcry";
// A UI root with this minimum height gives a panel scale of exactly 1.
constexpr float kDesignHeight = 1080;
// The used active skill's button fades: growth, brightening and fading per second.
constexpr float kSkillFadeGrowth = 0.2f;
// Starting from 0, the brightening reaches its cap of 1 after a third of a second, before the icon
// has faded out.
constexpr float kSkillFadeBrighten = 3;
// An opaque icon is gone after half a second, by which time the button has grown from 1 to 1.1.
constexpr float kSkillFadeOut = 2;

std::string Text(LocalizedStringID id) {
  return std::string(ClientBattle::LanguageManager().GetLocalizedString(id));
}

engine::SceneObject* ObjectOf(engine::ui::Button* button) { return button ? button->scene_object() : nullptr; }

void SetLabel(engine::ui::Label* label, const std::string& text) {
  if (label) label->set_localised_text(text);
}

void SetSprite(engine::ui::Sprite* sprite, const std::optional<std::string>& name) {
  // A missing name is passed on as an empty one, so the sprite name of the previous troop does not
  // linger.
  if (sprite) sprite->set_sprite_name(name.value_or(""));
}

void SetColour(engine::ui::Sprite* sprite, engine::Color colour) {
  if (sprite) sprite->set_color(colour);
}

engine::Color PowerColour(PowerType power) {
  const ClientBattleSetup* settings = ClientBattle::BattleSettings.get();
  // White stands in for the power's colour while no battle settings are available.
  return settings ? settings->GetPowerColour(power) : engine::Color::white();
}

// "RE_" portraits of the realm become the battle's "BA_" ones.
std::string BattlePortrait(UnitType type) {
  std::string name = UnitTypeInfo::GetSmallPortraitSpriteName(type).value_or("");
  // Replaces the first match only, and a name without the prefix passes through unchanged.
  if (const size_t at = name.find("RE_"); at != std::string::npos) name.replace(at, 3, "BA_");
  return name;
}

// Overwrites the object's own scale instead of multiplying it. The panels call this once, on
// construction, so a later change of the root's height is not followed.
void ScaleForHeight(engine::SceneObject& object) {
  const float s = BattlePanelHeightScale();
  object.transform().set_local_scale({s, s, s});
}

}  // namespace

// A minimum height of 1620 gives 1620 / 1080 = 1.5. Without a UI root the scale is 1.
float BattlePanelHeightScale() {
  engine::SceneObject* root = engine::find("UIRoot");
  const auto* ui = root ? root->get_component<engine::ui::Root>() : nullptr;
  return ui ? static_cast<float>(ui->minimum_height) / kDesignHeight : 1;
}

// ---- the order buttons ----------------------------------------------------------------------

void UnitActionBattleButton::FindOverlay() {
  engine::SceneObject* object = scene_object();
  engine::Transform* overlay = object ? object->transform().find("Recharge") : nullptr;
  // Both handles are assigned even when the child is missing, so a repeated search also clears old
  // values.
  m_rechargeOverlay = engine::Handle<engine::SceneObject>(overlay ? overlay->scene_object() : nullptr);
  m_rechargeOverlaySprite = engine::Handle<engine::ui::Sprite>(
      overlay ? overlay->scene_object()->get_component<engine::ui::Sprite>() : nullptr);
}

void UnitActionBattleButton::on_create() {
  BattleButton::on_create();
  FindOverlay();
  if (engine::SceneObject* overlay = m_rechargeOverlay.get()) VistraHelpers::SetActive(*overlay, false);
}

void UnitActionBattleButton::RechargeProgress(float value) {
  // Searches again if the overlay was not found earlier or has since been destroyed, which also
  // covers a call made before on_create.
  if (!m_rechargeOverlay.get()) FindOverlay();
  engine::SceneObject* overlay = m_rechargeOverlay.get();
  if (value < 1) {
    // Acts on the change from full to recharging; later values below 1 only move the fill.
    if (m_rechargeProgress == 1 && overlay) VistraHelpers::SetActive(*overlay, true);
    // The overlay covers the part still to recharge: a progress of 0.25 fills 0.75 of it.
    if (engine::ui::Sprite* sprite = m_rechargeOverlaySprite.get()) sprite->set_fill_amount(1 - value);
  } else if (m_rechargeProgress < 1) {
    // Set before the flash starts, so that code run by StartFlash already sees the recharge as
    // finished.
    m_rechargeProgress = 1;
    const auto* button = scene_object()->get_component<engine::ui::Button>();
    // A button that ends its recharge disabled does not flash, as its order cannot be given yet.
    // An object without a button component counts as enabled.
    if (!button || button->is_enabled()) StartFlash(true);
    if (overlay) VistraHelpers::SetActive(*overlay, false);
  }
  m_rechargeProgress = value;
}

void UnitActionBattleButton::on_update() {
  // Brings the overlay back in line with the recharge state on each update, which covers progress
  // that was set without going through RechargeProgress.
  if (engine::SceneObject* overlay = m_rechargeOverlay.get())
    if (overlay->self_active() != IsRecharging()) VistraHelpers::SetActive(*overlay, IsRecharging());
  BattleButton::on_update();
}

// ---- unit actions ---------------------------------------------------------------------------------

UnitActionsBattlePanel::UnitActionsBattlePanel(engine::SceneObject& panelObject, ClientBattle& clientBattle)
    : BattlePanel(panelObject), m_clientBattle(clientBattle) {
  m_buttonGrid = GetGrid("ButtonGrid");
  // The disabled handlers read their error member when the click happens, not when the button is
  // set up, so they show the reason found by the latest FramestepUpdate.
  m_changeSlotButton = InitialiseButton(
      "ChangeSlot", [this](engine::SceneObject& b) { OnChangeSlotClicked(b); },
      [this](engine::SceneObject&) { OnDisabledClicked(m_changeSlotDisabledError); }, std::nullopt,
      ClientBattle::UnitOptionsChangeSlotButtonID);
  m_startRangeButton = InitialiseButton(
      "StartRange", [this](engine::SceneObject& b) { OnStartRangeClicked(b); },
      [this](engine::SceneObject&) { OnDisabledClicked(m_startRangeDisabledError); }, std::nullopt,
      ClientBattle::UnitOptionsStartRangeButtonID);
  m_stopRangeButton = InitialiseButton(
      "StopRange", [this](engine::SceneObject& b) { OnStopRangeClicked(b); },
      [this](engine::SceneObject&) { OnDisabledClicked(m_stopRangeDisabledError); }, std::nullopt, 0);
  m_tauntButton = InitialiseButton(
      "Taunt", [this](engine::SceneObject& b) { OnTauntClicked(b); },
      [this](engine::SceneObject&) { OnDisabledClicked(m_tauntDisabledError); }, std::nullopt,
      ClientBattle::UnitOptionsTauntButtonID);
  m_activeSkillButton = InitialiseButton(
      "ActiveSkill", [this](engine::SceneObject& b) { OnActiveSkillClicked(b); },
      [this](engine::SceneObject&) { OnDisabledClicked(m_activeSkillDisabledError); }, std::nullopt,
      ClientBattle::UnitOptionsActiveSkillButtonID);
  // Searched below the skill button, because other order buttons can have a child called "Icon"
  // too.
  if (engine::SceneObject* skill = ObjectOf(m_activeSkillButton)) m_activeSkillIcon = GetSprite("Icon", &skill->transform());
}

void UnitActionsBattlePanel::FramestepUpdate(ITroopView* troop) {
  if (!troop) {
    if (IsVisible()) Hide();
    return;
  }
  // The stored recharge progress is out of date after the panel was hidden. UpdateButton uses this
  // flag to overwrite it silently, so a recharge that ended meanwhile does not flash.
  bool justShown = false;
  if (!IsVisible()) {
    Show(true);
    justShown = true;
  }
  IUnitView* unitView = troop->AsUnit();
  // A troop that is not a unit, such as artillery, has no orders here: the panel stays visible but
  // its buttons are switched off.
  if (!unitView) {
    for (engine::ui::Button* button :
         {m_changeSlotButton, m_startRangeButton, m_stopRangeButton, m_tauntButton, m_activeSkillButton})
      if (engine::SceneObject* object = ObjectOf(button)) VistraHelpers::SetActive(*object, false);
    if (m_buttonGrid) m_buttonGrid->Reposition();
    return;
  }
  const UnitModel& u = unitView->Model();
  // Dereferenced without a check, so a shown unit must belong to an army.
  const VozazaradAderaz::ArmyModel& army = *u.Army;
  engine::SceneObject* skillObject = ObjectOf(m_activeSkillButton);
  // A new troop may follow one whose skill button was halfway through its fade, so scale,
  // brightness, opacity and clicks are put back to their starting values.
  if (troop != m_troopLast) {
    m_troopLast = troop;
    // Sampled only when the troop changes. Reading it on each update would hide the button as soon
    // as the skill is used, before the fade could play.
    m_showActiveSkillButton = u.HasUnusedActiveSkill();
    if (skillObject) {
      skillObject->transform().set_local_scale({1, 1, 1});
      if (auto* click = skillObject->get_component<UIButtonClick>()) click->EnableClicks(true);
    }
    if (m_activeSkillIcon) {
      m_activeSkillIcon->set_overbright(0);
      m_activeSkillIcon->set_alpha(1);
    }
  }
  if (u.ActiveSkillType != SkillType::None) SetSprite(m_activeSkillIcon, SkillTypeInfo::BattleSpriteName(u.ActiveSkillType));

  const int32_t x = u.X();
  const int32_t y = u.Y();
  // One free direction out of four is enough. A unit at (2, 1) tests (2, 2), (2, 0), (3, 1) and
  // (1, 1); diagonals are not considered.
  const bool canChangeSlot = u.CanChangeSlotTo(x, y + 1, false) || u.CanChangeSlotTo(x, y - 1, false) ||
                             u.CanChangeSlotTo(x + 1, y, false) || u.CanChangeSlotTo(x - 1, y, false);
  const bool ranged = u.HasRangeAttack();
  const bool canTaunt = u.CanTauntAnyone();
  const bool canFire = u.CanRangeTargetAnyone();
  // A used skill still counts as enabled, so its button does not turn to the disabled state while
  // it fades out. Clicks are blocked separately below.
  const bool skillEnabled = u.CurrentState.ActiveSkillUsed || u.CanUseActiveSkillNow();
  const bool canStopFire = u.RangeEnemy() != nullptr && !u.IsSwarmed();
  // Recharge is asked of the army by action type, not of the unit, so units of one army share it.
  auto progress = [&army](UnitActionType type) { return static_cast<float>(army.GetUnitActionRechargeProgress(type)); };

  UpdateButton(m_changeSlotButton, true, canChangeSlot, progress(UnitActionType::Move), justShown);
  // Taunting and shooting exclude each other: ranged units get the start and stop buttons, the
  // others get the taunt button.
  UpdateButton(m_tauntButton, !ranged, canTaunt, progress(UnitActionType::Taunt), justShown);
  UpdateButton(m_startRangeButton, ranged, canFire, progress(UnitActionType::Fire), justShown);
  // The skill has no recharge here, so its progress is fixed at 1 and the enabled state rests on
  // skillEnabled alone.
  UpdateButton(m_activeSkillButton, m_showActiveSkillButton, skillEnabled, 1, justShown);
  UpdateButton(m_stopRangeButton, ranged, canStopFire, progress(UnitActionType::StopFire), justShown);

  const bool swarmed = u.IsSwarmed();
  const bool inSlotChange = u.CurrentState.InSlotChange;
  // In these chains the first matching reason wins. A swarmed unit that is also changing slot
  // reports being swarmed.
  if (canChangeSlot)
    m_changeSlotDisabledError = L::None;
  else if (swarmed)
    m_changeSlotDisabledError = L::Battle_Message_Swarmed;
  else if (inSlotChange)
    m_changeSlotDisabledError = L::Battle_Message_SwapNotReady;
  else
    m_changeSlotDisabledError = L::Battle_Message_SwapDisabled;

  // Separates a melee unit that stands idle with nobody in front from one that is fighting, as
  // each gets its own taunt message.
  const bool waitingWithoutEnemy = u.IsInMelee() && u.IsMeleeWaiting() && !u.HasEnemyUnitInFront();
  if (canTaunt)
    m_tauntDisabledError = L::None;
  else if (swarmed)
    m_tauntDisabledError = L::Battle_Message_Swarmed;
  else if (waitingWithoutEnemy && inSlotChange)
    m_tauntDisabledError = L::Battle_Message_CantTauntDuringSwap;
  else if (waitingWithoutEnemy)
    m_tauntDisabledError = L::Battle_Message_Taunt_NoEnemy;
  else if (u.IsInMelee())
    m_tauntDisabledError = L::Battle_Message_Taunt_InCombat;
  else
    m_tauntDisabledError = L::Battle_Message_Taunt_FrontLine;

  // The previous message is left in place while firing is possible, since the disabled handler is
  // then not reached.
  if (!canFire) {
    // In range mode the unit could shoot but has no valid target, so the message depends on its
    // type, with the archers' text as the fallback. Outside range mode, combat is given as the
    // reason.
    if (swarmed)
      m_startRangeDisabledError = L::Battle_Message_Swarmed;
    else if (u.InRangeMode() && u.Type == UnitType::Crossbowmen)
      m_startRangeDisabledError = L::Battle_Message_CannotRangeTargetDifferentLine;
    else if (u.InRangeMode() && u.Type == UnitType::JavelinThrowers)
      m_startRangeDisabledError = L::Battle_Message_CannotRangeTargetJavelins;
    else if (u.InRangeMode())
      m_startRangeDisabledError = L::Battle_Message_CannotRangeTargetArchers;
    else
      m_startRangeDisabledError = L::Battle_Message_CannotFireDuringCombat;
  }

  m_activeSkillDisabledError = skillEnabled ? L::None : L::Battle_Message_CannotApplyPowerSaviours;

  if (!canStopFire)
    m_stopRangeDisabledError = swarmed ? L::Battle_Message_Swarmed : L::Battle_Message_StopFiringDisabled;

  // Plays one step of the fade for a used skill. A frame of 0.1 seconds adds 0.02 to the scale and
  // 0.3 to the brightness and takes 0.2 off the opacity, so about five such frames finish it.
  if (u.CurrentState.ActiveSkillUsed && m_showActiveSkillButton && skillObject) {
    // The button still counts as enabled during the fade, so clicks have to be blocked here to
    // keep the skill from being started again.
    if (auto* click = skillObject->get_component<UIButtonClick>()) click->EnableClicks(false);
    const float dt = static_cast<float>(engine::Time::delta_time());
    const engine::Vector3 scale = skillObject->transform().local_scale();
    const float grow = kSkillFadeGrowth * dt;
    skillObject->transform().set_local_scale({scale.x + grow, scale.y + grow, scale.z + grow});
    if (m_activeSkillIcon) {
      m_activeSkillIcon->set_overbright(std::min(1.0f, m_activeSkillIcon->overbright() + kSkillFadeBrighten * dt));
      const float alpha = std::max(0.0f, m_activeSkillIcon->alpha() - kSkillFadeOut * dt);
      m_activeSkillIcon->set_alpha(alpha);
      // Takes effect on the next update, because UpdateButton has already run for this one.
      if (alpha <= 0) m_showActiveSkillButton = false;
    } else {
      // With no icon there is no opacity to time the fade, so the button is dropped at the next
      // update.
      m_showActiveSkillButton = false;
    }
  }
  // Comes last, after the buttons that changed visibility have been switched, so the grid lays out
  // the current set.
  if (m_buttonGrid) m_buttonGrid->Reposition();
}

void UnitActionsBattlePanel::UpdateButton(engine::ui::Button* button, bool active, bool enabled, float rechargeProgress,
                                          bool justShown) {
  engine::SceneObject* object = ObjectOf(button);
  if (!object) return;
  if (object->self_active() != active) VistraHelpers::SetActive(*object, active);
  // A recharging button stays enabled even if its order is impossible: progress 0.4 with enabled
  // false gives true, and at progress 1 the same order gives false. Clicks made in the meantime
  // are dropped by Clicked.
  const bool shouldEnable = rechargeProgress < 1 || enabled;
  if (button->is_enabled() != shouldEnable) button->set_is_enabled(shouldEnable);
  if (auto* action = object->get_component<UnitActionBattleButton>()) {
    // Comes before RechargeProgress, which compares the new value with the stored one. With both
    // equal it sees no completed recharge and starts no flash. The enabled state is also set
    // earlier, because the flash depends on it.
    if (justShown) action->SetRechargeProgressWithoutEffects(rechargeProgress);
    action->RechargeProgress(rechargeProgress);
  }
  // Copies the background's current colour to the icon so that both show the same tint. Nothing
  // happens unless both children exist.
  if (engine::Transform* background = object->transform().find("Background"))
    if (auto* backgroundSprite = background->scene_object()->get_component<engine::ui::Sprite>())
      if (engine::Transform* icon = object->transform().find("Icon"))
        SetColour(icon->scene_object()->get_component<engine::ui::Sprite>(), backgroundSprite->color);
}

bool UnitActionsBattlePanel::IsButtonRecharging(engine::SceneObject& buttonObject) {
  const auto* action = buttonObject.get_component<UnitActionBattleButton>();
  return action && action->IsRecharging();
}

void UnitActionsBattlePanel::SelectButton(engine::ui::Button* button) {
  // Choosing the same button again does not stop its flash first. Passing null stops the old flash
  // and leaves nothing selected.
  if (m_selectedButton && m_selectedButton != button)
    if (auto* flashing = m_selectedButton->scene_object()->get_component<FlashingButton>()) flashing->StopFlash();
  m_selectedButton = button;
  if (button)
    if (auto* flashing = button->scene_object()->get_component<FlashingButton>()) flashing->StartFlash(false);
}

// Common path of the order buttons. A click during recharge is ignored unless the caller allows
// it. Orders that still need a target keep their button selected and flashing; for the others the
// selection is cleared.
void UnitActionsBattlePanel::Clicked(engine::SceneObject& buttonObject, Interaction interaction, bool keepSelected,
                                     bool evenWhileRecharging) {
  if (!evenWhileRecharging && IsButtonRecharging(buttonObject)) return;
  OnStartInteraction(interaction);
  SelectButton(keepSelected ? buttonObject.get_component<engine::ui::Button>() : nullptr);
}

void UnitActionsBattlePanel::OnChangeSlotClicked(engine::SceneObject& button) {
  Clicked(button, Interaction::SelectingSwapSlot, true, false);
}
void UnitActionsBattlePanel::OnStartRangeClicked(engine::SceneObject& button) {
  Clicked(button, Interaction::SelectingRangeEnemy, true, false);
}
void UnitActionsBattlePanel::OnStopRangeClicked(engine::SceneObject& button) {
  // Stopping fire needs no target, so no button stays selected afterwards.
  Clicked(button, Interaction::StopRangeAttack, false, false);
}
void UnitActionsBattlePanel::OnTauntClicked(engine::SceneObject& button) {
  Clicked(button, Interaction::SelectingTauntEnemy, true, false);
}
void UnitActionsBattlePanel::OnActiveSkillClicked(engine::SceneObject& button) {
  // Skips the recharge test, in line with the fixed progress of 1 that the update gives this
  // button.
  Clicked(button, Interaction::StartActiveSkill, false, true);
}

void UnitActionsBattlePanel::OnDisabledClicked(LocalizedStringID message) {
  m_clientBattle.ShowMessage(message, 0);
  // A refused order also ends the flash of an order chosen earlier, though no new interaction is
  // started.
  SelectButton(nullptr);
}

// ---- unit info ------------------------------------------------------------------------------------

UnitInfoBattlePanel::UnitInfoBattlePanel(engine::SceneObject& panelObject) : BattlePanel(panelObject) {
  m_iconSprite = GetSprite("Icon");
  m_nameLabel = GetLabel("Name");
  m_rankSprite = GetSprite("Rank");
  m_countLabel = GetLabel("Count");
  m_powerSprite = GetSprite("Power");
  m_powerBackgroundSprite = GetSprite("PowerBase");
  m_colourSprite = GetSprite("HouseColour");
  // The same "Power" object serves as sprite and as button. It has no handler for clicks while
  // disabled.
  InitialiseButton("Power", [this](engine::SceneObject&) { OnPowerClicked(); }, nullptr, std::nullopt, 0);
  ScaleForHeight(panelObject);
}

void UnitInfoBattlePanel::FrameStepUpdate(ITroopView* troop) {
  if (!troop) {
    if (IsVisible()) Hide();
    return;
  }
  if (!IsVisible()) Show(true);
  int32_t rank = 0;
  if (IUnitView* unitView = troop->AsUnit()) {
    const UnitModel& u = unitView->Model();
    // The higher of the two values is shown: rank index 2 and tier index 3 give 3.
    rank = std::max(u.InstanceSettings.RankIndex(), u.TierIndex());
    // Living soldiers over the full number, such as "37/60".
    SetLabel(m_countLabel, std::to_string(u.AliveSoldiers.size()) + "/" + std::to_string(u.SoldierCount));
    const PowerType active = u.ActivePowerType();
    // Fright replaces the icon alone; the background below keeps the colour of the active power.
    SetSprite(m_powerSprite,
              u.Frightened() ? std::optional<std::string>(kFrightenedPowerSprite) : PowerTypeInfo::GetBattlePowerSpriteName(active));
    SetColour(m_powerBackgroundSprite, active == PowerType::None ? engine::Color::clear() : PowerColour(active));
  } else if (IArtilleryView* artillery = troop->AsArtillery()) {
    rank = artillery->Model().RankIndex;
    // Artillery counts as a single piece and has no power, so the icon name is emptied and the
    // background made transparent, or those of the last unit would remain.
    SetLabel(m_countLabel, "1/1");
    SetSprite(m_powerSprite, std::nullopt);
    SetColour(m_powerBackgroundSprite, engine::Color::clear());
  }
  SetLabel(m_nameLabel, Text(UnitTypeInfo::GetNameLocalizedStringID(troop->Type())));
  SetSprite(m_iconSprite, BattlePortrait(troop->Type()));
  SetSprite(m_rankSprite, ClientBattle::GetRankSpriteName(rank));
  SetColour(m_colourSprite, ColourHelpers::ScaleRGB(troop->TroopArmy().ArmyColour(), HouseColourScale));
  // Kept for OnPowerClicked, which arrives between updates and has no troop of its own.
  m_troop = troop;
}

void UnitInfoBattlePanel::OnPowerClicked() {
  if (!m_troop) return;
  // AsUnit gives null for artillery, so whoever handles the click has to expect a null unit.
  OnPowerIconClicked(m_troop->AsUnit());
}

// ---- zoom ------------------------------------------------------------------------------------------

ZoomBattlePanel::ZoomBattlePanel(engine::SceneObject& panelObject, UIButtonClick::Clicked zoomButtonClickedCallback)
    : BattlePanel(panelObject) {
  // If the object or its button component is missing, the callback is dropped and the handle stays
  // empty.
  if (engine::SceneObject* object = Find("ZoomButton")) {
    m_zoomButton = engine::Handle<BattleButton>(object->get_component<BattleButton>());
    if (BattleButton* button = m_zoomButton.get())
      BattlePanel::InitialiseButton(*button, std::move(zoomButtonClickedCallback), nullptr, std::nullopt, 0);
  }
}

// ---- power info -------------------------------------------------------------------------------------

PowerInfoBattlePanel::PowerInfoBattlePanel(engine::SceneObject& panelObject) : BattlePanel(panelObject) {
  m_iconSprite = GetSprite("Icon");
  m_iconBackgroundSprite = GetSprite("IconBackground");
  m_rankSprite = GetSprite("Rank");
  m_nameLabel = GetLabel("Name");
  m_colourSprite = GetSprite("HouseColour");
  ScaleForHeight(panelObject);
}

void PowerInfoBattlePanel::FrameStepUpdate(const VozazaradAderaz::Power* power, IArmyView* army) {
  // Without a power there is nothing to describe, so the panel hides and keeps its last contents.
  if (!power) {
    if (IsVisible()) Hide();
    return;
  }
  if (!IsVisible()) Show(true);
  const PowerType type = power->Type();
  SetSprite(m_iconSprite, PowerTypeInfo::GetBattlePowerSpriteName(type));
  SetColour(m_iconBackgroundSprite, PowerColour(type));
  SetLabel(m_nameLabel, Text(PowerTypeInfo::GetNameLocalizedStringID(type)));
  // Ranks of a power count from 1 while the sprite lookup is given an index from 0, as with the
  // unit ranks above: rank 1 asks for sprite 0.
  SetSprite(m_rankSprite, ClientBattle::GetRankSpriteName(power->Rank() - 1));
  // Without an army the house colour from the previous call stays.
  if (army) SetColour(m_colourSprite, ColourHelpers::ScaleRGB(army->ArmyColour(), HouseColourScale));
}

}  // namespace ZarizadirEzoder
