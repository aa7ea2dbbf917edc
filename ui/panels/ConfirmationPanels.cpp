/*
 * Sets up the confirmation dialogs from the data their initialisers carry. An initialiser checks
 * that it was given an AdvanceConfirmationPanel and hands itself to the matching Setup overload,
 * which shows either the unit or the equipment section, writes the texts and connects the buttons.
 * The return-to-realm panel needs no initialiser data: its texts and buttons are fixed at
 * construction.
 */
#include "ui/panels/ConfirmationPanels.h"

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/UIArmyLayout.h"

namespace ZarizadirEzoder {

// The ids are turned into text here, once; the getters return these stored strings and do not look
// them up again.
ConfirmPanelnitialiser::ConfirmPanelnitialiser(LocalizedStringID title, LocalizedStringID message,
                                               LocalizedStringID buttonLabel, GamePanel::Clicked onClicked,
                                               GamePanel::Clicked onClickedDisabled)
    : m_title(Localize(title)),
      m_message(Localize(message)),
      m_buttonLabel(Localize(buttonLabel)),
      m_onClicked(std::move(onClicked)),
      m_onClickedDisabled(std::move(onClickedDisabled)) {}


namespace {

// A null node is ignored, so a layout without one of the sections still works.
void SetShown(engine::Transform* node, bool shown) {
  if (node) VistraHelpers::SetActive(*node->scene_object(), shown);
}

// The crafted-item icon of the equipment page. Medal and equipment pictures
// come from the equipment catalogue, which this client does not have yet.
std::string CraftedItemSpriteName(const VorudizovEdade::CraftingItem& item) {
  if (item.Type == CraftingItemType::BattleConsumable) return "RE_crafting_bracelet";
  return "";
}

}  // namespace

// ---- advance confirmation ------------------------------------------------------------------

AdvanceConfirmationPanel::AdvanceConfirmationPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::AdvanceConfirmationPanel) {
  // Inactive nodes must be included in the search, because the setups switch these sections off
  // and on. Both pointers are kept for the panel's lifetime and may be null.
  m_unitSection = TransformHelpers::FindIncludingInactive(Transform(), "Unit");
  m_equipmentSection = TransformHelpers::FindIncludingInactive(Transform(), "Equipment");
}

void AdvanceConfirmationPanel::WriteTexts(const std::string& title, const std::string& message,
                                          const std::string& buttonText) {
  SetLocalisedTitle(title);
  InitialiseLocalisedLabel("Message", message);
  engine::Transform* confirm = TransformHelpers::FindIncludingInactive(Transform(), "Confirm");
  // The search starts at the Confirm node, since "Label" is a name that other parts of a panel can
  // carry as well.
  if (confirm) InitialiseLocalisedLabel("Label", buttonText, confirm);
}

// Runs on every setup, so that the buttons act for the initialiser at hand and not for the one
// before it. Confirm gets no label here because WriteTexts has already written it; Cancel has the
// same label for each confirmation.
void AdvanceConfirmationPanel::SetHandlers(Clicked onAccept, Clicked onCancel) {
  engine::Transform* buttons = TransformHelpers::FindIncludingInactive(Transform(), "Buttons");
  InitialiseButton("Confirm", std::move(onAccept), {}, std::optional<std::string>(), 0, buttons);
  SetButtonlabel(
      InitialiseButton("Cancel", std::move(onCancel), {}, std::optional<std::string>(), 0, buttons),
      LocalizedStringID::Structure_Action_Cancel);
}

void AdvanceConfirmationPanel::SetupUnitConfirmationPanel(const std::string& title, const std::string& message,
                                                          const std::string& buttonText, ::UnitType unitType,
                                                          int32_t unitRank, Clicked onAccept, Clicked onCancel) {
  // Both sections are switched on every setup, as the previous use of the panel may have left the
  // other one showing.
  SetShown(m_unitSection, true);
  SetShown(m_equipmentSection, false);
  WriteTexts(title, message, buttonText);
  // For None the section shown above is hidden again, leaving title, message and buttons. The
  // name, rank and portrait widgets are then not written and keep their old content.
  if (unitType != ::UnitType::None) {
    const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
    // Unit names come from the realm state; without one the name is left empty.
    InitialiseLocalisedLabel("UnitNameLabel", state ? state->GetUnitNameString(unitType) : std::string(),
                             m_unitSection);
    InitialiseLabel("UnitRankLabel", UIArmyLayout::GetRankString(unitType, unitRank, "<Star>"), m_unitSection);
    InitialiseSprite("UnitSprite", UnitTypeInfo::GetPortraitSpriteName(unitType, false).value_or(""),
                     m_unitSection);
  } else {
    SetShown(m_unitSection, false);
  }
  // Outside the branch, so the buttons work for None too. The handlers were taken by value and can
  // be moved on.
  SetHandlers(std::move(onAccept), std::move(onCancel));
}

