/*
 * Runs the shop list, the voucher code form and a small popup that leads a player short of
 * resources to the shop or the exchange. The constructors look up their main scene nodes by name,
 * and the file's local helpers accept a null node, so a layout lacking one loses that element and
 * the rest carries on. Both panels ask the shop for its status again on each frame step and switch
 * nodes to match. The item list is built only once the shop is no longer populating. Purchases go
 * to the shop service, while code redemption goes out as an order through the realm state.
 */
#include "ui/realm/ShopPanels.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "engine/platform/input.h"
#include "engine/ui/controls.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/ClientShop.h"
#include "shell/UIButtonClick.h"
#include "text/LocalizedStringIDNames.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/realm/IconTypeInfo.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;

// A null root gives null, so lookups can be nested, as in Find(Find(node, "BestValueBanner"),
// "Label"), without a check at each level.
engine::Transform* Find(engine::Transform* root, std::string_view name) {
  return root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
}

template <class W>
W* WidgetAt(engine::Transform* node) {
  return node ? node->scene_object()->get_component<W>() : nullptr;
}

// Compares with the node's own flag, not its state in the tree, and calls set_active only on a
// change. The frame updates can therefore call this every frame without toggling nodes again.
void ShowNode(engine::Transform* node, bool show) {
  if (node && node->scene_object()->self_active() != show) node->scene_object()->set_active(show);
}

void SetText(engine::Transform* node, const std::string& text) {
  if (auto* label = WidgetAt<engine::ui::Label>(node)) label->set_text(text);
}

void Reposition(engine::Transform* grid) {
  if (auto* layout = WidgetAt<UIGridExtended>(grid)) layout->Reposition();
}

// The enum name serves both as the item's node name in the grid and as the tail of its text keys,
// such as "Shop_Item_" plus the name. Renaming an enum value means renaming the node and the texts
// too.
std::string ItemName(ShopItemType item) { return std::string(engine::EnumNames<ShopItemType>::name(item)); }

// The text of that name; empty when the tables have none.
std::string NamedText(const std::string& name) {
  const std::optional<LocalizedStringID> id = LocalizedStringIDFromName(name);
  return id ? Localize(*id) : std::string();
}

}  // namespace

// ---- the shop --------------------------------------------------------------------------------

ShopPanel::ShopPanel(::ZarizadirEzoder::PanelManager& manager) : GamePanel(manager, GamePanelType::ShopPanel) {
  SetTitle(L::Shop_Title);
  m_itemGrid = Find(Transform(), "Grid");
  m_exitButton = Find(Transform(), "Exit");
  m_waitingIcon = Find(Transform(), "WaitingIcon");
  m_unavailableLabel = Find(Transform(), "UnavailableLabel");
  InitialiseButton("Exit", [this](engine::SceneObject&) { HideCurrentPanel(); }, nullptr, std::nullopt);
}

// Starter pack and GoldPack4 exclude each other: before the starter pack is bought the list holds
// it and leaves out GoldPack4, afterwards the reverse. Steam DLC packs are left out in both cases.
// Item values of 9 and above are not visited, here or in CreatePurchasableItems, so the two bounds
// must change together.
std::vector<ShopItemType> ShopPanel::ListedItems(bool starterPackPurchased) {
  std::vector<ShopItemType> items;
  for (int32_t value = 0; value < 9; ++value) {
    const auto item = static_cast<ShopItemType>(value);
    if (ShopItemTypeInfo::IsSteamDLCPack(item)) continue;
    if (starterPackPurchased ? item == ShopItemType::StarterPack : item == ShopItemType::GoldPack4) continue;
    items.push_back(item);
  }
  return items;
}

// Null without a realm state, without services, or when the services' shop is not a ClientShop.
// Callers must handle null.
ClientShop* ShopPanel::Shop() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ClientRealmServices* services = state ? state->Services() : nullptr;
  return services ? dynamic_cast<ClientShop*>(services->Shop()) : nullptr;
}

// Looks the shop up afresh and marks the list as not built, so prices and the starter pack choice
// are renewed on each opening. If population is still running after PopulateAsync, building is
// left to PanelFrameStepUpdate. With no shop the list is built at once, with empty cost texts.
void ShopPanel::Show(bool fade) {
  m_shop = Shop();
  GamePanel::Show(fade);
  m_createdPurchasableItems = false;
  if (m_shop) m_shop->PopulateAsync();
  if (!m_shop || !m_shop->Populating()) CreatePurchasableItems();
}

