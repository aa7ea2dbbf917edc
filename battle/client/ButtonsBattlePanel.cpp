/*
 * Builds the battle's row of power and artillery buttons out of one template and runs their
 * selection, recharge display and enabling. A click goes through the button's Execute, which
 * toggles its selection, and then through the panel's OnClicked, which drops the previous
 * selection and tells the listeners. Recharge values are pushed in through the panel's setters,
 * while the enabled state is read from the army or artillery model in the frame step. The buttons
 * keep plain pointers to those views, so the views have to outlive the row.
 */
#include "battle/client/ButtonsBattlePanel.h"

#include <string>

#include "battle/client/ClientBattle.h"
#include "battle/setup/BattlefieldViews.h"
#include "battle/sim/ArmyModel.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/sprite.h"
#include "tuning/PowerTypeInfo.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(ButtonsBattlePanelButton, "ButtonsBattlePanelButton", BattleButton);

namespace {

constexpr engine::Color kDisabledBackground{0.25f, 0.25f, 0.25f, 1};
constexpr float kDisabledOverlayScale = 0.4f;
constexpr float kOverlayOverbrightScale = 0.8f;

engine::SceneObject* Child(engine::SceneObject& object, std::string_view name) {
  engine::Transform* found = TransformHelpers::FindIncludingInactive(&object.transform(), name);
  return found ? found->scene_object() : nullptr;
}

engine::SceneObject* DirectChild(engine::SceneObject& object, std::string_view name) {
  engine::Transform* found = object.transform().find(name);
  return found ? found->scene_object() : nullptr;
}

// White stands in while the battle settings are not loaded, so a button can be set up without
// them.
engine::Color PowerColour(PowerType power) {
  const ClientBattleSetup* settings = ClientBattle::BattleSettings.get();
  return settings ? settings->GetPowerColour(power) : engine::Color::white();
}

}  // namespace

// ---- one button ----------------------------------------------------------------------------

void ButtonsBattlePanelButton::Setup() {
  // Called from on_create and also by the panel's constructor, because the icon and overlay
  // handles must be filled before PowerType or Artillery writes to the sprites.
  engine::SceneObject* object = scene_object();
  if (!object) return;
  FlashingButton::on_create();
  m_button = engine::Handle<engine::ui::Button>(object->get_component<engine::ui::Button>());
  // Kept so that RechargeProgress can bring the hover colour back after turning it white for the
  // length of a recharge.
  if (engine::ui::Button* button = m_button.get()) m_hoverColour = button->hover_color;
  engine::SceneObject* overlay = DirectChild(*object, "Recharge");
  m_rechargeOverlay = engine::Handle<engine::SceneObject>(overlay);
  m_rechargeOverlaySprite =
      engine::Handle<engine::ui::Sprite>(overlay ? overlay->get_component<engine::ui::Sprite>() : nullptr);
  engine::SceneObject* icon = Child(*object, "Icon");
  m_iconSprite = engine::Handle<engine::ui::Sprite>(icon ? icon->get_component<engine::ui::Sprite>() : nullptr);
  engine::SceneObject* glow = DirectChild(*object, "Glow");
  m_glowSprite = engine::Handle<engine::ui::Sprite>(glow ? glow->get_component<engine::ui::Sprite>() : nullptr);
}

void ButtonsBattlePanelButton::on_create() { Setup(); }

bool ButtonsBattlePanelButton::IsEnabled() const {
  // A button without a toolkit control counts as enabled.
  const engine::ui::Button* button = m_button.get();
  return !button || button->is_enabled();
}

void ButtonsBattlePanelButton::PowerType(::PowerType powerType) {
  if (engine::ui::Sprite* icon = m_iconSprite.get())
    icon->set_sprite_name(PowerTypeInfo::GetBattlePowerSpriteName(powerType).value_or(""));
  // A button stands for a power or for an artillery piece: setting one clears the other, and the
  // panel tells them apart by whether Artillery() is null.
  m_powerType = powerType;
  m_artillery = nullptr;
  m_rechargeColour = PowerColour(powerType);
  if (engine::ui::Sprite* overlay = m_rechargeOverlaySprite.get()) overlay->set_color(m_rechargeColour);
  if (powerType == ::PowerType::TakeAim) ID = ClientBattle::TakeAimPowerButtonID;
}

void ButtonsBattlePanelButton::Artillery(IArtilleryView* artillery) {
  if (engine::ui::Sprite* icon = m_iconSprite.get(); icon && artillery)
    icon->set_sprite_name(UnitTypeInfo::GetArtilleryButtonSpriteName(artillery->Model().Type).value_or(""));
  const ClientBattleSetup* settings = ClientBattle::BattleSettings.get();
  m_rechargeColour = settings ? settings->ArtilleryColour : engine::Color::white();
  if (engine::ui::Sprite* overlay = m_rechargeOverlaySprite.get()) overlay->set_color(m_rechargeColour);
  m_powerType = ::PowerType::None;
  m_artillery = artillery;
}

