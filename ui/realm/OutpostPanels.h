#pragma once
// The outpost event's panels. From the home realm: the hub (the current
// outpost's objective and time, the next outpost, joining, going there, the
// leaderboards and the previous winner) and the join panel (three ways to buy
// passage). In the outpost realm: the cargo hold (the shipment requirement
// against the stock and the shipment order), the island's discovery, the end
// of the event with its winner, and the corner panel with the player's
// portrait and the time left. The leaderboard lists the top ten of the current
// or the previous outpost.
//
// Every panel reads the realm state's outpost record and changes nothing in
// it: the server's next record shows what an order did.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "quests/shared/VikingOutpostDetails.h"
#include "shell/DynamicTexture.h"
#include "tuning/ConstructionCost.h"
#include "tuning/ResourceType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
class Label;
class TextureWidget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;
class UIGridExtended;

// A grid of resource icons and amounts for a shipment requirement, built
// from the grid's first child, which stays hidden as the row template. A row
// has a sprite "Icon" and a label "Amount".
class UIOutpostShipmentDisplay {
 public:
  // The grid is the first one found below the root (none: nothing shows).
  explicit UIOutpostShipmentDisplay(engine::Transform* root);
  UIOutpostShipmentDisplay(engine::Transform* root, const VorudizovEdade::ConstructionCost& cost);

  // One row per (resource, amount) pair of the cost, in the cost's order,
  // reusing rows made before; rows beyond them are hidden. The map holds the
  // rows of this cost only, so a row reused for another resource is never
  // written as its former one.
  const std::map<ResourceType, engine::Handle<engine::Transform>>& Populate(
      const VorudizovEdade::ConstructionCost& cost);
  // Destroys every row made, hidden ones included (the template stays).
  void Destroy();

  const std::map<ResourceType, engine::Handle<engine::Transform>>& Rows() const { return m_createdItems; }
  engine::Transform* Grid() const { return m_grid; }

 private:
  engine::Transform* m_rootTransform = nullptr;
  engine::Transform* m_grid = nullptr;
  engine::Handle<engine::Transform> m_gridItemTemplate;
  std::map<ResourceType, engine::Handle<engine::Transform>> m_createdItems;
  // Every copy of the template made, shown or hidden.
  std::vector<engine::Handle<engine::Transform>> m_madeRows;
};

// The Gold of one ship price at one reward percentage: the whole part.
int32_t OutpostReward(int32_t percentage, int32_t shipCost);

// The event's entrance from the home realm.
class VikingOutpostsPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr float FlashJoinTime = 0.8f;
  static constexpr float FlashJoinCycleTime = 0.2f;
  static constexpr float NextOutpostPollInterval = 1.0f;

  explicit VikingOutpostsPanel(GamePanelManager& manager);
  ~VikingOutpostsPanel() override;
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Show(bool fade) override;
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  bool ReturnToBattlesPanel = false;
  // The previous winner's pictures (none until drawn).
  DynamicTexture* CrestTexture() const { return m_crestTexture; }
  DynamicTexture* PortraitTexture() const { return m_portraitTexture; }

 private:
  void UpdateLabels(const ::VikingOutpostDetails* details);
  void UpdateButtons(const ::VikingOutpostDetails* details);
  void UpdatePreviousWinner(const ::VikingOutpostDetails& details);
  void ReleasePreviousWinnerTextures();
  void OnGoToOutpostClicked(engine::SceneObject& button);
  void OnNotAvailableClicked(engine::SceneObject& button);
  void OnCurrentDetailsClicked(engine::SceneObject& button);
  void OnPreviousDetailsClicked(engine::SceneObject& button);
  void OnPreviousDetailsDisabledClicked(engine::SceneObject& button);
  void OnExitClicked(engine::SceneObject& button);
  void OnJoinClicked(engine::SceneObject& button);

  GamePanelManager& m_manager;
  float m_nextOutpostPollSeconds = 0;
  bool m_recordSeen = false;
  std::optional<std::string> m_previousWinnerName;
  DynamicTextureManager m_textures;
  DynamicTexture* m_crestTexture = nullptr;
  DynamicTexture* m_portraitTexture = nullptr;
  engine::Transform* m_joinButton = nullptr;
  engine::ui::Button* m_goToOutpostButton = nullptr;
  engine::ui::Button* m_currentDetailsButton = nullptr;
  engine::ui::Button* m_previousDetailsButton = nullptr;
};

// Three ways to buy passage to the next outpost.
class JoinOutpostPanel : public GamePanel {
 public:
  static constexpr int32_t ShipTypes = 3;
  static constexpr int32_t Placings = 5;