void ShopPanel::CreatePurchasableItems() {
  m_shopItems.clear();
  const bool bought = m_shop && m_shop->HasPurchasedStarterPack();
  const std::vector<ShopItemType> listed = ListedItems(bought);
  for (int32_t value = 0; value < 9; ++value) {
    const auto item = static_cast<ShopItemType>(value);
    // Skipped before the node lookup, so a node for a DLC pack is neither hidden nor shown here
    // and keeps the state it has in the layout.
    if (ShopItemTypeInfo::IsSteamDLCPack(item)) continue;
    engine::Transform* node = Find(m_itemGrid.get(), ItemName(item));
    const bool shown = std::find(listed.begin(), listed.end(), item) != listed.end();
    if (shown) {
      ShopItem entry{item, node, WidgetAt<engine::ui::Label>(Find(node, "Cost"))};
      FillItem(entry);
      m_shopItems.push_back(entry);
    }
    // Runs for unlisted items as well, which hides the one of StarterPack and GoldPack4 that is
    // not on offer, even if an earlier build had shown it.
    ShowNode(node, shown);
  }
  // Comes after the visibility changes so that the grid is laid out with the final set of nodes.
  Reposition(m_itemGrid.get());
  m_createdPurchasableItems = true;
}

// Fills one item node from the texts, the shop's price and the battle system settings. It can run
// again on the same node, since it overwrites texts and replaces the click handler.
void ShopPanel::FillItem(const ShopItem& item) {
  engine::Transform* node = item.m_transform.get();
  if (!node) return;
  const std::string name = ItemName(item.m_itemType);
  SetText(Find(node, "Name"), NamedText("Shop_Item_" + name));
  if (engine::Transform* buy = Find(node, "CostButton"))
    if (auto* click = buy->scene_object()->get_component<UIButtonClick>()) {
      // The handler keeps the type by value because the item passed in is a local of
      // CreatePurchasableItems and is gone by the time of a click. The name is looked up at the
      // click.
      const ShopItemType type = item.m_itemType;
      click->OnClicked = [this, type](engine::SceneObject&) {
        BuyShopItem(type, NamedText("Shop_Item_" + ItemName(type)));
      };
    }
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (engine::ui::Label* cost = item.m_costLabel.get())
    cost->set_text(m_shop && state ? m_shop->GetItemCostString(*state, item.m_itemType,
                                                               Localize(L::Miscellaneous_CostFormat))
                                   : std::string());
  const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
  // ShopPackages is indexed by the item's enum value, so its order must follow ShopItemType. With
  // a short table or a null entry the gold text stays as it was.
  const auto index = static_cast<size_t>(item.m_itemType);
  if (setup && setup->ShopPackages && index < setup->ShopPackages->size() && (*setup->ShopPackages)[index])
    SetText(Find(node, "GoldValue"), std::to_string((*setup->ShopPackages)[index]->GoldAmount));
  SetText(Find(Find(node, "BestValueBanner"), "Label"), Localize(L::Shop_BestValue));
  SetText(Find(Find(node, "OneTimeBanner"), "Label"), Localize(L::Shop_OneTimeOffer));
  engine::Transform* bonus = Find(node, "BonusSection");
  // Other items carry only an extra gold text in the bonus section. Everything below this branch
  // applies to the starter pack alone.
  if (item.m_itemType != ShopItemType::StarterPack) {
    SetText(Find(bonus, "Label"), NamedText("Shop_ExtraGold_" + name));
    return;
  }
  if (engine::Transform* advisor = Find(bonus, "Advisor")) {
    int32_t days = 0, percent = 0;
    if (setup) {
      // Uses the second duration, hence the size check above 1; without it the text shows 0 days.
      // Integer division drops a part day: 604800 gives 7, and 100000 gives 1.
      if (setup->AdvisorDurations && setup->AdvisorDurations->size() > 1) days = (*setup->AdvisorDurations)[1] / 86400;
      percent = setup->GetAdvisorEffectPercent(AdvisorEffectType::Military);
    }
    SetText(advisor, StringFormat(Localize(L::Shop_AdvisorBonus), days, percent));
  }
  SetText(Find(Find(node, "SilverSection"), "SilverValue"), StringFormat(Localize(L::Shop_FreeSilver), 350));
}