void ButtonsBattlePanelButton::RechargeProgress(float value) {
  if (engine::ui::Sprite* overlay = m_rechargeOverlaySprite.get()) overlay->set_fill_amount(value);
  engine::ui::Button* button = m_button.get();
  // State changes happen on the edges alone. Going from 1 to 0.2 unselects the button and turns
  // its hover colour white, 0.2 to 0.6 moves just the fill, and 0.6 to 1 restores the hover colour
  // and flashes the button.
  if (value < 1 && m_rechargeProgress == 1) {
    m_selected = false;
    StopFlash();
    if (button) button->hover_color = engine::Color::white();
  } else if (value >= 1 && m_rechargeProgress < 1) {
    m_rechargeProgress = 1;
    if (button) button->hover_color = m_hoverColour;
    StartFlash(true);
  }
  m_rechargeProgress = value;
}

void ButtonsBattlePanelButton::Deselect() {
  m_selected = false;
  StopFlash();
}

void ButtonsBattlePanelButton::Show(bool show) {
  if (engine::SceneObject* object = scene_object()) VistraHelpers::SetActive(*object, show);
}

void ButtonsBattlePanelButton::SetPower(IArmyView& army, ::PowerType powerType) {
  // If the army has no power of this type, the button keeps what it already shows.
  if (const VozazaradAderaz::Power* power = army.Model().GetPower(powerType)) PowerType(power->Type());
}

void ButtonsBattlePanelButton::Execute() {
  // An armed button flashes until StopFlash; the calls with true ask for a single flash.
  if (IsEnabled() && m_rechargeProgress >= 1) {
    m_selected = !m_selected;
    if (m_selected)
      StartFlash(false);
    else
      StopFlash();
  }
  // The toggle has to come first, because the panel's OnClicked reads Selected() to decide whether
  // this button stays its selected one. A click on a recharging or disabled button also gets here,
  // with its selection unchanged.
  BattleButton::Execute();
}

void ButtonsBattlePanelButton::on_update() {
  // Unscaled time keeps the flashing alive while ClientBattle::Pause holds the time scale at 0.
  FrameStep(static_cast<float>(engine::Time::unscaled_delta_time()));
}

void ButtonsBattlePanelButton::FrameStep(float deltaTime) {
  FlashingButton::Update(deltaTime);
  engine::ui::Sprite* background = BackgroundSprite();
  // The overlay and the glow follow the background's flash: an overbright of 0.5 gives the overlay
  // 0.4 and the glow an alpha of 0.5. Without a background both get 0.
  const float overbright = background ? background->overbright() : 0;
  engine::ui::Sprite* overlay = m_rechargeOverlaySprite.get();
  if (overlay) overlay->set_overbright(overbright * kOverlayOverbrightScale);
  if (engine::ui::Sprite* glow = m_glowSprite.get()) glow->set_color(engine::Color(1, 1, 1, overbright));

  // A piece is judged by its reload and a power by the army model; a button with neither stays
  // disabled.
  bool enabled = false;
  if (m_artillery)
    enabled = static_cast<float>(m_artillery->Model().ReloadProgress()) >= 1;
  else if (m_army)
    enabled = m_army->Model().CanApplyPower(m_powerType);
  engine::ui::Button* button = m_button.get();
  // Acting on the change alone makes the button flash once when it becomes usable instead of
  // restarting the flash in each frame.
  if (button && button->is_enabled() != enabled) {
    button->set_is_enabled(enabled);
    if (enabled) StartFlash(true);
  }
  if (enabled) {
    if (overlay) overlay->set_color(m_rechargeColour);
  } else {
    if (background) background->set_color(kDisabledBackground);
    // The dimmed colour is computed from the stored recharge colour, not from the sprite's present
    // one, so it does not darken further frame by frame: a red of 0.5 stays at 0.2.
    if (overlay)
      overlay->set_color(engine::Color(kDisabledOverlayScale * m_rechargeColour.r, kDisabledOverlayScale * m_rechargeColour.g,
                                       kDisabledOverlayScale * m_rechargeColour.b, 1));
  }
}

// ---- the panel -------------------------------------------------------------------------------