  explicit JoinOutpostPanel(GamePanelManager& manager);
  void Show(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;

 private:
  // The ship type's price in the tuning's map of the record; 0 without one.
  int32_t ShipCost(int32_t shipType) const;
  void Setup();
  void OnBuyClicked(int32_t shipType);
  void OnBuyDisabledClicked(engine::SceneObject& button, int32_t shipType);
  void OnBackClicked(engine::SceneObject& button);

  GamePanelManager& m_manager;
  std::vector<engine::ui::Button*> m_buyButtons;
};

// The cargo hold of the outpost realm.
class OutpostCargoPanel : public GamePanel {
 public:
  static constexpr float ShipmentsAnimTime = 0.5f;

  explicit OutpostCargoPanel(GamePanelManager& manager);
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  // Writes the requirement into the rows, grey where the stock is short;
  // true when nothing is short.
  bool RefreshRows(const ::VikingOutpostDetails& details);
  const UIOutpostShipmentDisplay& ShipmentDisplay() const { return m_shipmentDisplay; }

 private:
  void OnMakeShipmentClicked(engine::SceneObject& button);
  void OnMakeShipmentDisabledClicked(engine::SceneObject& button);

  GamePanelManager& m_manager;
  float m_shipmentsAnimStart = 0;
  int32_t m_lastShipmentsMade = 0;
  UIOutpostShipmentDisplay m_shipmentDisplay;
  engine::ui::Label* m_shipmentsLabel = nullptr;
  engine::ui::Button* m_makeShipmentButton = nullptr;
};

// Shown once on the first visit of a new outpost.
class OutpostDiscoveredPanel : public GamePanel {
 public:
  explicit OutpostDiscoveredPanel(GamePanelManager& manager);
  void Show(bool fade) override;
  void Hide(bool fade) override;

 private:
  UIOutpostShipmentDisplay m_shipmentDisplay;
};

// The end of the event: the winner's portrait, crest and score; its confirm
// returns home. The player must close it.
class OutpostCompletePanel : public GamePanel {
 public:
  explicit OutpostCompletePanel(GamePanelManager& manager);
  ~OutpostCompletePanel() override;
  bool UserMustClose() const override { return true; }
  void Show(bool fade) override;
  void Hide(bool fade) override;

  DynamicTexture* CrestTexture() const { return m_crestTexture; }
  DynamicTexture* PortraitTexture() const { return m_portraitTexture; }

 private:
  void ReleaseTextures();

  DynamicTextureManager m_textures;
  DynamicTexture* m_crestTexture = nullptr;
  DynamicTexture* m_portraitTexture = nullptr;
};

// The corner panel of the outpost realm: the portrait and the time left;
// both open the question whether to return home.
class OutpostUserInfoPanel : public GamePanel {
 public:
  static constexpr int PortraitWidth = 112;
  static constexpr int PortraitHeight = 144;

  explicit OutpostUserInfoPanel(GamePanelManager& manager);
  ~OutpostUserInfoPanel() override;
  void PanelFrameStepUpdate(float deltaTime) override;

  DynamicTexture* PortraitTexture() const { return m_portraitTexture; }

 private:
  std::shared_ptr<IRenderTexture> DrawPortrait();

  GamePanelManager& m_manager;
  DynamicTextureManager m_textures;
  DynamicTexture* m_portraitTexture = nullptr;
  engine::ui::Label* m_flagLabel = nullptr;
};

// The top ten of the current or the previous outpost.
class OutpostLeaderboardPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr int32_t MaxListItems = 10;
  static constexpr float ScrollInTime = 1.0f;
  static constexpr float TimePerItem = 0.1f;

  explicit OutpostLeaderboardPanel(GamePanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Show(bool fade) override;
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  // The standings as shown: the server's order, except that on the current
  // outpost the player's own entry takes the record's own count and the
  // list is re-sorted by shipments, highest first, equal counts keeping the
  // server's order. The record is left as it is.
  static std::vector<VikingOutpostPlayerDetails> ShownStandings(const ::VikingOutpostDetails& record,
                                                                bool currentOutpost, const std::string& playerName);
  // Where each of `rows` rows stands, as a fraction of a row's width to the
  // right, `secondsLeft` into the slide-in.
  static std::vector<float> SlideInOffsets(int32_t rows, float secondsLeft);

  bool ShowPreviousOutpost = false;
  bool FromVikingOutpostsPanel = false;
  const std::vector<engine::Handle<engine::Transform>>& Rows() const { return m_playerListItems; }

 private:
  void SetupList();
  void DestroyRows();
  void StepSlideIn(float deltaTime);
  void OnExitClicked(engine::SceneObject& button);

  GamePanelManager& m_manager;
  bool m_playerListDirty = false;
  bool m_listSetUp = false;
  float m_scrollInTime = 0;
  engine::Transform* m_playerList = nullptr;
  engine::Handle<engine::Transform> m_playerListItemTemplate;
  std::vector<engine::Handle<engine::Transform>> m_playerListItems;
  UIOutpostShipmentDisplay m_shipmentDisplay;
};

}  // namespace ZarizadirEzoder
