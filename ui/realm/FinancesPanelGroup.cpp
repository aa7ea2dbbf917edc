/*
 * Shows the shop, the gold exchange and the voucher panel as tabs of one panel. PanelTabGroup
 * looks after the tab icons and the panels behind them, while m_currentTab says which one is open.
 * Setup picks the tab and Show brings up its panel; a click on another icon changes m_currentTab
 * and calls Show again.
 */
#include "ui/realm/FinancesPanelGroup.h"

#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/ClientShop.h"
#include "ui/framework/PanelNodes.h"

namespace ZarizadirEzoder {

namespace {

using FTab = FinancesPanelGroupTabType;

// The tab group is addressed by the numeric value of the tab, so the order of this list has to
// match the enum's values. A new tab also needs its case in the functions for sprite names and
// panel type, and a place in the list in Hide.
std::vector<PanelTabGroup::TabSpec> FinancesTabs() {
  std::vector<PanelTabGroup::TabSpec> tabs;
  for (FTab tab : {FTab::Shop, FTab::Exchange, FTab::Voucher})
    tabs.push_back({FinancesPanelGroup::PanelTypeOf(tab), FinancesPanelGroup::GetIconHighlightSpriteName(tab),
                    FinancesPanelGroup::GetIconSpriteName(tab)});
  return tabs;
}

}  // namespace

FinancesPanelGroup::FinancesPanelGroup(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::FinancesPanelGroupPanel),
      m_tabs(*this, FinancesTabs(), [this](engine::SceneObject& b) { OnTabClicked(b); },
             [this](engine::SceneObject& b) { OnTabClickedDisabled(b); }) {
  SetButtonImages();
}

std::string FinancesPanelGroup::GetIconHighlightSpriteName(Tab tab) {
  switch (tab) {
    case Tab::Shop: return "RE_panel_tab_merchant_guild";
    case Tab::Exchange: return "RE_panel_tab_resource_exchange";
    case Tab::Voucher: return "RE_panel_tab_redeem_code";
    default: return {};
  }
}

// The plain icon is the highlight's name with a suffix, as in
// "RE_panel_tab_merchant_guild_deselect". An unknown tab stays an empty string and does not become
// a bare "_deselect".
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

GamePanel* FinancesPanelGroup::TabPanel(Tab tab) { return m_tabs.Panel(static_cast<int32_t>(tab)); }

void FinancesPanelGroup::Setup(Tab tab, bool) {
  // A value that is no tab leaves the current one in place.
  if (m_tabs.IsTab(static_cast<int32_t>(tab))) m_currentTab = tab;
  TabPanel(m_currentTab);
  m_tabs.ShowTabs(true);
  m_tabs.UpdateTabs();
}

bool FinancesPanelGroup::HasVisiblePanel() const { return m_tabs.HasVisiblePanel(); }

void FinancesPanelGroup::Show(bool fade) {
  GamePanel* panel = m_tabs.ShowCurrent(static_cast<int32_t>(m_currentTab), fade);
  GamePanel::Show(fade);
  // Puts the background of the tab's panel at depth -1 and keeps its x and y. Skipped when there
  // is no panel or it has no such node.
  if (engine::Transform* background = panel ? PanelNodes::Find(panel->Transform(), "tiled_background") : nullptr) {
    engine::Vector3 p = background->local_position();
    background->set_local_position({p.x, p.y, -1.0f});
  }
}

void FinancesPanelGroup::Hide(bool fade) {
  // Back to the shop, so the next Show starts there unless Setup picks another tab.
  m_currentTab = Tab::Shop;
  for (Tab tab : {Tab::Shop, Tab::Exchange, Tab::Voucher})
    if (GamePanel* panel = TabPanel(tab); panel && panel->State() != StateType::Hidden) panel->Hide(fade);
  GamePanel::Hide(fade);
}

bool FinancesPanelGroup::PanelStateUpdate(float deltaTime) {
  m_tabs.UpdateTabs();
  return GamePanel::PanelStateUpdate(deltaTime);
}

void FinancesPanelGroup::PanelFrameStepUpdate(float) { m_tabs.CountVisibleFrame(static_cast<int32_t>(m_currentTab)); }

void FinancesPanelGroup::OnTabClicked(engine::SceneObject& icon) {
  const int32_t tab = m_tabs.TabOfIcon(icon);
  // Ignores an icon that belongs to no tab, and a click on the tab already open.
  if (tab < 0 || tab == static_cast<int32_t>(m_currentTab)) return;
  // Must be set before Show, which reads it to choose the panel.
  m_currentTab = static_cast<Tab>(tab);
  Show(false);
  SetButtonImages();
}

void FinancesPanelGroup::OnTabClickedDisabled(engine::SceneObject& icon) {
  // Only the shop's icon explains why it is disabled.
  if (m_tabs.TabOfIcon(icon) != static_cast<int32_t>(Tab::Shop)) return;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  ClientRealmServices* services = state->Services();
  // A missing service, or a shop of another class, gives null and counts as unavailable. Only a
  // shop that is available leads to the message about a transaction in progress.
  const auto* shop = services ? dynamic_cast<const ClientShop*>(services->Shop()) : nullptr;
  state->ShowMessage(shop && shop->Available() ? LocalizedStringID::Shop_Message_TransactionInProgress
                                               : LocalizedStringID::Shop_Message_ShopUnavailable,
                     false, 0.0f, true);
}

void FinancesPanelGroup::FirstPostRealmDeserialization() { m_tabs.ForwardFirstPostRealmDeserialization(); }

void FinancesPanelGroup::PostRealmDeserialization(int32_t ackID) {
  m_tabs.ForwardPostRealmDeserialization(static_cast<int32_t>(m_currentTab), ackID);
}

}  // namespace ZarizadirEzoder