ButtonsBattlePanel::ButtonsBattlePanel(engine::SceneObject& panelObject, IArmyView& army) : BattlePanel(panelObject) {
  engine::SceneObject* templateObject = Find("Button");
  if (!templateObject) return;
  auto* templateButton = templateObject->get_component<ButtonsBattlePanelButton>();
  VozazaradAderaz::ArmyModel& model = army.Model();
  const auto& artilleries = army.ArtilleryViews();
  const auto& powers = model.Powers;
  // With nothing to fire the template is removed, and the panel is left with an empty button list.
  if (!templateButton || (artilleries.empty() && powers.empty())) {
    engine::destroy(*templateObject);
    return;
  }
  const engine::Vector3 origin = templateObject->transform().local_position();
  const engine::Vector3 scale = templateObject->transform().local_scale();
  engine::Transform* parent = templateObject->transform().parent();

  // The first call uses the template itself and later calls copy it, placed by the number of
  // buttons made so far: offsets 0, -150, -300. A copy that fails is not counted, so it leaves no
  // gap in the row.
  auto make = [&]() -> ButtonsBattlePanelButton* {
    ButtonsBattlePanelButton* button = templateButton;
    if (!m_buttons.empty()) {
      engine::SceneObject* copy = engine::instantiate(*templateObject, parent);
      if (!copy) return nullptr;
      copy->transform().set_local_scale(scale);
      copy->transform().set_local_position(
          origin - engine::Vector3(ButtonSpacing * static_cast<float>(m_buttons.size()), 0, 0));
      button = copy->get_component<ButtonsBattlePanelButton>();
      if (!button) return nullptr;
    }
    // The callback captures this, so the panel must stay at its address for as long as its buttons
    // can be clicked.
    auto clicked = [this](engine::SceneObject& object) { OnClicked(object); };
    InitialiseButton(*button, clicked, clicked, std::nullopt, 0);
    m_buttons.emplace_back(button);
    // A copy needs its own lookup so that its handles point to its own icon, overlay and glow.
    button->Setup();
    return button;
  };

  // The row grows from right to left, hence the reversed loops. Pieces A1, A2 and powers P1, P2
  // are created as A2, A1, P2, P1 and read P1, P2, A1, A2 from the left.
  for (auto it = artilleries.rbegin(); it != artilleries.rend(); ++it) {
    ButtonsBattlePanelButton* button = make();
    if (!button) continue;
    IArtilleryView& artillery = **it;
    button->Artillery(&artillery);
    button->scene_object()->set_name("UnitButton " + std::string(engine::EnumNames<UnitType>::name(artillery.Model().Type)) +
                                     " " + std::to_string(artillery.Model().ID));
  }
  for (auto it = powers.rbegin(); it != powers.rend(); ++it) {
    ButtonsBattlePanelButton* button = make();
    if (!button) continue;
    const ::PowerType type = (*it)->Type();
    button->PowerType(type);
    button->scene_object()->set_name("PowerButton " + std::string(engine::EnumNames<::PowerType>::name(type)));
    button->Army(&army);
    button->SetPower(army, type);
  }
}

void ButtonsBattlePanel::SetPowerRechargeProgress(::PowerType powerType, float progress) {
  // Artillery buttons carry PowerType::None, so they are excluded explicitly and not by the type
  // comparison alone.
  for (const auto& handle : m_buttons)
    if (ButtonsBattlePanelButton* button = handle.get(); button && !button->Artillery() && button->PowerType() == powerType)
      button->RechargeProgress(progress);
}

void ButtonsBattlePanel::SetArtilleryRechargeProgress(const IArtilleryView& artillery, float progress) {
  // Pieces are matched by address, so two pieces of the same type recharge separately.
  for (const auto& handle : m_buttons)
    if (ButtonsBattlePanelButton* button = handle.get(); button && button->Artillery() == &artillery)
      button->RechargeProgress(progress);
}

void ButtonsBattlePanel::Deselect() {
  if (ButtonsBattlePanelButton* selected = m_selectedButton.get()) {
    selected->Deselect();
    m_selectedButton = {};
  }
}

void ButtonsBattlePanel::ShowPower(::PowerType powerType) {
  for (const auto& handle : m_buttons) {
    ButtonsBattlePanelButton* button = handle.get();
    if (!button || button->Artillery()) continue;
    button->Show(button->PowerType() == powerType || powerType == ::PowerType::Count);
  }
}

void ButtonsBattlePanel::ToggleButton(size_t buttonIndex) {
  // The range check must precede the subtraction, which is unsigned and would wrap. With four
  // buttons, index 0 from the left is element 3 of the list.
  if (buttonIndex >= m_buttons.size()) return;
  if (ButtonsBattlePanelButton* button = m_buttons[m_buttons.size() - 1 - buttonIndex].get()) button->Execute();
}

void ButtonsBattlePanel::OnClicked(engine::SceneObject& buttonObject) {
  ButtonsBattlePanelButton* button = buttonObject.get_component<ButtonsBattlePanelButton>();
  if (!button) return;
  // Clicking the selected button again skips this block; Execute has by then toggled it off, and
  // the check below clears the panel's handle.
  if (button != m_selectedButton.get()) {
    if (ButtonsBattlePanelButton* previous = m_selectedButton.get()) previous->Deselect();
    m_selectedButton = engine::Handle<ButtonsBattlePanelButton>(button);
  }
  if (!button->Selected()) m_selectedButton = {};
  // Listeners are told last, so SelectedButton() already has its new value when they ask.
  OnButtonClicked(*button);
}

}  // namespace ZarizadirEzoder
