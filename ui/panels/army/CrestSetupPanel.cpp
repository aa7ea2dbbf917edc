/*
 * Lets the player compose a crest from one choice row per attribute and previews it on three
 * shapes. Setup builds the rows from the given crest, stores their indices as the baseline, makes
 * the render texture and draws once. After that the frame step polls the rows' Dirty flags and the
 * chosen shape, redraws when either changed and refreshes the buttons. Random rebuilds the rows
 * without touching the baseline, so Discard can still return to it. Confirm hands the selection to
 * the realm state and closes the panel.
 */
#include "ui/panels/army/CrestSetupPanel.h"

#include <cmath>

#include "base/TimeHelpers.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/model/AvatarSettings.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/CrestGenerator.h"
#include "text/LocalizedStringIDNames.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/army/HeraldryPictures.h"
#include "ui/panels/army/SetupsPanelGroup.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using A = VorudizovEdade::CrestAttributeType;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::ShowNode;

// Indexed by the attribute's numeric value in BuildModifiers, so the order must follow
// CrestAttributeType, and a new attribute needs a title here.
constexpr std::array<L, 6> kTitles{L::CR_Charge, L::CR_Primary,     L::CR_Secondary,
                                   L::CR_Crest,  L::CR_CrestColour, L::CR_CrestPosition};
// The position is cast to CrestPreviewType, so reordering these names would tie buttons to the
// wrong shapes.
constexpr std::array<const char*, 3> kPreviewNodes{"Banner", "KiteShield", "RoundShield"};

using TimeHelpers::TwoDigits;

// The secondary and emblem colours suggested for a primary colour: the
// compositor's, else the shared interface settings' table.
engine::Vector2 ColourPair(int32_t primary) {
  if (auto* generator = dynamic_cast<CrestGenerator*>(&*ClientServices::Get().Crests))
    return generator->RandomIndexColorsBasedOn(primary);
  const ClientSharedUISetup* shared = Client::Instance().SharedUISettings();
  if (!shared || primary < 0 || static_cast<size_t>(primary) >= shared->CrestRandomColours.size()) return {-1, -1};
  return shared->CrestRandomColours[static_cast<size_t>(primary)];
}

// Yields null when the cached panel is not a SetupsPanelGroup, so callers test the result before
// using it.
SetupsPanelGroup* GroupOf(GamePanelManager& manager) {
  return dynamic_cast<SetupsPanelGroup*>(manager.FindCachedPanel(GamePanelType::SetupsPanelGroupPanel));
}

}  // namespace

// Builds the name under which a choice's text is looked up. Names count from 1 while indices count
// from 0: EmblemColour with index 11 gives CR_Colour_12. The three colour attributes share one set
// of names, and an attribute without a case gives an empty string.
std::string CrestSetupPanel::ChoiceIdentifier(Attribute attribute, int32_t index) {
  const char* part = nullptr;
  switch (attribute) {
    case A::Background: part = "Charge_"; break;
    case A::PrimaryColour:
    case A::SecondaryColour:
    case A::EmblemColour: part = "Colour_"; break;
    case A::Emblem: part = "Crest_"; break;
    case A::Layout: part = "Position_"; break;
    default: return {};
  }
  return std::string("CR_") + part + TwoDigits(index + 1);
}

