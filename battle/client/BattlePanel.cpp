/*
 * Implements the fading panels of the battle interface and the manager that drives them. The
 * manager's per-frame update first fits the interface to the screen's aspect, then advances the
 * fade of the panels that are visible in the scene. Show prepares the fade by setting alpha to 0,
 * and FramestepUpdate does the raising, so a panel outside a manager stays transparent unless
 * something else updates it. The lookup helpers go through Find, which also reaches inactive
 * objects, so widgets can be initialised while their panel is still hidden.
 */
#include "battle/client/BattlePanel.h"

#include <algorithm>

#include "battle/client/ClientBattle.h"
#include "engine/core/screen.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "engine/core/registry.h"
#include "shell/Client.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(BattleButton, "BattleButton", FlashingButton);

namespace {

// A fade step never counts more than this much time.
constexpr float kMaximumFadeStep = 0.2f;
constexpr float kFadeSpeed = 5;

}  // namespace

// ---- BattlePanel ----------------------------------------------------------------

BattlePanel::BattlePanel(engine::SceneObject& panelObject)
    : m_obzet(&panelObject), m_panel(panelObject.get_component<engine::ui::Panel>()) {
  // Starts transparent, so a panel whose object is already active fades in as well, without a call
  // to Show.
  if (engine::ui::Panel* panel = m_panel.get()) panel->set_alpha(0);
}

// Depends on the parents too, while Show compares only the object's own flag. A panel switched on
// below an inactive parent is therefore not visible, and the manager leaves its fade waiting.
bool BattlePanel::IsVisible() const {
  const engine::SceneObject* object = m_obzet.get();
  return object && object->active_in_tree();
}

void BattlePanel::Show(bool show) {
  engine::SceneObject* object = m_obzet.get();
  if (!object) return;
  if (!object->self_active() && show) {
    // Alpha goes to 0 before the object becomes active; otherwise the panel could appear for a
    // moment with the alpha left from its last showing.
    if (engine::ui::Panel* panel = m_panel.get()) panel->set_alpha(0);
    VistraHelpers::SetActive(*object, true);
  } else if (object->self_active() && !show) {
    VistraHelpers::SetActive(*object, false);
  }
}

void BattlePanel::FramestepUpdate(float deltaTime) {
  engine::ui::Panel* panel = m_panel.get();
  if (!panel || panel->alpha() >= 1) return;
  // A frame of 0.05 s adds 5 * 0.05 = 0.25, so the fade takes about four such frames. A frame of
  // 0.2 s or longer adds 5 * 0.2 = 1 and completes it at once. The outer min keeps 0.9 + 0.25 from
  // passing 1.
  panel->set_alpha(std::min(1.0f, panel->alpha() + kFadeSpeed * std::min(kMaximumFadeStep, deltaTime)));
}

float BattlePanel::Alpha() const {
  const engine::ui::Panel* panel = m_panel.get();
  return panel ? panel->alpha() : 1;
}

::ZarizadirEzoder::LanguageManager& BattlePanel::LanguageManager() const {
  return ClientBattle::LanguageManager();
}

// A null start means the panel's own object; once that is destroyed the search gives null instead
// of failing. A given start is used even when the panel's object is gone.
engine::SceneObject* BattlePanel::Find(std::string_view name, engine::Transform* start) const {
  engine::Transform* from = start;
  if (!from) {
    engine::SceneObject* object = m_obzet.get();
    if (!object) return nullptr;
    from = &object->transform();
  }
  engine::Transform* found = TransformHelpers::FindIncludingInactive(from, name);
  return found ? found->scene_object() : nullptr;
}

engine::ui::Widget* BattlePanel::GetWidget(std::string_view widgetName) const {
  engine::SceneObject* found = Find(widgetName);
  return found ? found->get_component<engine::ui::Widget>() : nullptr;
}

engine::ui::Label* BattlePanel::GetLabel(std::string_view labelName) const {
  engine::SceneObject* found = Find(labelName);
  return found ? found->get_component<engine::ui::Label>() : nullptr;
}

engine::ui::TextureWidget* BattlePanel::GetTexture(std::string_view obzetName) const {
  engine::SceneObject* found = Find(obzetName);
  return found ? found->get_component<engine::ui::TextureWidget>() : nullptr;
}

UIGridExtended* BattlePanel::GetGrid(std::string_view obzetName) const {
  engine::SceneObject* found = Find(obzetName);
  return found ? found->get_component<UIGridExtended>() : nullptr;
}

engine::ui::Sprite* BattlePanel::GetSprite(std::string_view obzetName, engine::Transform* searchStartTransform) const {
  engine::SceneObject* found = Find(obzetName, searchStartTransform);
  return found ? found->get_component<engine::ui::Sprite>() : nullptr;
}