// Derives all visibility from the shop's current flags. The grid needs an available shop that is
// neither busy nor waiting. The label covers an unavailable or busy shop, and the icon covers
// waiting. An available shop that is waiting but not busy thus shows only the icon, with no grid,
// label or exit button.
void ShopPanel::PanelFrameStepUpdate(float deltaTime) {
  ClientShop* shop = m_shop ? m_shop : Shop();
  const bool available = shop && shop->Available();
  const bool busy = shop && shop->Busy();
  const bool waiting = shop && shop->ShowBusyIcon();
  ShowNode(m_itemGrid.get(), available && !busy && !waiting);
  ShowNode(m_unavailableLabel.get(), !available || busy);
  // Unavailability is tested first, so its message wins when the shop is also busy.
  if (!available) SetText(Find(m_unavailableLabel.get(), "Label"), Localize(L::Shop_Message_ShopUnavailable));
  else if (busy) SetText(Find(m_unavailableLabel.get(), "Label"), Localize(L::Shop_Message_TransactionInProgress));
  ShowNode(m_waitingIcon.get(), waiting);
  ShowNode(m_exitButton.get(), !waiting);
  if (waiting)
    if (engine::Transform* icon = m_waitingIcon.get()) {
      engine::Vector3 angles = icon->local_euler_angles();
      // Scaling by the frame time keeps the turning speed the same at any frame rate.
      angles.z += WaitingIconDegreesPerSecond * deltaTime;
      icon->set_local_euler_angles(angles);
    }
  // The deferred half of Show: builds the list on the first frame after population ends. The flag
  // set by CreatePurchasableItems stops it from running again until the next Show.
  if (!m_createdPurchasableItems && !(shop && shop->Populating())) CreatePurchasableItems();
  Reposition(m_itemGrid.get());
}

// False only while the realm state holds a last transaction result; without a realm state the
// answer is true.
bool ShopPanel::UserMustClose() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return !(state && state->LastShopTransactionResult);
}

// Clicks made while the shop is not ready are dropped silently. The metric goes out before the
// transaction starts, so it counts accepted clicks, not completed purchases.
void ShopPanel::BuyShopItem(ShopItemType item, const std::string& itemName) {
  if (!m_shop || !m_shop->Ready()) return;
  SendItemClickedForPurchase(itemName, static_cast<int32_t>(item));
  m_shop->StartTransaction(item, itemName);
}

void ShopPanel::SendItemClickedForPurchase(const std::string& itemName, int32_t itemIndex) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) {
    // Names and values alternate in this list, so entries must be added in pairs.
    const std::vector<std::string> entries{"Item", itemName, "ItemIndex", std::to_string(itemIndex)};
    state->SendMetrics("ShopMetrics_ItemClickedForPurchase", entries);
  }
}

// ---- the voucher code ------------------------------------------------------------------------

ShopVoucherPanel::ShopVoucherPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::ShopVoucherPanel) {
  InitialiseLabel("Title", L::Shop_Action_RedeemCode);
  InitialiseLabel("Message", L::RedeemCode_Description);
  m_body = Find(Transform(), "Body");
  m_unavailable = Find(Transform(), "UnavailableLabel");
  m_backgroundMessage = Find(Transform(), "BackgroundMessage");
  SetText(m_backgroundMessage.get(), Localize(L::RedeemCode_EnterCode));
  m_codeEntry = WidgetAt<engine::ui::InputField>(Find(Transform(), "CodeEntry"));
  // Room for the longest form that IsValidCode accepts: 5 characters, a hyphen and 5 more.
  if (engine::ui::InputField* entry = m_codeEntry.get()) entry->char_limit = 11;
  m_redeemButton = InitialiseButton(
      "RedeemCodeButton", [this](engine::SceneObject&) { OnRedeemClicked(); },
      [this](engine::SceneObject&) { OnRedeemClickedDisabled(); }, Localize(L::Shop_Action_RedeemCode));
  InitialiseButton("Exit", [this](engine::SceneObject&) { HideCurrentPanel(); }, nullptr, std::nullopt);
}

engine::ui::InputField* ShopVoucherPanel::CodeEntry() const { return m_codeEntry.get(); }
engine::ui::Button* ShopVoucherPanel::RedeemButton() const { return m_redeemButton.get(); }

// Accepts two forms, ten alphanumerics or five, a hyphen and five. "ABCDE-12345" passes: the
// hyphen finds partLength 5 and resets it, and the end finds 5 again. "ABCDE12345" passes with a
// single part of 10. "ABCD-E12345" fails at the hyphen with a length of 4, and an empty code fails
// at the end with 0.
bool ShopVoucherPanel::IsValidCode(std::string_view code) {
  // Only the code's own characters: letters and digits around one hyphen.
  // Anything else would go out inside the order line.
  size_t parts = 1, partLength = 0;
  for (const char c : code) {
    if (c == '-') {
      // A second hyphen raises parts to 3 and fails. The length test covers the first half, which
      // the final return no longer sees once partLength is reset.
      if (++parts > 2 || partLength != 5) return false;
      partLength = 0;
      continue;
    }
    // Plain ASCII ranges, so accented letters and other bytes are refused whatever the locale.
    const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alphanumeric) return false;
    ++partLength;
  }
  return parts == 1 ? partLength == 10 : partLength == 5;
}