// The handlers capture this, so the buttons must not outlive the panel.
CrestSetupPanel::CrestSetupPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::CrestSetupPanel), m_manager(manager) {
  m_discardButton = InitialiseButton("Discard", [this](engine::SceneObject&) { OnDiscardClicked(); },
                                     [this](engine::SceneObject&) { OnDiscardClickedDisabled(); },
                                     Localize(L::UI_Action_DiscardChanges));
  m_confirmButton = InitialiseButton("Confirm", [this](engine::SceneObject&) { OnConfirmClicked(); },
                                     [this](engine::SceneObject&) { OnConfirmClickedDisabled(); },
                                     Localize(L::UI_Action_Confirm));
  m_randomButton = InitialiseButton("Random", [this](engine::SceneObject&) { OnRandomClicked(); }, nullptr,
                                    Localize(L::UI_Action_Random));
  m_compositeImage = ComponentAt<engine::ui::TextureWidget>(Transform(), "CompositeImage");
  HeraldryPictures::UseCrestCompositeMaterial(m_compositeImage.get());
  PanelNodes::SetText(ComponentAt<engine::ui::Label>(Transform(), "Preview"), Localize(L::CR_Preview));
  for (size_t i = 0; i < kPreviewNodes.size(); ++i) {
    const auto shape = static_cast<CrestPreviewType>(i);
    // The same handler serves the enabled and the disabled state, so a tap picks the shape either
    // way. The shape is captured by value because the loop variable is gone when the click
    // arrives.
    m_previewButtons[i] = InitialiseButton(kPreviewNodes[i], [this, shape](engine::SceneObject&) { OnPreviewClicked(shape); },
                                           [this, shape](engine::SceneObject&) { OnPreviewClicked(shape); },
                                           std::nullopt);
  }
}

CrestSetupPanel::~CrestSetupPanel() { HeraldryPictures::Destroy(m_compositeImage.get(), m_renderTexture); }

bool CrestSetupPanel::TutorialActive() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state && state->TutorialActive();
}

HeraldryChoiceRow* CrestSetupPanel::Modifier(Attribute attribute) const {
  // A negative attribute becomes a huge size_t, so the single comparison below rejects both ends
  // of the range.
  const auto i = static_cast<size_t>(attribute);
  return i < m_attributeModifiers.size() ? m_attributeModifiers[i].get() : nullptr;
}

// An attribute without a row reads as -1 here, whereas Redraw passes 0 for it. The result is
// compared with the baseline and also sent as the crest, so its order is the attribute order.
std::vector<int32_t> CrestSetupPanel::Selection() const {
  std::vector<int32_t> values(AttributeCount, -1);
  for (size_t i = 0; i < m_attributeModifiers.size(); ++i)
    if (m_attributeModifiers[i]) values[i] = m_attributeModifiers[i]->Index();
  return values;
}

void CrestSetupPanel::Message(LocalizedStringID id) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ShowMessage(id);
}

void CrestSetupPanel::Setup(const CrestConfig& crest) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  SetupsPanelGroup* group = GroupOf(m_manager);
  if (group) group->SetHeaderTitle(L::CR_Title);
  const VorudizovEdade::AvatarSettings* avatar = state ? state->AvatarSettings() : nullptr;
  // Decided before the frame step at the end of Setup, which uses it to hide Discard and the tabs.
  // Without avatar settings the panel behaves as for a later visit.
  m_isInitialSetup = avatar && avatar->InitialCrestSelection();
  if (m_isInitialSetup) {
    if (state) state->IssueUnlockRewardsOfferedOrder(GatedContentType::CrestSetup);
    if (group) group->ShowTabs(false);
  }
  BuildModifiers(false, &crest);
  // Has to follow the building of the rows, whose indices it reads, and precede UpdateButtons,
  // which compares against it to enable Discard.
  m_previousAttributeValues = Selection();
  UpdateButtons();
  // Setup can run again on the same panel, so the earlier texture is released before its pointer
  // is overwritten.
  HeraldryPictures::Destroy(m_compositeImage.get(), m_renderTexture);
  m_renderTexture = HeraldryPictures::MakeCrestTexture();
  if (m_renderTexture) m_renderTexture->SetName("CrestSetup");
  // Drawn explicitly, because the frame step redraws only for a dirty row or a changed shape and
  // might find neither.
  Redraw();
  PanelFrameStepUpdate(0);
}

// Once the texture is gone, Redraw and the panel's own part of the frame step return early until
// Setup makes a new one.
void CrestSetupPanel::DestroyRenderTexture() {
  HeraldryPictures::Destroy(m_compositeImage.get(), m_renderTexture);
}

