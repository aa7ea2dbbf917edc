#include "ui/realm/FinancesPanelGroup.h"

#include "engine/ui/controls.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/ClientShop.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"

namespace ZarizadirEzoder {

namespace {

engine::Transform* Find(engine::Transform* root, std::string_view name) {
  return root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
}

template <class W>
W* WidgetAt(engine::Transform* node) {
  return node ? node->scene_object()->get_component<W>() : nullptr;
}

bool IsTab(FinancesPanelGroupTabType tab) {
  return tab == FinancesPanelGroupTabType::Shop || tab == FinancesPanelGroupTabType::Exchange ||
         tab == FinancesPanelGroupTabType::Voucher;
}

}  // namespace

FinancesPanelGroup::FinancesPanelGroup(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::FinancesPanelGroupPanel) {
  m_tabGrid = Find(Transform(), "TabPanel");
  for (int32_t i = 0; i < 3; ++i) {
    engine::Transform* node = Find(Transform(), "Tab" + std::to_string(i));
    engine::Transform* icon = Find(node, "Icon");
    if (!node || !icon) continue;
    const Tab tab = TabOfNode(node->scene_object());
    if (auto* click = icon->scene_object()->get_component<UIButtonClick>()) {
      click->OnClicked = [this](engine::SceneObject& b) { OnTabClicked(b); };
      click->OnClickedDisabled = [this](engine::SceneObject& b) { OnTabClickedDisabled(b); };
    }
    m_tabs[tab] = TabButton{tab, node, WidgetAt<engine::ui::Sprite>(Find(node, "Background")),
                            WidgetAt<engine::ui::Sprite>(icon), WidgetAt<engine::ui::Button>(icon)};
  }
  SetButtonImages();
}

FinancesPanelGroup::Tab FinancesPanelGroup::TabOfNode(const engine::SceneObject* node) {
  if (!node) return Tab::None;
  const std::string& name = node->name();
  if (name == "Tab0") return Tab::Shop;
  if (name == "Tab1") return Tab::Exchange;
  if (name == "Tab2") return Tab::Voucher;
  return Tab::None;
}

std::string FinancesPanelGroup::GetIconHighlightSpriteName(Tab tab) {
  switch (tab) {
    case Tab::Shop: return "RE_panel_tab_merchant_guild";
    case Tab::Exchange: return "RE_panel_tab_resource_exchange";
    case Tab::Voucher: return "RE_panel_tab_redeem_code";
    default: return {};
  }
}

std::string FinancesPanelGroup::GetIconSpriteName(Tab tab) {
  const std::string highlight = GetIconHighlightSpriteName(tab);
  return highlight.empty() ? highlight : highlight + "_deselect";
}

GamePanelType FinancesPanelGroup::PanelTypeOf(Tab tab) {
  switch (tab) {
    case Tab::Shop: return GamePanelType::ShopPanel;
    case Tab::Exchange: return GamePanelType::GoldExchangePanel;
    case Tab::Voucher: return GamePanelType::ShopVoucherPanel;
    default: return GamePanelType::None;
  }
}

GamePanel* FinancesPanelGroup::TabPanel(Tab tab) {
  if (!IsTab(tab)) return nullptr;
  GamePanel*& panel = m_panels[static_cast<size_t>(tab)];
  if (!panel) panel = PanelManager().GetPanel(PanelTypeOf(tab));
  return panel;
}

void FinancesPanelGroup::Setup(Tab tab, bool) {
  if (tab != Tab::None && IsTab(tab)) m_currentTab = tab;
  TabPanel(m_currentTab);
  ShowTabs(true);
  UpdateTabs();
}

bool FinancesPanelGroup::HasVisiblePanel() const {
  for (const GamePanel* panel : m_panels)
    if (panel && panel->IsVisible()) return true;
  return false;
}

void FinancesPanelGroup::ShowTabs(bool show) {
  if (engine::Transform* root = Transform())
    if (engine::Transform* tabs = Find(root->parent(), "TabNode")) tabs->scene_object()->set_active(true);
  for (auto& [tab, button] : m_tabs)
    if (engine::Transform* node = button.Transform.get()) node->scene_object()->set_active(show);
}

void FinancesPanelGroup::UpdateTabs() {
  for (auto& [tab, button] : m_tabs) {
    if (engine::Transform* node = button.Transform.get()) node->scene_object()->set_active(true);
    if (engine::ui::Button* b = button.Button.get()) b->set_is_enabled(true);
  }
  if (auto* grid = WidgetAt<UIGridExtended>(m_tabGrid.get())) grid->Reposition();
}

void FinancesPanelGroup::SetButtonImages() {
  for (auto& [tab, button] : m_tabs) {
    if (engine::ui::Button* b = button.Button.get()) b->override_sprite_control = true;
    const bool current = tab == m_currentTab;
    if (engine::ui::Sprite* background = button.BackgroundSprite.get())
      background->set_sprite_name(current ? "RE_panel_tab_select" : "RE_panel_tab_deselect");
    if (engine::ui::Sprite* icon = button.ButtonSprite.get())
      icon->set_sprite_name(current ? GetIconHighlightSpriteName(tab) : GetIconSpriteName(tab));
  }
}

void FinancesPanelGroup::Show(bool fade) {
  SetButtonImages();
  GamePanel* panel = TabPanel(m_currentTab);
  if (panel) panel->Show(fade);
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && panel)
    state->ClearPanelChanges(panel->PanelType());
  m_updatePanelVisibility = 0;
  GamePanel::Show(fade);
  if (engine::Transform* background = panel ? Find(panel->Transform(), "tiled_background") : nullptr) {
    engine::Vector3 p = background->local_position();
    background->set_local_position({p.x, p.y, -1.0f});
  }
}

