#pragma once
// The realm scene's interface: the realm interface manager and the realm's
// panel manager with the panels of the realm interface (the construction,
// structure and herd options and the construction popup, the status bar and
// the realm menu bar), made together with the realm state's scene parts.
#include <memory>

#include "realm/client/RealmSceneServices.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/IBuildingLayout.h"

namespace ZarizadirEzoder {

class UIManager;

class RealmGamePanelManager : public GamePanelManager, public IBuildingLayoutMaker {
 public:
  RealmGamePanelManager(::ZarizadirEzoder::UIManager* uiManager, ::ZarizadirEzoder::ClientRealm* realm,
                        ::ZarizadirEzoder::ClientRealmState* state);
  std::unique_ptr<GamePanel> CreatePanel(GamePanelType type) override;
  // The realm's building scenes (UIBuildingLayout).
  std::unique_ptr<IBuildingLayout> CreateBuildingLayout(GamePanel& owner) override;
  ::ZarizadirEzoder::UIManager* UIManager() const override { return m_ui; }
  void ShowConstructionPopup(bool show) override;
  // A finger on a church opens its relic choice.
  bool TryShowChurchPanel(VorudizovEdade::GridCell& church) override;
  // False unless the cell's structure is a market (a church).
  bool TryShowMarketExchangePanel(VorudizovEdade::GridCell* cell) override;
  bool TryShowChurchPledgePanel(VorudizovEdade::GridCell* church) override;
  // An answer to a friend request waits in the friends panel (made when needed).
  void OnAddFriendStatusChanged(const std::string& playerName, const std::string& status) override;
  void TryShowTrainWorkersPanel(VorudizovEdade::GridCell* castleCell);
  bool TryShowDemolishPanel(std::shared_ptr<GamePanelInitialiser> initialiser);
  // The status bar, made on first use, shows the amount.
  void SetTopPanelResource(ResourceType type, int32_t amount) override;
  // The crafting item panel is the active panel and still starts its craft.
  bool IsCraftingItemPanelStartingCraft() const override;
  // The player information panel draws the applied portrait.
  void UpdateUserAvatar(const PortraitConfig& portrait) override;
  // The realm interface's shortcuts popup, beside the button.
  bool TryShowShopShortcutsPanel(engine::SceneObject* button, const VorudizovEdade::ConstructionCost& shortage) override;

 private:
  ::ZarizadirEzoder::UIManager* m_ui;
};

class RealmInterfaceFactory : public IRealmInterfaceFactory {
 public:
  ClientRealmSceneParts CreateSceneParts(RealmSceneContext& context, ClientRealmState& state) override;
};

}  // namespace ZarizadirEzoder