// Replaces every row. Without a config, or with one that has too few values, a row starts from 0.
// When randomising, the attributes are handled in enum order and later colours depend on earlier
// picks.
void CrestSetupPanel::BuildModifiers(bool randomise, const CrestConfig* config) {
  ICrestCompositor& compositor = *ClientServices::Get().Crests;
  std::vector<int32_t> exclusions;
  int32_t baseColour = -1;
  const bool allowBuyables = !m_isInitialSetup;
  for (int32_t t = 0; t < AttributeCount; ++t) {
    const auto type = static_cast<A>(t);
    int32_t value = 0;
    if (config && config->AttributeValues && static_cast<size_t>(t) < config->AttributeValues->size())
      value = (*config->AttributeValues)[static_cast<size_t>(t)];
    const int32_t count = compositor.AttributeVariationCount(type);
    engine::Transform* node = Find(Find(Transform(), "Modifiers"), engine::EnumNames<A>::name(type));
    ShowNode(node, count >= 1);
    auto& slot = m_attributeModifiers[static_cast<size_t>(t)];
    // An attribute with no variations has its node hidden and its row dropped, which is why the
    // other methods test each row for null.
    if (count < 1) {
      slot.reset();
      continue;
    }
    HeraldryChoiceRow::Hooks hooks;
    // Looked up through the realm state on each call instead of being stored, so a purchase shows
    // as soon as the state has it. IsCrestAttributeUnlocked also fills in the price and the
    // required content. Without avatar settings the Unlock keeps its default values.
    hooks.UnlockOf = [this, type](int32_t index) {
      HeraldryChoiceRow::Unlock unlock;
      const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
      const VorudizovEdade::AvatarSettings* avatar = state ? state->AvatarSettings() : nullptr;
      if (avatar) unlock.Unlocked = avatar->IsCrestAttributeUnlocked(*state, type, index, unlock.Price, unlock.RequiredContent);
      return unlock;
    };
    hooks.ChoiceName = [type](int32_t index) {
      // A negative index stands for choosing nothing and has its own text, so it must not reach
      // ChoiceIdentifier.
      if (index < 0) return Localize(L::CR_Crest_None);
      const std::optional<L> id = LocalizedStringIDFromName(ChoiceIdentifier(type, index));
      return id ? Localize(*id) : std::string();
    };
    hooks.PriceText = [](int32_t price) { return std::to_string(price) + " <Gold2>"; };
    hooks.CanAfford = [this](int32_t price) {
      const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
      return state && state->HasResourceQuantity(ResourceType::Gold, price);
    };
    // Only issues the unlock order for the row's current index. Nothing is marked as unlocked
    // here; the row learns of it through UnlockOf.
    hooks.Buy = [this](HeraldryChoiceRow& row) {
      if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
        state->IssueCrestAttributeUnlock(static_cast<A>(row.Attribute()), row.Index());
    };
    hooks.BuyDisabled = [this](HeraldryChoiceRow& row, engine::SceneObject& button) {
      ShowInsufficientResourcesMessage(&button, row.CurrentUnlock().Price, false);
    };
    hooks.ArrowsAllowBuyables = [] { return true; };
    slot = std::make_unique<HeraldryChoiceRow>(node, t, count, type == A::Emblem, count - 1,
                                               Localize(kTitles[static_cast<size_t>(t)]), std::move(hooks), value);
    if (!randomise) continue;
    // Until the primary colour is picked, baseColour is -1 and so is the pair. PrimaryColour must
    // therefore come before the other two colours in the enum for the suggestions to have an
    // effect.
    const engine::Vector2 pair =
        baseColour >= 0 ? ColourPair(baseColour) : engine::Vector2{-1, -1};
    switch (type) {
      case A::PrimaryColour:
        baseColour = slot->Randomise(allowBuyables, exclusions);
        // Each colour picked joins the list handed to the later Randomise calls. With primary 3
        // and secondary 5, the emblem colour's call receives 3 and 5 as exclusions.
        exclusions.push_back(baseColour);
        break;
      case A::SecondaryColour:
        exclusions.push_back(slot->Randomise(allowBuyables, exclusions, static_cast<int32_t>(pair.x)));
        break;
      case A::EmblemColour:
        exclusions.push_back(slot->Randomise(allowBuyables, exclusions, static_cast<int32_t>(pair.y)));
        break;
      default: slot->Randomise(allowBuyables, exclusions); break;
    }
  }
}

void CrestSetupPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  // Before Setup there is no texture and nothing to preview, so just the base class's step runs.
  if (!m_renderTexture) return;
  for (size_t i = 0; i < m_previewButtons.size(); ++i) {
    engine::ui::Button* button = m_previewButtons[i].get();
    if (!button) continue;
    const engine::Color colour =
        static_cast<size_t>(m_previewType) == i ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1};
    // All four state colours get the same tint; otherwise hovering, pressing or disabling the
    // button would replace the mark of the chosen shape. The chosen one is white and the others
    // half grey.
    button->default_color = button->hover_color = button->pressed_color = button->disabled_color = colour;
    if (auto* widget = button->scene_object()->get_component<engine::ui::Widget>()) widget->set_color(colour);
    engine::Transform* node = &button->scene_object()->transform();
    if (node->child_count() > 0)
      if (auto* child = node->get_child(0)->scene_object()->get_component<engine::ui::Widget>()) child->set_color(colour);
  }
  bool redraw = m_previewType != m_lastPreviewType;
  // The loop runs through all rows without stopping at the first dirty one, so each flag is reset
  // and several changes cost a single redraw.
  for (auto& row : m_attributeModifiers)
    if (row && row->Dirty) {
      redraw = true;
      row->Dirty = false;
    }
  if (redraw) Redraw();
  // Done every frame, changed or not, since the player's gold and the unlocks can change while the
  // selection stays the same.
  for (auto& row : m_attributeModifiers)
    if (row) row->RefreshBuyButton();
  // Stored after the comparison above, which would otherwise never see a new shape.
  m_lastPreviewType = m_previewType;
  if (engine::ui::TextureWidget* image = m_compositeImage.get()) {
    const ClientSharedUISetup* shared = Client::Instance().SharedUISettings();
    const auto shape = static_cast<size_t>(m_previewType);
    // A shape beyond the configured sizes leaves the image at its current dimensions.
    if (shared && shape < shared->CrestPropSizes.size()) {
      const int32_t size = CompositeImageSize(shared->CrestPropSizes[shape]);
      image->set_dimensions(size, size);
    }
  }
  UpdateButtons();
  ShowNode(m_confirmButton.get(), true);
  ShowNode(m_discardButton.get(), !m_isInitialSetup);
  // Comes after Discard has been shown or hidden, because the position depends on it: x is -260
  // beside a visible Discard and -40 when Discard is hidden, as in the initial setup.
  if (engine::Transform* random = Find(Transform(), "Random")) {
    engine::Transform* discard = Find(Transform(), "Discard");
    const engine::Vector3 p = random->local_position();
    random->set_local_position({discard && discard->scene_object()->self_active() ? -260.0f : -40.0f, p.y, p.z});
  }
  // Repeated every frame, so tabs shown by other code during the initial setup are hidden again at
  // the next step.
  if (m_isInitialSetup)
    if (SetupsPanelGroup* group = GroupOf(m_manager)) group->ShowTabs(false);
}

void CrestSetupPanel::Redraw() {
  if (!m_renderTexture) return;
  std::vector<int32_t> attributes(AttributeCount, 0);
  for (size_t i = 0; i < m_attributeModifiers.size(); ++i)
    if (m_attributeModifiers[i]) attributes[i] = m_attributeModifiers[i]->Index();
  // The texture is reused between draws, so it is cleared first to keep the previous crest from
  // showing through transparent parts.
  HeraldryPictures::ClearToTransparent(m_renderTexture.get());
  HeraldryPictures::Show(m_compositeImage.get(), m_renderTexture);
  ClientServices::Get().Crests->RenderCrest(*m_renderTexture, attributes, m_previewType);
  ++m_redraws;
}