// Empties the field on each opening, so a code typed earlier does not reappear.
void ShopVoucherPanel::Show(bool fade) {
  GamePanel::Show(fade);
  if (engine::ui::InputField* entry = m_codeEntry.get()) entry->set_value("");
}

void ShopVoucherPanel::PanelFrameStepUpdate(float deltaTime) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ClientRealmServices* services = state ? state->Services() : nullptr;
  const auto* shop = services ? dynamic_cast<const ClientShop*>(services->Shop()) : nullptr;
  // While the shop is busy the form is replaced by the notice. The early return also skips the key
  // check below, so Enter cannot send a code then. A missing shop does not count as busy and
  // leaves the form usable.
  if (shop && shop->Busy()) {
    ShowNode(m_body.get(), false);
    ShowNode(m_unavailable.get(), true);
    return;
  }
  ShowNode(m_body.get(), true);
  ShowNode(m_unavailable.get(), false);
  const std::string code = m_codeEntry ? m_codeEntry->value() : std::string();
  ShowNode(m_backgroundMessage.get(), code.empty());
  const bool valid = IsValidCode(code);
  if (engine::ui::Button* redeem = m_redeemButton.get()) redeem->set_is_enabled(valid);
  // Reacts to the key's release, so holding Enter down does not send the code on every frame.
  if (valid && (engine::Input::key_up(engine::Key::Return) || engine::Input::key_up(engine::Key::KeypadEnter)))
    OnRedeemClicked();
}

void ShopVoucherPanel::OnRedeemClicked() {
  const std::string code = m_codeEntry ? m_codeEntry->value() : std::string();
  // Checked again here because the button's enabled state dates from the last frame update and the
  // field may have changed since. The code is then sent as typed, with its case and any hyphen
  // kept.
  if (!IsValidCode(code)) {
    OnRedeemClickedDisabled();
    return;
  }
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueRedeemVoucherCodeOrder(code);
}

void ShopVoucherPanel::OnRedeemClickedDisabled() {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    state->ShowMessage(L::RedeemCode_Message_InvalidCode, false, 0.0f, true);
}

// ---- the shortcuts popup ---------------------------------------------------------------------

ShopShortcutsPopup::ShopShortcutsPopup(engine::Transform* root, GamePanelManager& panelManager)
    : m_transform(root), m_gamePanelManager(panelManager) {
  m_titleLabel = WidgetAt<engine::ui::Label>(Find(root, "Title"));
  m_buttonLabel = WidgetAt<engine::ui::Label>(Find(root, "Info"));
  m_buttonIcon = WidgetAt<engine::ui::Sprite>(Find(root, "Icon"));
  m_resourcesGrid = Find(root, "IconGrid");
  if (engine::Transform* ok = Find(root, "OK")) {
    m_okButton = ok->scene_object();
    if (auto* click = ok->scene_object()->get_component<UIButtonClick>())
      click->OnClicked = [this](engine::SceneObject&) { OnOKClicked(); };
  }
}

bool ShopShortcutsPopup::IsVisible() const {
  engine::Transform* root = m_transform.get();
  return root && root->scene_object()->self_active();
}

