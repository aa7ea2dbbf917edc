#pragma once
// The gold shop and the voucher code entry (tabs of the finances group),
// and the shortcuts popup that stands next to a button whose cost the
// player cannot meet and leads to the shop or to the exchange.
#include <cstdint>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"
#include "realm/client/ShopTransactionResult.h"
#include "tuning/ConstructionCost.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class Button;
class InputField;
class Label;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class ClientShop;
class GamePanelManager;
class UIGridExtended;

class ShopPanel : public GamePanel {
 public:
  static constexpr float WaitingIconDegreesPerSecond = -180.0f;

  explicit ShopPanel(::ZarizadirEzoder::PanelManager& manager);
  // The items offered: the starter pack and the first four gold packs until
  // the starter pack is bought, the five gold packs after.
  static std::vector<ShopItemType> ListedItems(bool starterPackPurchased);

  void Show(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  // Only a pending purchase result may take the shop's place.
  bool UserMustClose() const override;
  void BuyShopItem(ShopItemType item, const std::string& itemName);
  void SendItemClickedForPurchase(const std::string& itemName, int32_t itemIndex);

  struct ShopItem {
    ShopItemType m_itemType = ShopItemType::None;
    engine::Handle<engine::Transform> m_transform;
    engine::Handle<engine::ui::Label> m_costLabel;
  };
  const std::vector<ShopItem>& Items() const { return m_shopItems; }

 private:
  ClientShop* Shop() const;
  void CreatePurchasableItems();
  void FillItem(const ShopItem& item);

  ClientShop* m_shop = nullptr;
  bool m_createdPurchasableItems = false;
  engine::Handle<engine::Transform> m_itemGrid;
  engine::Handle<engine::Transform> m_exitButton;
  engine::Handle<engine::Transform> m_waitingIcon;
  engine::Handle<engine::Transform> m_unavailableLabel;
  std::vector<ShopItem> m_shopItems;
};

class ShopVoucherPanel : public GamePanel {
 public:
  explicit ShopVoucherPanel(::ZarizadirEzoder::PanelManager& manager);
  // Five letters or digits, "-" and five more, or ten without the hyphen.
  static bool IsValidCode(std::string_view code);

  void Show(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  void OnRedeemClicked();
  void OnRedeemClickedDisabled();
  engine::ui::InputField* CodeEntry() const;
  engine::ui::Button* RedeemButton() const;

 private:
  engine::Handle<engine::Transform> m_body, m_unavailable, m_backgroundMessage;
  engine::Handle<engine::ui::InputField> m_codeEntry;
  engine::Handle<engine::ui::Button> m_redeemButton;
};

class ShopShortcutsPopup {
 public:
  static constexpr int32_t Rows = 4;
  static constexpr float RaiseAboveAnchor = 75.0f;

  ShopShortcutsPopup(engine::Transform* root, GamePanelManager& panelManager);

  bool IsVisible() const;
  void Show(engine::SceneObject* anchorButton, ClientRealmState& realmState,
            const VorudizovEdade::ConstructionCost& shortage);
  void Hide();
  void FrameStepUpdate();
  bool IsMyButton(const engine::SceneObject* button) const;
  void OnOKClicked();

  engine::Transform* Root() const { return m_transform.get(); }
  bool ToGoldShop() const { return m_toGoldShop; }
  // The short amounts by resource name, in resource order.
  const tsl::ordered_map<std::string, int32_t>& Shortage() const { return m_shortageFunds; }

 private:
  void Place();

  engine::Handle<engine::Transform> m_transform;
  GamePanelManager& m_gamePanelManager;
  engine::Handle<engine::ui::Label> m_titleLabel, m_buttonLabel;
  engine::Handle<engine::ui::Sprite> m_buttonIcon;
  engine::Handle<engine::Transform> m_resourcesGrid;
  engine::Handle<engine::SceneObject> m_okButton;
  engine::Handle<engine::SceneObject> m_anchorButton;
  bool m_toGoldShop = false;
  ClientRealmState* m_realmState = nullptr;
  tsl::ordered_map<std::string, int32_t> m_initialFunds;
  tsl::ordered_map<std::string, int32_t> m_shortageFunds;
};

}  // namespace ZarizadirEzoder