void AdvanceConfirmationPanel::Setup(const ConfirmDisbandUnitPanelInitialiser& initialiser) {
  // The initialiser is const, so its handlers are copied into the call and it keeps its own.
  SetupUnitConfirmationPanel(initialiser.Title, initialiser.Message, initialiser.ButtonText, initialiser.UnitType,
                             initialiser.UnitRank, initialiser.OnAccept, initialiser.OnCancel);
}

void AdvanceConfirmationPanel::Setup(const ConfirmDestroyCraftingItemPanelInitialiser& initialiser) {
  const VorudizovEdade::CraftingItem& item = initialiser.CraftingItem;
  // For a military unit ItemIndex holds the unit type, hence the cast. The rank passed along is
  // -1, as a crafted item has no rank of its own here.
  if (item.Type == CraftingItemType::MilitaryUnit) {
    SetupUnitConfirmationPanel(initialiser.Title, initialiser.Message, initialiser.ButtonText,
                               static_cast<::UnitType>(item.ItemIndex), -1, initialiser.OnAccept,
                               initialiser.OnCancel);
    return;
  }
  SetShown(m_unitSection, false);
  SetShown(m_equipmentSection, true);
  WriteTexts(initialiser.Title, initialiser.Message, initialiser.ButtonText);
  // The name depends on type and index together, since an index alone does not tell which kind of
  // item it counts.
  InitialiseLocalisedLabel("EquipmentLabel",
                           Localize(VorudizovEdade::CraftingItem::GetNameID(item.Type, item.ItemIndex)),
                           m_equipmentSection);
  InitialiseSprite("IconSprite", CraftedItemSpriteName(item), m_equipmentSection);
  SetHandlers(initialiser.OnAccept, initialiser.OnCancel);
}

bool ConfirmDisbandUnitPanelInitialiser::Initialise(GamePanel& panel) {
  auto* confirmation = dynamic_cast<AdvanceConfirmationPanel*>(&panel);
  // Any other kind of panel is refused, so a dialog with no texts or handlers from this
  // initialiser does not appear.
  if (!confirmation) return DontShow;
  confirmation->Setup(*this);
  return DoShow;
}

bool ConfirmDestroyCraftingItemPanelInitialiser::Initialise(GamePanel& panel) {
  auto* confirmation = dynamic_cast<AdvanceConfirmationPanel*>(&panel);
  if (!confirmation) return DontShow;
  // The static type of *this selects the overload for crafted items, which is why each initialiser
  // has its own Initialise although the bodies read alike.
  confirmation->Setup(*this);
  return DoShow;
}

// ---- return to realm ------------------------------------------------------------------------

ReturnToRealmPanel::ReturnToRealmPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::ReturnToRealmPanel) {
  InitialiseLabel("Title", LocalizedStringID::Outpost_Title_ReturnToRealm);
  InitialiseLabel("Message", LocalizedStringID::Outpost_Description_ReturnToRealm);
  InitialiseButton(
      "Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, {}, LocalizedStringID::UI_Action_Confirm);
  InitialiseButton(
      "Cancel", [this](engine::SceneObject& b) { OnCancelClicked(b); }, {},
      LocalizedStringID::Structure_Action_Cancel);
}

void ReturnToRealmPanel::OnConfirmClicked(engine::SceneObject&) {
  // The panel is closed first and without a fade, before the realm change is requested. It closes
  // even when there is no realm state to act on.
  PanelManager().HideCurrentPanel(false);
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ReturnToVevuvav();
}

void ReturnToRealmPanel::OnCancelClicked(engine::SceneObject&) { PanelManager().HideCurrentPanel(false); }

}  // namespace ZarizadirEzoder