// Takes a snapshot of the funds and the shortage, which FrameStepUpdate later compares with the
// current amounts. Only the address of realmState is kept, so it must outlive the popup's updates.
void ShopShortcutsPopup::Show(engine::SceneObject* anchorButton, ClientRealmState& realmState,
                              const VorudizovEdade::ConstructionCost& shortage) {
  m_realmState = &realmState;
  m_initialFunds.clear();
  m_shortageFunds.clear();
  for (int32_t value = 0; value < static_cast<int32_t>(ResourceType::Count); ++value) {
    const auto type = static_cast<ResourceType>(value);
    const std::string name(engine::EnumNames<ResourceType>::name(type));
    m_initialFunds[name] = realmState.GetResourceAmount(type);
    if (shortage.Amount(type) > 0) m_shortageFunds[name] = shortage.Amount(type);
  }
  // Any gold shortage sends the player to the shop, even when other resources are short too;
  // otherwise the exchange is offered. OnOKClicked reuses this choice.
  m_toGoldShop = shortage.Amount(ResourceType::Gold) > 0;
  if (engine::ui::Label* title = m_titleLabel.get())
    title->set_text(Localize(m_toGoldShop ? L::ShopShortcuts_Title_Shop : L::ShopShortcuts_Title_Exchange));
  if (engine::ui::Label* label = m_buttonLabel.get())
    label->set_text(Localize(m_toGoldShop ? L::ShopShortcuts_Button_GotoShop : L::ShopShortcuts_Button_GotoExchange));
  if (engine::ui::Sprite* icon = m_buttonIcon.get())
    icon->set_sprite_name(m_toGoldShop ? "RE_advisor_financial" : "RE_icon_exchange_arrows");
  if (engine::Transform* grid = m_resourcesGrid.get()) {
    int32_t row = 0;
    for (const auto& [name, amount] : m_shortageFunds) {
      // Shortages beyond Rows or beyond the grid's children are not displayed, but they remain in
      // m_shortageFunds and still count towards closing the popup.
      if (row >= Rows || row >= grid->child_count()) break;
      engine::Transform* item = grid->get_child(row++);
      ShowNode(item, true);
      SetText(Find(item, "Label"), std::to_string(amount));
      // The unchecked parse relies on the key having been written from the enum's own name above.
      if (auto* icon = WidgetAt<engine::ui::Sprite>(Find(item, "ResourceIcon")))
        icon->set_sprite_name(IconTypeInfo::GetIconSpriteName(*engine::EnumNames<ResourceType>::parse(name)));
    }
    // Hides the rows left over from an earlier call that listed more resources.
    for (; row < grid->child_count(); ++row) ShowNode(grid->get_child(row), false);
    Reposition(grid);
  }
  // Must be set before Place, which reads it. Placing before activation keeps the popup from
  // appearing at its previous position.
  m_anchorButton = anchorButton;
  Place();
  if (engine::Transform* root = m_transform.get()) root->scene_object()->set_active(true);
}

// Goes through world space because the anchor and the popup may have different parents: the
// anchor's position is converted out of its parent's space and then into that of the popup's
// parent. Does nothing when either node is gone.
void ShopShortcutsPopup::Place() {
  engine::Transform* root = m_transform.get();
  engine::SceneObject* anchor = m_anchorButton.get();
  if (!root || !anchor) return;
  engine::Transform& at = anchor->transform();
  engine::Vector3 world = at.parent() ? at.parent()->transform_point(at.local_position()) : at.local_position();
  engine::Vector3 local = root->parent() ? root->parent()->inverse_transform_point(world) : world;
  root->set_local_position({local.x, local.y + RaiseAboveAnchor, -1.0f});
}

void ShopShortcutsPopup::Hide() {
  if (engine::Transform* root = m_transform.get()) root->scene_object()->set_active(false);
}

// Follows the anchor and closes the popup when the anchor is no longer active in the tree or when
// every shortage has been covered. If the shortage list is empty, the loop has nothing to hold it
// open and it closes on the first update with a realm state.
void ShopShortcutsPopup::FrameStepUpdate() {
  if (engine::SceneObject* anchor = m_anchorButton.get(); anchor && !anchor->active_in_tree()) {
    Hide();
    return;
  }
  Place();
  if (!m_realmState) return;
  for (const auto& [name, shortage] : m_shortageFunds) {
    const auto type = engine::EnumNames<ResourceType>::parse(name);
    if (!type) continue;
    const auto initial = m_initialFunds.find(name);
    // Measures the gain since Show, not the total. With 50 at the start and a shortage of 30, an
    // amount of 70 is a gain of 20 and keeps the popup open; 80 covers it. Spending in the
    // meantime lowers the gain.
    const int32_t gained = m_realmState->GetResourceAmount(*type) - (initial == m_initialFunds.end() ? 0 : initial->second);
    if (gained < shortage) return;
  }
  Hide();
}

// The null test matters: without it a null button would match when the layout has no OK node.
bool ShopShortcutsPopup::IsMyButton(const engine::SceneObject* button) const {
  return button && button == m_okButton.get();
}

void ShopShortcutsPopup::OnOKClicked() {
  Hide();
  m_gamePanelManager.TryShowFinancesPanelGroupPanel(m_toGoldShop ? FinancesPanelGroupTabType::Shop
                                                                 : FinancesPanelGroupTabType::Exchange);
}

}  // namespace ZarizadirEzoder
