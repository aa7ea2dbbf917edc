// The realm interface's side of the shop: the shortcuts popup beside a
// button whose cost cannot be met, and the result of a purchase.
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "realm/client/ClientRealmState.h"
#include "shell/ClientComponent.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/realm/ShopPanels.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

// One attempt is made once the panel manager exists. The flag is set before the checks that can
// fail, so after a refusal later calls return the empty pointer. Without the manager the flag
// stays unset and the next call tries again.
ShopShortcutsPopup* UIManager::ShopShortcuts() {
  if (m_shopShortcutsMade || !m_gamePanelManager) return m_shopShortcutsPopup.get();
  m_shopShortcutsMade = true;
  if (!m_clientRealmState || m_clientRealmState->RealmMode() == RealmModeType::Outpost) return nullptr;
  engine::Transform* root = ClientComponent::UIRoot.get();
  // A node already in the scene is reused, even an inactive one; the template is loaded only when
  // this search finds none.
  engine::Transform* node = root ? TransformHelpers::FindIncludingInactive(root, "ShopShortcutsNode") : nullptr;
  if (!node) {
    // The popup's template, under the status panels.
    auto prefab = engine::Resources::load<engine::Prefab>("UI/Realm/ShopShortcutsNode");
    engine::SceneObject* copy = prefab ? engine::instantiate(*prefab) : nullptr;
    if (!copy) return nullptr;
    copy->set_name("ShopShortcutsNode");
    engine::Transform* parent = m_gamePanelManager->NonModalPanelsRoot();
    if (!parent) parent = root;
    if (parent) copy->transform().set_parent(parent, false);
    copy->set_active(false);
    node = &copy->transform();
  }
  m_shopShortcutsPopup = std::make_unique<ShopShortcutsPopup>(node, *m_gamePanelManager);
  return m_shopShortcutsPopup.get();
}

bool UIManager::TryShowShopShortcutsPanel(engine::SceneObject* button, const VorudizovEdade::ConstructionCost& shortage) {
  ShopShortcutsPopup* popup = ShopShortcuts();
  if (!popup || !m_clientRealmState) return false;
  popup->Show(button, *m_clientRealmState, shortage);
  // Makes the next TryHideVisibleShopShortcutsPanel call leave the popup alone, so that the click
  // that opened it does not also close it.
  m_ignoreButtonClickForShortcutsPanel = true;
  return true;
}

void UIManager::TryHideVisibleShopShortcutsPanel(engine::SceneObject* button) {
  if (!m_ignoreButtonClickForShortcutsPanel && m_shopShortcutsPopup && m_shopShortcutsPopup->IsVisible() &&
      !m_shopShortcutsPopup->IsMyButton(button))
    m_shopShortcutsPopup->Hide();
  // Cleared whether or not the popup was hidden, so the exemption covers a single call.
  m_ignoreButtonClickForShortcutsPanel = false;
}

bool UIManager::TryShowShopTransactionResult() {
  if (!m_clientRealmState || !m_gamePanelManager || TutorialActive()) return false;
  if (!m_clientRealmState->LastShopTransactionResult) return false;
  // Taken as a copy, so the panels below do not depend on the stored result, which is reset at the
  // end.
  const ShopTransactionResult result = *m_clientRealmState->LastShopTransactionResult;
  // The shop closes for the result's popup only: an interface that cannot
  // make it leaves the shop open instead of closing it again every frame.
  if (!m_gamePanelManager->CanMakePanel(result.Succeeded ? GamePanelType::CelebrationPanel : GamePanelType::WarningPanel)) return false;
  if (m_gamePanelManager->CurrentFinancePanelGroupTab() == FinancesPanelGroupTabType::Shop)
    m_gamePanelManager->HideCurrentPanel(false);
  bool shown;
  if (!result.Succeeded) {
    // The callback can run after this function has returned, so it captures the pointer by value.
    GamePanelManager* panels = m_gamePanelManager;
    shown = panels->TryShowWarningPanel(
        LocalizedStringID::Shop_Message_TransactionFailed, {},
        [panels](engine::SceneObject&) { panels->HideCurrentPanel(true); }, result.Message);
  } else {
    shown = m_gamePanelManager->TryShowTransactionCelebrationPanel(result);
  }
  // The stored result goes only once a panel has taken it; otherwise it stays for a later call to
  // try again.
  if (shown) m_clientRealmState->LastShopTransactionResult.reset();
  return shown;
}

}  // namespace ZarizadirEzoder