// Looks for the first row whose choice is locked and takes both flags from that row alone. A first
// locked choice with price 50 and no required content sets the gold flag, which disables Confirm.
void CrestSetupPanel::UpdateButtons() {
  m_hasSelectedLockedGoldItems = m_hasSelectedLockedContentItems = false;
  for (const auto& row : m_attributeModifiers) {
    if (!row) continue;
    const HeraldryChoiceRow::Unlock unlock = row->CurrentUnlock();
    if (unlock.Unlocked) continue;
    m_hasSelectedLockedGoldItems = unlock.Price > 0;
    m_hasSelectedLockedContentItems = unlock.RequiredContent != GatedContentType::None;
    break;
  }
  const bool changed = Selection() != m_previousAttributeValues;
  // Compared first so that set_is_enabled is called on a change and not on every frame.
  if (engine::ui::Button* discard = m_discardButton.get(); discard && discard->is_enabled() != changed)
    discard->set_is_enabled(changed);
  const bool confirm = !m_hasSelectedLockedGoldItems && !m_hasSelectedLockedContentItems;
  if (engine::ui::Button* button = m_confirmButton.get(); button && button->is_enabled() != confirm)
    button->set_is_enabled(confirm);
}

void CrestSetupPanel::OnConfirmClicked() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  state->IssueUnlockRewardsAcceptedOrder(GatedContentType::CrestSetup);
  CrestConfig crest;
  crest.AttributeValues = Selection();
  state->SetCrestSetup(crest);
  // The realm state has the crest by now; this part only redraws the flags. It is skipped when the
  // settings or their flags material are not there, and the confirmation still completes.
  if (ClientRealmSetup* settings = ClientRealm::RealmSettings().get())
    if (engine::Material* flags = settings->CrestFlagsMaterial.get())
      ClientServices::Get().Crests->RenderFlag(*crest.AttributeValues, *flags,
                                               settings->CrestFlagsCompositeMaterial.get());
  m_manager.HideCurrentPanel(false);
}

void CrestSetupPanel::OnConfirmClickedDisabled() {
  // A choice that still costs gold is reported first, so the hint about an unchanged crest appears
  // only when no such choice was found.
  if (m_hasSelectedLockedGoldItems) Message(L::CR_Message_Locked);
  else if (!m_isInitialSetup && Selection() == m_previousAttributeValues) Message(L::Portrait_CR_Message_CantApply);
}

// Puts each row back to its baseline index, and does nothing when the selection already equals it.
void CrestSetupPanel::OnDiscardClicked() {
  if (Selection() == m_previousAttributeValues) return;
  for (size_t i = 0; i < m_attributeModifiers.size(); ++i)
    if (m_attributeModifiers[i] && i < m_previousAttributeValues.size())
      m_attributeModifiers[i]->SetIndex(m_previousAttributeValues[i]);
  // No preview button selects None, so the next frame step sees a changed shape and redraws even
  // if no row reports itself dirty.
  m_lastPreviewType = CrestPreviewType::None;
}

void CrestSetupPanel::OnDiscardClickedDisabled() { Message(L::DiscardChanges_Message_NoChanges); }

// Builds fresh rows from index 0 and randomises each. The baseline stays as Setup stored it, so
// the result counts as a change when it differs from that crest.
void CrestSetupPanel::OnRandomClicked() { BuildModifiers(true, nullptr); }

// Just records the shape; the next frame step notices the difference, retints the buttons, redraws
// and resizes the image.
void CrestSetupPanel::OnPreviewClicked(CrestPreviewType shape) { m_previewType = shape; }

}  // namespace ZarizadirEzoder