void FinancesPanelGroup::Hide(bool fade) {
  m_currentTab = Tab::Shop;
  for (Tab tab : {Tab::Shop, Tab::Exchange, Tab::Voucher})
    if (GamePanel* panel = TabPanel(tab); panel && panel->State() != StateType::Hidden) panel->Hide(fade);
  GamePanel::Hide(fade);
}

bool FinancesPanelGroup::PanelStateUpdate(float deltaTime) {
  UpdateTabs();
  return GamePanel::PanelStateUpdate(deltaTime);
}

void FinancesPanelGroup::PanelFrameStepUpdate(float) {
  GamePanel* current = IsTab(m_currentTab) ? m_panels[static_cast<size_t>(m_currentTab)] : nullptr;
  if (!current || !current->IsVisible()) return;
  if (++m_updatePanelVisibility != 2) return;
  for (GamePanel* panel : m_panels)
    if (panel && panel != current && panel->IsVisible()) panel->Hide(false);
}

void FinancesPanelGroup::OnTabClicked(engine::SceneObject& icon) {
  engine::Transform* parent = icon.transform().parent();
  const Tab tab = TabOfNode(parent ? parent->scene_object() : nullptr);
  if (tab == Tab::None || tab == m_currentTab) return;
  m_currentTab = tab;
  Show(false);
  SetButtonImages();
}

void FinancesPanelGroup::OnTabClickedDisabled(engine::SceneObject& icon) {
  engine::Transform* parent = icon.transform().parent();
  if (TabOfNode(parent ? parent->scene_object() : nullptr) != Tab::Shop) return;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  ClientRealmServices* services = state->Services();
  const auto* shop = services ? dynamic_cast<const ClientShop*>(services->Shop()) : nullptr;
  state->ShowMessage(shop && shop->Available() ? LocalizedStringID::Shop_Message_TransactionInProgress
                                               : LocalizedStringID::Shop_Message_ShopUnavailable,
                     false, 0.0f, true);
}

void FinancesPanelGroup::FirstPostRealmDeserialization() {
  for (GamePanel* panel : m_panels)
    if (panel) panel->FirstPostRealmDeserialization();
}

void FinancesPanelGroup::PostRealmDeserialization(int32_t ackID) {
  if (GamePanel* panel = IsTab(m_currentTab) ? m_panels[static_cast<size_t>(m_currentTab)] : nullptr)
    panel->PostRealmDeserialization(ackID);
}

}  // namespace ZarizadirEzoder
