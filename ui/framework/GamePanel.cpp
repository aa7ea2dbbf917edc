/*
 * Runs the life of one interface panel, from finding its node to fading it in and out, and gives
 * panels the helpers that fill labels, buttons, toggles, sliders and costs. Show and Hide start a
 * change of m_state, PanelStateUpdate carries a fade on with each call, and the realm is told when
 * a change starts and when it completes. The lookups find nodes by name below the panel's node and
 * give null for a missing one, which the helpers accept. A panel can also work without a realm;
 * realm callbacks, shop shortcuts and highlights are then left out.
 */
#include "ui/framework/GamePanel.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/system.h"
#include "engine/ui/widget.h"
#include "realm/model/MasterRecords.h"
#include "realm/model/RealmState.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "tuning/ConstructionCost.h"
#include "ui/framework/GamePanelInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UICameraLayers.h"

namespace ZarizadirEzoder {

namespace {

// Hide makes the first layer visible again when an overlay closes, and IsOverlay compares a node's
// layer with the second, so both must match the engine's layer names.
constexpr const char* kNormalLayerName = "Vistra";
constexpr const char* kOverlayLayerName = "Vistra2";
constexpr size_t kPanelSuffixLength = 5;  // "Panel"
// Grey for an amount that exceeds the realm's stock.
constexpr engine::Color kShortColour{0.5f, 0.5f, 0.5f, 1};

// Takes a null node, so a lookup that found nothing can be passed straight in and yields a null
// widget.
template <class W>
W* WidgetOn(engine::Transform* node) {
  return node ? node->scene_object()->get_component<W>() : nullptr;
}

// Looks at direct children only and stops at the first one with a label. A label nested deeper is
// not found, and a second label, such as a price, keeps its text.
void SetLabelOnFirstLabelledChild(engine::Transform& node, const std::string& text, bool localised) {
  for (int i = 0; i < node.child_count(); ++i)
    if (auto* label = node.get_child(i)->scene_object()->get_component<engine::ui::Label>()) {
      if (localised)
        label->set_localised_text(text);
      else
        label->set_text(text);
      return;
    }
}

}  // namespace

GamePanel::GamePanel(::ZarizadirEzoder::PanelManager& panelManager, GamePanelType panelType,
                     engine::Transform* node)
    : m_panelType(panelType), m_panelManager(&panelManager) {
  // A node given by the caller wins; otherwise it is looked up below the interface root by the
  // name derived from the panel type.
  if (!node) {
    const std::string name = PanelNodeName(panelType);
    if (!name.empty()) node = TransformHelpers::FindIncludingInactive(ClientComponent::UIRoot.get(), name);
  }
  m_transform = node;
  if (!node) return;
  m_realm = panelManager.PanelRealm();
  m_node = node->scene_object()->get_component<engine::ui::RectBase>();
  // The panel starts transparent and inactive, so the first Show with a fade runs from alpha 0
  // over the full ShowDuration.
  if (engine::ui::RectBase* rect = m_node.get()) rect->set_alpha(0);
  m_state = StateType::Hidden;
  node->scene_object()->set_active(false);
}

GamePanel::~GamePanel() = default;

::ZarizadirEzoder::ClientRealmState* GamePanel::ClientRealmState() const {
  // This getter and the two after it go through the panel's realm and give null when there is
  // none, so callers must test the result.
  return m_realm ? m_realm->ClientRealmState() : nullptr;
}
::ZarizadirEzoder::UIManager* GamePanel::UIManager() const {
  return m_realm ? m_realm->UIManager() : nullptr;
}
::ZarizadirEzoder::ClientRealm* GamePanel::ClientRealm() const {
  return m_realm ? m_realm->ClientRealm() : nullptr;
}

std::string GamePanel::PanelNodeName(GamePanelType type) {
  // WebGL and Facebook Arcade builds do not count as plain desktop, even where IsDesktop is true.
  return PanelNodeName(type, Client::IsDesktop && !Client::IsWebGL && !Client::IsFacebookArcade);
}

// GameOptionsPanel becomes "GameOptionsNode", or "GameOptionsNodeMobile" outside a plain desktop
// build. A value that is no panel gives an empty name, for which the constructor searches no node.
std::string GamePanel::PanelNodeName(GamePanelType type, bool plainDesktopBuild) {
  if (!GamePanelInfo::IsPanelValue(type)) return {};
  std::string_view name = engine::EnumNames<GamePanelType>::name(type);
  // The min keeps the unsigned length from wrapping round for a name shorter than the suffix; such
  // a name is cut to nothing.
  std::string node(name.substr(0, name.size() - std::min(name.size(), kPanelSuffixLength)));
  node += "Node";
  if (type == GamePanelType::GameOptionsPanel && !plainDesktopBuild) node += "Mobile";
  return node;
}

// ---- show and hide -------------------------------------------------------------------

float GamePanel::FadeProgress() const {
  // A zero duration counts as a finished fade, which also avoids a division by zero. With a start
  // at 10 and a duration of 0.4, a clock reading of 10.1 gives 0.25; later readings stop at 1.
  if (m_showHideDuration <= 0) return 1;
  const float now = static_cast<float>(engine::Time::real_time());
  return std::clamp((now - m_showHideTime) / m_showHideDuration, 0.0f, 1.0f);
}

void GamePanel::SetNodeAlpha(float alpha) {
  if (engine::ui::RectBase* rect = m_node.get()) rect->set_alpha(alpha);
}

// A missing widget reads as alpha 0, so a fade out of such a panel has no duration and ends at the
// next update.
float GamePanel::NodeAlpha() const {
  engine::ui::RectBase* rect = m_node.get();
  return rect ? rect->alpha() : 0.0f;
}

// Ignored while the panel is showing or shown, so the realm hears of an opening once. A panel that
// is still hiding can be turned back: it goes straight to Showing, and the interrupted hide is not
// reported as finished.
void GamePanel::Show(bool fade) {
  if (m_state == StateType::Showing || m_state == StateType::Visible) return;
  // Activated before the realm is told, so the handler runs with an active object.
  if (engine::SceneObject* object = Obzet()) engine::ui::set_active(*object, true);
  if (m_realm) m_realm->OnPanelStartShowing(*this);
  if (fade) {
    m_showHideTime = static_cast<float>(engine::Time::real_time());
    // The time shrinks with the alpha still to gain: from 0.25 it is three quarters of
    // ShowDuration. At 1 it is 0, and the next update completes the change.
    m_showHideDuration = (1 - NodeAlpha()) * ShowDuration;
    m_state = StateType::Showing;
  } else {
    // State and alpha are final before the realm is told, the same as at the end of a fade.
    m_state = StateType::Visible;
    SetNodeAlpha(1);
    if (m_realm) m_realm->OnPanelFinishedShowing(*this);
  }
}

// Accepts a panel in the middle of showing as well; one that is hiding or hidden is left alone, so
// the callbacks are not repeated.
void GamePanel::Hide(bool fade) {
  if (m_state == StateType::Hidden || m_state == StateType::Hiding) return;
  if (IsOverlay()) UICameraLayers::VisibleLayer(kNormalLayerName);
  if (m_realm) {
    // Recorded before the realm is told, so its handler can already read which modal panel is
    // closing.
    if (IsModal()) m_panelManager->SetPreviousPanelType(m_panelType);
    m_realm->OnPanelStartHiding(*this);
  }
  if (fade) {
    m_showHideTime = static_cast<float>(engine::Time::real_time());
    // Scaled by the alpha still to lose: at 0.5 the hide takes half of HideDuration.
    m_showHideDuration = NodeAlpha() * HideDuration;
    m_state = StateType::Hiding;
  } else {
    if (engine::SceneObject* object = Obzet()) object->set_active(false);
    m_state = StateType::Hidden;
    SetNodeAlpha(0);
    FinishHiding();
  }
}

// Advances a running fade and returns false once the panel is hidden, so the caller can tell when
// it needs no more updates. Progress comes from the real-time clock, which is why the frame's
// delta is not used.
bool GamePanel::PanelStateUpdate(float /*deltaTime*/) {
  if (m_state == StateType::Hiding) {
    const float alpha = 1 - FadeProgress();
    SetNodeAlpha(alpha);
    if (alpha <= 0) {
      m_state = StateType::Hidden;
      if (engine::SceneObject* object = Obzet()) object->set_active(false);
      FinishHiding();
    }
  }
  if (m_state == StateType::Showing) {
    const float alpha = FadeProgress();
    SetNodeAlpha(alpha);
    if (alpha >= 1) {
      m_state = StateType::Visible;
      if (m_realm) m_realm->OnPanelFinishedShowing(*this);
    }
  }
  // A panel with a render texture gets its alpha through the material's tint as well. This happens
  // at each update, not just during a fade.
  if (engine::ui::TextureWidget* picture = m_uiRenderTexture.get()) {
    if (engine::Material* material = picture->material_instance())
      material->set_color("_Bob", {1, 1, 1, NodeAlpha()});
    // A depth change makes the toolkit rebuild the widget with the new tint.
    const int depth = picture->depth;
    picture->set_depth(depth + 1);
    picture->set_depth(depth);
  }
  return m_state != StateType::Hidden;
}

// Common end of both ways of hiding. Object and state are settled before the realm is told, so its
// handler finds a hidden panel; setting them again after the caller has done so changes nothing.
void GamePanel::FinishHiding() {
  if (engine::SceneObject* object = Obzet()) object->set_active(false);
  m_state = StateType::Hidden;
  if (m_realm) m_realm->OnPanelFinishedHiding(*this);
  DestroyRenderTexture();
}

// ---- state ---------------------------------------------------------------------------

engine::SceneObject* GamePanel::Obzet() const {
  engine::Transform* node = m_transform.get();
  return node ? node->scene_object() : nullptr;
}

// Reads the object's own flag, so a panel under an inactive parent can still count as active.
bool GamePanel::Active() const {
  engine::SceneObject* object = Obzet();
  return object && object->self_active();
}

// Switches the node at once without changing m_state or telling the realm. Use Show and Hide where
// the realm has to follow the change.
void GamePanel::SetActive(bool active) {
  engine::SceneObject* object = Obzet();
  if (!object) return;
  if (active)
    engine::ui::set_active(*object, true);
  else
    object->set_active(false);
  SetNodeAlpha(active ? 1.0f : 0.0f);
}

// Decided by the layer the node is on at the time of the call, not by the panel type as in
// IsModal.
bool GamePanel::IsOverlay() const {
  engine::SceneObject* object = Obzet();
  return object && object->layer == engine::Layers::index(kOverlayLayerName);
}

bool GamePanel::IsModal() const {
  return GamePanelInfo::IsModal(m_panelType);
}

bool GamePanel::IsCellOptionsPanel() const {
  return GamePanelInfo::IsCellOptionsPanel(m_panelType);
}

::ZarizadirEzoder::LanguageManager& GamePanel::LanguageManager() const {
  return Client::Instance().LanguageManager();
}

// ---- lookups -------------------------------------------------------------------------

engine::Transform* GamePanel::SearchRoot(engine::Transform* searchRoot) const {
  // Null stands for the panel's own node, which lets callers leave the root out.
  return searchRoot ? searchRoot : m_transform.get();
}

// For nodes that the layout is expected to have: a miss is logged with the panel, the name and the
// path searched, and null is returned so that the rest of the panel can still be set up.
engine::Transform* GamePanel::RequireNode(std::string_view nodeName, engine::Transform* searchRoot) const {
  engine::Transform* root = SearchRoot(searchRoot);
  engine::Transform* node = TransformHelpers::FindIncludingInactive(root, nodeName);
  if (!node)
    engine::log::error("Panel {}: no node \"{}\" below \"{}\"",
                       engine::EnumNames<GamePanelType>::to_string(m_panelType), nodeName,
                       root ? root->scene_object()->path() : std::string("(no node)"));
  return node;
}

// Searches without logging, unlike GetSprite and GetTexture, because a label may rightly be
// absent: the cost labels are tried for each resource type, and a panel need not have them all.
engine::ui::Label* GamePanel::GetLabel(std::string_view nodeName, engine::Transform* searchRoot) const {
  return WidgetOn<engine::ui::Label>(
      TransformHelpers::FindIncludingInactive(SearchRoot(searchRoot), nodeName));
}

engine::ui::Sprite* GamePanel::GetSprite(std::string_view nodeName, engine::Transform* searchRoot) const {
  return WidgetOn<engine::ui::Sprite>(RequireNode(nodeName, searchRoot));
}

engine::ui::TextureWidget* GamePanel::GetTexture(std::string_view nodeName,
                                                 engine::Transform* searchRoot) const {
  return WidgetOn<engine::ui::TextureWidget>(RequireNode(nodeName, searchRoot));
}

engine::ui::Label* GamePanel::InitialiseLabel(std::string_view labelNodeName, const std::string& text,
                                              engine::Transform* searchRoot) {
  // A missing node is logged, but a node without a label is not; both give null.
  engine::ui::Label* label = WidgetOn<engine::ui::Label>(RequireNode(labelNodeName, searchRoot));
  if (label) label->set_text(text);
  return label;
}

// Texts of the tables go into labels as localised texts, so that a French
// "_" draws as its narrow no-break space; other texts are shown as written.
engine::ui::Label* GamePanel::InitialiseLabel(std::string_view labelNodeName, LocalizedStringID id,
                                              engine::Transform* searchRoot) {
  engine::ui::Label* label = WidgetOn<engine::ui::Label>(RequireNode(labelNodeName, searchRoot));
  LocalizeLabel(label, id);
  return label;
}

engine::ui::Label* GamePanel::InitialiseLocalisedLabel(std::string_view labelNodeName,
                                                       const std::string& text,
                                                       engine::Transform* searchRoot) {
  engine::ui::Label* label = WidgetOn<engine::ui::Label>(RequireNode(labelNodeName, searchRoot));
  if (label) label->set_localised_text(text);
  return label;
}

// A null label is accepted, so the result of a lookup can be passed on untested.
void GamePanel::LocalizeLabel(engine::ui::Label* label, LocalizedStringID id) {
  if (label) label->set_localised_text(Localize(id));
}

engine::ui::Sprite* GamePanel::InitialiseSprite(std::string_view spriteNodeName,
                                                const std::string& spriteName,
                                                engine::Transform* searchRoot) {
  engine::ui::Sprite* sprite = GetSprite(spriteNodeName, searchRoot);
  if (sprite) sprite->set_sprite_name(spriteName);
  return sprite;
}

// Goes through "Header" first, so that a node named "Title" elsewhere in the panel is not taken
// for the panel's title.
engine::ui::Label* GamePanel::GetTitleLabel() const {
  engine::Transform* header = RequireNode("Header", nullptr);
  return header ? WidgetOn<engine::ui::Label>(RequireNode("Title", header)) : nullptr;
}

void GamePanel::SetTitle(const std::string& text) {
  if (engine::ui::Label* title = GetTitleLabel()) title->set_text(text);
}

void GamePanel::SetTitle(LocalizedStringID id) {
  LocalizeLabel(GetTitleLabel(), id);
}

void GamePanel::SetLocalisedTitle(const std::string& text) {
  if (engine::ui::Label* title = GetTitleLabel()) title->set_localised_text(text);
}

// ---- buttons -------------------------------------------------------------------------

void GamePanel::SetButtonlabel(engine::ui::Button* button, const std::optional<std::string>& labelText) {
  // No text at all leaves the label as it is in the layout; an empty string, in contrast, clears
  // it.
  if (button && labelText) SetLabelOnFirstLabelledChild(*button->transform(), *labelText, false);
}

void GamePanel::SetButtonlabel(engine::ui::Button* button, LocalizedStringID id) {
  if (button) SetLabelOnFirstLabelledChild(*button->transform(), Localize(id), true);
}

// Both handlers are replaced, even by empty ones, so a repeated call drops the earlier pair. A
// missing click behaviour is logged and the label is still set. The result is null when the node
// or its Button is missing.
engine::ui::Button* GamePanel::InitialiseButton(std::string_view nodeName, Clicked clicked,
                                                Clicked disabledClicked,
                                                const std::optional<std::string>& labelText, int32_t buttonId,
                                                engine::Transform* searchRoot) {
  engine::Transform* node = RequireNode(nodeName, searchRoot);
  if (!node) return nullptr;
  if (auto* click = node->scene_object()->get_component<UIButtonClick>()) {
    click->ID = buttonId;
    click->OnClicked = std::move(clicked);
    click->OnClickedDisabled = std::move(disabledClicked);
  } else {
    engine::log::error("Panel {}: the button \"{}\" has no click behaviour",
                       engine::EnumNames<GamePanelType>::to_string(m_panelType), nodeName);
  }
  auto* button = node->scene_object()->get_component<engine::ui::Button>();
  SetButtonlabel(button, labelText);
  return button;
}

engine::ui::Button* GamePanel::InitialiseButton(std::string_view nodeName, Clicked clicked,
                                                Clicked disabledClicked, LocalizedStringID labelId) {
  // nullopt keeps the general overload from writing a plain text, as the table's text is set as a
  // localised one just below.
  engine::ui::Button* button =
      InitialiseButton(nodeName, std::move(clicked), std::move(disabledClicked), std::nullopt, 0, nullptr);
  SetButtonlabel(button, labelId);
  return button;
}

// Here the label is found by its own name anywhere in the panel, not among the button's children.
// The click's ID stays as it was, and an empty disabledClicked keeps the handler already there.
engine::ui::Button* GamePanel::InitialiseButton(std::string_view nodeName, Clicked clicked,
                                                Clicked disabledClicked, std::string_view labelNodeName,
                                                LocalizedStringID labelId) {
  engine::Transform* node = RequireNode(nodeName, nullptr);
  if (!node) return nullptr;
  if (auto* click = node->scene_object()->get_component<UIButtonClick>()) {
    click->OnClicked = std::move(clicked);
    if (disabledClicked) click->OnClickedDisabled = std::move(disabledClicked);
  }
  LocalizeLabel(WidgetOn<engine::ui::Label>(RequireNode(labelNodeName, nullptr)), labelId);
  return node->scene_object()->get_component<engine::ui::Button>();
}

engine::ui::Button* GamePanel::InitialiseURLButton(std::string_view nodeName,
                                                   const std::optional<std::string>& labelText,
                                                   const std::string& url) {
  // Empty handlers go in first, so that nothing from an earlier use remains; MakeURLButton then
  // sets up what the build needs.
  engine::ui::Button* button = InitialiseButton(nodeName, nullptr, nullptr, labelText, 0, nullptr);
  engine::Transform* node = RequireNode(nodeName, nullptr);
  auto* click = node ? node->scene_object()->get_component<UIButtonClick>() : nullptr;
  if (!click) return button;
  // The notice comes at click time, when the button may be gone, so the handler keeps a handle and
  // tests it. It also captures this, so the panel must live as long as the button can be clicked.
  engine::Handle<engine::ui::Button> shown(button);
  MakeURLButton(*click, url, [this, shown](const std::string& notice) {
    // In the realm the message bar says it; elsewhere the button itself.
    if (m_realm)
      m_realm->ShowMessage(notice, true, 0.0f, false);
    else if (engine::ui::Button* onButton = shown.get())
      SetButtonlabel(onButton, notice);
  });
  return button;
}

engine::ui::Button* GamePanel::InitialiseURLButton(std::string_view nodeName, LocalizedStringID labelId,
                                                   const std::string& url) {
  engine::ui::Button* button = InitialiseURLButton(nodeName, std::nullopt, url);
  SetButtonlabel(button, labelId);
  return button;
}

UICostButton GamePanel::InitialiseCostButton(std::string_view nodeName, Clicked clicked, Clicked disabledClicked,
                                             std::string_view labelNodeName, LocalizedStringID labelId,
                                             std::string_view valueLabelNodeName) {
  // A missing button needs no test here: UICostButton then finds no label, and its SetValue does
  // nothing.
  engine::ui::Button* button =
      InitialiseButton(nodeName, std::move(clicked), std::move(disabledClicked), labelNodeName, labelId);
  return UICostButton(button, valueLabelNodeName);
}

engine::ui::Toggle* GamePanel::InitialiseToggle(std::string_view labelNodeName, LocalizedStringID id,
                                                std::string_view toggleNodeName,
                                                UIToggleClick::ToggleClicked handler) {
  InitialiseLabel(labelNodeName, id);
  engine::Transform* node = RequireNode(toggleNodeName, nullptr);
  if (!node) return nullptr;
  if (auto* click = node->scene_object()->get_component<UIToggleClick>())
    click->OnToggleClicked = std::move(handler);
  else
    engine::log::error("Panel {}: the toggle \"{}\" has no click behaviour",
                       engine::EnumNames<GamePanelType>::to_string(m_panelType), toggleNodeName);
  auto* toggle = node->scene_object()->get_component<engine::ui::Toggle>();
  // Starts unchecked whatever the layout says; a caller with a stored setting has to apply it
  // after this call.
  if (toggle) toggle->set_value(false);
  return toggle;
}

engine::ui::Slider* GamePanel::InitialiseSlider(std::string_view sliderNodeName,
                                                UISliderHandle::SliderChanged handler,
                                                std::string_view labelNodeName, LocalizedStringID labelId) {
  engine::Transform* node = RequireNode(sliderNodeName, nullptr);
  if (!node) return nullptr;
  // Searched below the slider's node, whereas a toggle's label is searched in the whole panel, so
  // several sliders can share one label name. An empty name or None leaves the label alone.
  if (!labelNodeName.empty() && labelId != LocalizedStringID::None) InitialiseLabel(labelNodeName, labelId, node);
  if (auto* handle = node->scene_object()->get_component<UISliderHandle>())
    handle->OnSliderChanged = std::move(handler);
  else
    engine::log::error("Panel {}: the slider \"{}\" has no value behaviour",
                       engine::EnumNames<GamePanelType>::to_string(m_panelType), sliderNodeName);
  return node->scene_object()->get_component<engine::ui::Slider>();
}

// ---- costs ---------------------------------------------------------------------------

void GamePanel::InitialiseConstructionCostLabels() {
  // Starts with fresh handles and marks the labels as set up; before this, ShowConstructionCost
  // and HideConstructionCost return at once.
  m_resourceCostAmounts.emplace();
  // The index doubles as the ResourceType value and the node name follows from it: Gold looks for
  // "GoldAmount". A type without such a node gets a null handle and is skipped later.
  for (size_t i = 0; i < m_resourceCostAmounts->size(); ++i) {
    const auto type = static_cast<ResourceType>(i);
    (*m_resourceCostAmounts)[i] =
        GetLabel(std::string(engine::EnumNames<ResourceType>::name(type)) + "Amount");
  }
}

void GamePanel::ShowConstructionCost(const VorudizovEdade::ConstructionCost& cost) {
  if (!m_resourceCostAmounts) return;
  VorudizovEdade::RealmState* realm = m_realm ? m_realm->RealmModel() : nullptr;
  for (size_t i = 0; i < m_resourceCostAmounts->size(); ++i) {
    engine::ui::Label* label = (*m_resourceCostAmounts)[i].get();
    if (!label) continue;
    const auto type = static_cast<ResourceType>(i);
    const int32_t amount = cost.Amount(type);
    label->set_text(ToText(amount));
    // Short means strictly less: for a cost of 120 a stock of 120 stays white and 119 turns grey.
    // Without a realm model no amount is marked.
    const bool short_of = realm && realm->GetResourceAmount(type) < amount;
    label->set_color(short_of ? kShortColour : engine::Color::white());
    // Undoes HideConstructionCost, which deactivates this parent node.
    if (engine::Transform* parent = label->transform()->parent())
      engine::ui::set_active(*parent->scene_object(), true);
  }
}

// Deactivates the label's parent instead of the label, so whatever sits beside the amount
// disappears with it.
void GamePanel::HideConstructionCost() {
  if (!m_resourceCostAmounts) return;
  for (auto& handle : *m_resourceCostAmounts)
    if (engine::ui::Label* label = handle.get())
      if (engine::Transform* parent = label->transform()->parent()) parent->scene_object()->set_active(false);
}

// Tries the shop shortcuts first. The message bar is used when forceMessageBar asks for it, when
// the cost has no basic resource, when there is no realm model, or when the shortcuts panel
// declines.
void GamePanel::ShowInsufficientResourcesMessage(engine::SceneObject* button,
                                                 const VorudizovEdade::ConstructionCost& cost,
                                                 bool showInTutorial, bool forceMessageBar) {
  if (!m_realm) return;
  // Only these five can lead to the shop shortcuts; a cost made up of other resources goes
  // straight to the message.
  const bool basic = cost.Gold > 0 || cost.Silver > 0 || cost.Food > 0 || cost.Stone > 0 || cost.Wood > 0;
  if (!forceMessageBar && basic)
    if (VorudizovEdade::RealmState* realm = m_realm->RealmModel()) {
      VorudizovEdade::ConstructionCost stock;
      stock.Gold = realm->GetResourceAmount(ResourceType::Gold);
      stock.Silver = realm->GetResourceAmount(ResourceType::Silver);
      stock.Food = realm->GetResourceAmount(ResourceType::Food);
      stock.Stone = realm->GetResourceAmount(ResourceType::Stone);
      stock.Wood = realm->GetResourceAmount(ResourceType::Wood);
      // The shortcuts panel gets the shortfall, not the price: 500 gold wanted with 300 in stock
      // passes 200. The message below names the full cost instead.
      if (m_realm->TryShowShopShortcutsPanel(button, cost - stock)) return;
    }
  const std::string text = StringFormat(Localize(LocalizedStringID::Cost_Message_InsufficientFunds_extended),
                                        VorudizovEdade::RealmState::CreateCostString(cost));
  m_realm->ShowMessage(text, showInTutorial, 0, true);
}

void GamePanel::ShowInsufficientResourcesMessage(engine::SceneObject* button, int32_t goldCost,
                                                 bool forceMessageBar) {
  VorudizovEdade::ConstructionCost cost;
  cost.Gold = goldCost;
  ShowInsufficientResourcesMessage(button, cost, false, forceMessageBar);
}

void GamePanel::ShowPlayerActionEvaluatorBlocker(engine::SceneObject* button,
                                                 const VorudizovEdade::PlayerActionEvaluatorResult& result,
                                                 bool showInTutorial, bool forceMessageBar) {
  // A blocking cost outranks an error text, since it can lead to the shop. With neither, nothing
  // is shown.
  if (result.BlockingCost) {
    ShowInsufficientResourcesMessage(button, *result.BlockingCost, showInTutorial, forceMessageBar);
  } else if (result.FirstError && m_realm) {
    m_realm->ShowMessage(*result.FirstError, showInTutorial, 0, true);
  }
}

std::string GamePanel::GetBatleRewardString(const VorudizovEdade::BattleReward& reward) {
  // Gives the amount and the resource name in angle brackets, such as "50 <Gold>". Two rewards are
  // joined by two spaces, as in "50 <Gold>  20 <Wood>".
  auto part = [](int32_t amount, ResourceType type) {
    return ToText(amount) + " <" + engine::EnumNames<ResourceType>::to_string(type) + ">";
  };
  std::string text;
  // Count marks a reward slot that is not used.
  if (reward.Type1 != ResourceType::Count) text = part(reward.Amount1, reward.Type1);
  if (reward.Type2 != ResourceType::Count) text += "  " + part(reward.Amount2, reward.Type2);
  return text;
}

// ---- realm services ------------------------------------------------------------------

void GamePanel::HideCurrentPanel() {
  m_panelManager->HideCurrentPanel(false);
}

// Keeps at most one widget lit: a different one from an earlier call is switched off first. A null
// widget or a false highlight leaves none remembered.
void GamePanel::HighlightUnlock(engine::SceneObject* widget, bool highlight) {
  if (!m_realm) return;
  if (engine::SceneObject* previous = m_highlightedWidget.get(); previous && previous != widget)
    m_realm->HighlightWidget(*previous, false, -1, 0, 1);
  if (widget) m_realm->HighlightWidget(*widget, highlight, -1, 0, 1);
  m_highlightedWidget = highlight ? widget : nullptr;
}

// The remembered widget is forgotten even when it no longer exists, so a later HighlightUnlock
// starts afresh.
void GamePanel::RemoveUnlockHighlight() {
  if (engine::SceneObject* previous = m_highlightedWidget.get(); previous && m_realm)
    m_realm->HighlightWidget(*previous, false, -1, 0, 1);
  m_highlightedWidget = nullptr;
}

bool GamePanel::TutorialEnabled(engine::SceneObject& button) const {
  // Without a realm there is no tutorial to hold the button back, so it counts as enabled.
  return m_realm ? m_realm->TutorialAllowsButton(button) : true;
}

std::optional<std::string> GamePanel::GetLegalURL(TermsOfServiceSelectionType pageType) const {
  return ClientComponent::GetLegalPageURL(pageType);
}

}  // namespace ZarizadirEzoder