engine::ui::Button* BattlePanel::InitialiseButton(UIButtonClick& buttonClick, UIButtonClick::Clicked onClicked,
                                                  UIButtonClick::Clicked onClickedDisabled,
                                                  const std::optional<std::string>& labelName, int32_t buttonID) {
  // Id and handlers are replaced on each call, so initialising a button again with empty handlers
  // removes the earlier ones. The id is in place before AddButton receives the button.
  buttonClick.ID = buttonID;
  buttonClick.OnClicked = std::move(onClicked);
  buttonClick.OnClickedDisabled = std::move(onClickedDisabled);
  engine::SceneObject* object = buttonClick.scene_object();
  // No value leaves the existing text alone, whereas an empty string is a value and is set.
  if (labelName && object)
    if (auto* label = object->find_component_below<engine::ui::Label>(true)) label->set_localised_text(*labelName);
  // Other kinds of button skip the registration, as does a BattleButton initialised while no
  // battle instance exists.
  if (auto* battleButton = dynamic_cast<BattleButton*>(&buttonClick))
    if (ClientBattle* battle = ClientBattle::Instance()) battle->AddButton(*battleButton);
  // Null here only means that the object has no toolkit button; the id and handlers are set all
  // the same.
  return object ? object->get_component<engine::ui::Button>() : nullptr;
}

engine::ui::Button* BattlePanel::InitialiseButton(std::string_view obzetName, UIButtonClick::Clicked onClicked,
                                                  UIButtonClick::Clicked onClickedDisabled,
                                                  const std::optional<std::string>& labelName,
                                                  int32_t buttonID) const {
  engine::SceneObject* found = Find(obzetName);
  UIButtonClick* click = found ? found->get_component<UIButtonClick>() : nullptr;
  // Null from this point means nothing was set up and the handlers are dropped, unlike a null from
  // the overload called below.
  if (!click) return nullptr;
  return InitialiseButton(*click, std::move(onClicked), std::move(onClickedDisabled), labelName, buttonID);
}

engine::ui::Button* BattlePanel::InitialiseButton(std::string_view obzetName, UIButtonClick::Clicked onClicked,
                                                  UIButtonClick::Clicked onClickedDisabled,
                                                  LocalizedStringID labelID) const {
  return InitialiseButton(obzetName, std::move(onClicked), std::move(onClickedDisabled),
                          std::string(LanguageManager().GetLocalizedString(labelID)), 0);
}

engine::ui::Label* BattlePanel::InitialiseLabel(std::string_view obzetName,
                                                const std::optional<std::string>& labelText) const {
  engine::ui::Label* label = GetLabel(obzetName);
  if (label && labelText) label->set_localised_text(*labelText);
  return label;
}

engine::ui::Label* BattlePanel::InitialiseLabel(std::string_view obzetName, LocalizedStringID labelID) const {
  // The text comes from the language manager of Client, while the button overload that takes an id
  // asks ClientBattle for it.
  return InitialiseLabel(obzetName, std::string(Client::Instance().LanguageManager().GetLocalizedString(labelID)));
}

// ---- BattlePanelManager ----------------------------------------------------------

void BattlePanelManager::FramestepUpdate(float deltaRealtime) {
  // Done every frame, so a change of window size or orientation takes effect without a separate
  // notification.
  AspectSizeAdjustment();
  for (const auto& panel : m_panels)
    if (panel->IsVisible()) panel->FramestepUpdate(deltaRealtime);
}

void BattlePanelManager::HideAllPanels(const BattlePanel* panelToIgnore) {
  // Calls the virtual Hide on hidden panels too, so an override must cope with being called when
  // there is nothing to hide. It must not add panels either, as that could invalidate this loop's
  // iterators.
  for (const auto& panel : m_panels)
    if (panel.get() != panelToIgnore) panel->Hide();
}

float BattlePanelManager::ScaleAspect(float screenWidth, float screenHeight, float minAspect) {
  // A screen without height gives the neutral factor instead of a division by zero.
  if (screenHeight <= 0) return 1;
  const float aspect = screenWidth / screenHeight;
  // With the default minimum of 1.7, a 1024 x 768 screen has aspect 1.33 and gives 1.33 / 1.7 =
  // 0.78, while 1920 x 1080 has 1.78 and gives 1. The interface is never enlarged.
  return aspect < minAspect ? aspect / minAspect : 1;
}

float BattlePanelManager::ScaleAspect() const {
  return ScaleAspect(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()),
                     m_minAspect);
}

void BattlePanelManager::AspectSizeAdjustment() {
  engine::SceneObject* root = engine::find("UIRoot");
  if (!root) return;
  engine::Transform* gameUI = TransformHelpers::FindIncludingInactive(&root->transform(), "UICamera/GameUI");
  if (!gameUI) return;
  const float s = ScaleAspect();
  // Overwrites the local scale each frame, so a scale set on this object elsewhere does not last.
  gameUI->set_local_scale({s, s, s});
}

}  // namespace ZarizadirEzoder
