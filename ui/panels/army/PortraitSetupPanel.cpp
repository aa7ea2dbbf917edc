/*
 * Runs the portrait editor: choice rows for the attributes, a composite picture that follows them,
 * and the Random, Discard and Confirm buttons. Setup decides whether this is a first choice, picks
 * the starting values, builds the rows and draws once. After that the rows raise Dirty flags,
 * which the frame step gathers into one redraw. The gender is kept in m_gender, apart from its
 * row, because the variation counts and choice names depend on it; changing it rebuilds the rows.
 * The saved selection is the baseline that Discard returns to and that Confirm compares with
 * before it stores the portrait and, outside the tutorial, hands it to the realm state.
 */
#include "ui/panels/army/PortraitSetupPanel.h"

#include "base/TimeHelpers.h"
#include "engine/core/registry.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/AvatarSettings.h"
#include "tuning/ConstructionCost.h"
#include "realm/model/RealmState.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/PortraitGenerator.h"
#include "text/LocalizedStringIDNames.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/army/HeraldryPictures.h"
#include "ui/panels/army/SetupsPanelGroup.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(PortraitSetupPanelOnEnable, "PortraitSetupPanelOnEnable", engine::Behaviour);

namespace {

using L = LocalizedStringID;
using A = VorudizovEdade::PortraitAttributeType;
using G = VorudizovEdade::GenderType;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::ShowNode;

// Indexed by the attribute's numeric value in MakeModifier, so the order here has to match
// PortraitAttributeType, with the gender at 0.
constexpr std::array<L, 8> kTitles{L::Portrait_Sex,        L::Portrait_Background, L::Portrait_Clothes,
                                   L::Portrait_Face,       L::Portrait_FacialHair, L::Portrait_Hair,
                                   L::Portrait_Helmet,     L::Portrait_HairColour};

using TimeHelpers::TwoDigits;

// Null when the group is not cached or the cached panel has another type, so callers test the
// result.
SetupsPanelGroup* GroupOf(GamePanelManager& manager) {
  return dynamic_cast<SetupsPanelGroup*>(manager.FindCachedPanel(GamePanelType::SetupsPanelGroupPanel));
}

}  // namespace

// A function-local static, so one value is shared by all instances and outlives them. It stays
// empty until ApplyChanges first writes it.
std::optional<PortraitConfig>& PortraitSetupPanel::LastAppliedSettings() {
  static std::optional<PortraitConfig> settings;
  return settings;
}

// The result is looked up as the name of a localized string. For example, a female helmet at index
// 0 gives "Portrait_Hat_Female_01", while the same index for a male gives
// "Portrait_Helmet_Male_01".
std::string PortraitSetupPanel::ChoiceIdentifier(GenderType gender, Attribute attribute, int32_t index) {
  std::string part;
  switch (attribute) {
    // The sex comes from the index here, not from the gender argument, so the row can name both
    // choices whatever is selected now. Backgrounds carry no gender part at all.
    case A::Gender: return std::string("Portrait_Sex_") + (index == 0 ? "Male_" : "Female_") + TwoDigits(index + 1);
    case A::Background: return "Portrait_Background_" + TwoDigits(index + 1);
    case A::Clothes: part = "Clothes_"; break;
    case A::Face: part = "Face_"; break;
    case A::FacialHair: part = "FacialHair_"; break;
    case A::HairStyle: part = "Hair_"; break;
    case A::Helmet: part = gender == G::Female ? "Hat_" : "Helmet_"; break;
    case A::HairColour: part = "HairColour_"; break;
    default: return {};
  }
  return "Portrait_" + part + (gender == G::Female ? "Female_" : "Male_") + TwoDigits(index + 1);
}

// Binds the buttons and the picture on the panel's node. The rows and the render texture wait for
// Setup, because they depend on the portrait and its gender.
PortraitSetupPanel::PortraitSetupPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::PortraitSetupPanel), m_manager(manager) {
  m_confirmButton = InitialiseButton("Confirm", [this](engine::SceneObject&) { OnConfirmClicked(); },
                                     [this](engine::SceneObject&) { OnConfirmClickedDisabled(); },
                                     Localize(L::UI_Action_Confirm));
  m_randomButton = InitialiseButton("Random", [this](engine::SceneObject&) { OnRandomClicked(); }, nullptr,
                                    Localize(L::UI_Action_Random));
  m_discardButton = InitialiseButton("Discard", [this](engine::SceneObject&) { OnDiscardClicked(); },
                                     [this](engine::SceneObject&) { OnDiscardClickedDisabled(); },
                                     Localize(L::UI_Action_DiscardChanges));
  m_compositeImage = ComponentAt<engine::ui::TextureWidget>(Transform(), "CompositeImage");
  HeraldryPictures::UsePortraitCompositeMaterial(m_compositeImage.get());
  if (engine::Transform* root = Transform()) {
    engine::SceneObject& node = *root->scene_object();
    // An existing component is reused, so building the panel again over the same node does not add
    // a second one.
    auto* onEnable = node.get_component<PortraitSetupPanelOnEnable>();
    if (!onEnable) onEnable = &node.add_component<PortraitSetupPanelOnEnable>();
    // Set only now, so an enable while the component is being added asks nothing.
    onEnable->Panel = this;
  }
}

// The component belongs to the node, which may outlive this panel. Clearing its back pointer makes
// a later enable do nothing instead of calling into a destroyed panel.
PortraitSetupPanel::~PortraitSetupPanel() {
  if (engine::Transform* root = Transform())
    if (auto* onEnable = root->scene_object()->get_component<PortraitSetupPanelOnEnable>()) onEnable->Panel = nullptr;
  HeraldryPictures::Destroy(m_compositeImage.get(), m_renderTexture);
}

void PortraitSetupPanel::OnPanelEnabled() {
  // Only inside a running realm: the manager then has the realm's state.
  if (ClientRealmState()) m_manager.RecreatePortrait();
}

// The type is written with its full scope because inside the class the bare name means the
// inherited function called here. With no realm state the answer is false.
bool PortraitSetupPanel::TutorialActive() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state && state->TutorialActive();
}

// Null for an attribute outside the array as well as for one whose row was dropped by
// BuildModifiers.
HeraldryChoiceRow* PortraitSetupPanel::Modifier(Attribute attribute) const {
  const auto i = static_cast<size_t>(attribute);
  return i < m_attributeModifiers.size() ? m_attributeModifiers[i].get() : nullptr;
}

// Hidden rows still report their index, so hiding a row does not by itself make the selection
// differ from the saved one.
std::vector<int32_t> PortraitSetupPanel::Selection() const {
  std::vector<int32_t> values(AttributeCount, -1);
  for (size_t i = 0; i < m_attributeModifiers.size(); ++i)
    if (m_attributeModifiers[i]) values[i] = m_attributeModifiers[i]->Index();
  return values;
}

void PortraitSetupPanel::Message(LocalizedStringID id) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ShowMessage(id);
}

// ---- setup -------------------------------------------------------------------------------------------

void PortraitSetupPanel::Setup(const PortraitConfig& portrait) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const VorudizovEdade::AvatarSettings* avatar = state ? state->AvatarSettings() : nullptr;
  // Set before the rows are built, because BuildModifiers reads it to decide whether the gender
  // row may be shown.
  m_isInitialSetup = (avatar && avatar->InitialPortraitSelection()) || TutorialActive();
  if (SetupsPanelGroup* group = GroupOf(m_manager)) {
    if (m_isInitialSetup || !avatar) group->SetHeaderTitle(L::Portrait_Title);
    else group->SetHeaderTitle(avatar->Name);
  }
  PortraitConfig config = portrait;
  // A second visit during the tutorial starts from the portrait confirmed before.
  if (m_isInitialSetup && LastAppliedSettings()) config = *LastAppliedSettings();
  ShowNode(m_confirmButton.get(), true);
  // A portrait without values falls back to the default male one; ChangeGender passes the same
  // flag as true for male.
  if (!config.AttributeValues || config.AttributeValues->empty()) config = PortraitConfig::CreateDefaultSetup(true);
  // Has to precede BuildModifiers, which asks for the variation counts of m_gender. A gender value
  // other than 0 is taken as female.
  m_gender = config.Gender() == 0 ? G::Male : G::Female;
  BuildModifiers(false, &config);
  UpdateButtons();
  // Setup can run many times on one panel, so the earlier texture is given up before a new one
  // takes its place.
  HeraldryPictures::Destroy(m_compositeImage.get(), m_renderTexture);
  m_renderTexture = HeraldryPictures::MakePortraitTexture();
  if (m_renderTexture) m_renderTexture->SetName("PortraitSetup");
  HeraldryPictures::ClearToTransparent(m_renderTexture.get());
  HeraldryPictures::Show(m_compositeImage.get(), m_renderTexture);
  Render();
  // A first choice gets no baseline here. Without one, ApplyChanges does not return early, so
  // confirming the untouched starting portrait still stores it.
  if (!m_isInitialSetup) SaveSelection();
  // A step of zero time settles the Dirty flags, the buttons and the tabs before the panel's first
  // real frame.
  PanelFrameStepUpdate(0);
}

void PortraitSetupPanel::DestroyRenderTexture() {
  HeraldryPictures::Destroy(m_compositeImage.get(), m_renderTexture);
}

// Replaces every row for the current gender, or drops it when there is nothing to choose. A null
// config starts each attribute at 0; with randomise set, the rows that are shown then pick their
// own index.
void PortraitSetupPanel::BuildModifiers(bool randomise, const PortraitConfig* config) {
  IPortraitCompositor& compositor = *ClientServices::Get().Portraits;
  for (int32_t t = 0; t < AttributeCount; ++t) {
    const auto type = static_cast<A>(t);
    int32_t value = 0;
    // A config with fewer than eight values is accepted: with five, attributes 5 to 7 start at 0.
    if (config && config->AttributeValues && static_cast<size_t>(t) < config->AttributeValues->size())
      value = (*config->AttributeValues)[static_cast<size_t>(t)];
    const int32_t count = compositor.AttributeVariationCount(m_gender, type);
    std::string_view name = engine::EnumNames<A>::name(type);
    ShowNode(Find(Find(Transform(), "Modifiers"), name), count >= 1);
    auto& slot = m_attributeModifiers[static_cast<size_t>(t)];
    // Only a renderable attribute loses its row when it has no variations. The others keep a row
    // object even though their node was hidden just above.
    if (count < 1 && PortraitGenerator::IsRenderableAttributeType(type)) {
      slot.reset();
      continue;
    }
    slot = MakeModifier(type, value, count);
    if (type == A::Gender) {
      // The row follows m_gender, not the config's value, so the two agree even when config is
      // null, as it is for Random.
      slot->SetIndex(static_cast<int32_t>(m_gender));
      // The gender is chosen once, with the first portrait.
      if (!m_isInitialSetup) {
        slot->Show(false);
        continue;
      }
    }
    if (type == A::Helmet && TutorialActive()) slot->Show(false);
    if (slot->Shown() && randomise) {
      const int32_t index = slot->Randomise(!m_isInitialSetup);
      // A new gender makes ChangeGender call BuildModifiers again from inside this loop. The
      // nested call does not randomise, so it goes no deeper. The slot reference still names the
      // array element, though the row in it is a new one, and the outer loop then rebuilds and
      // randomises the later attributes with the new gender's counts.
      if (type == A::Gender) ChangeGender(static_cast<G>(index));
    }
  }
}

// The hooks capture this and read m_gender when they are called, so a row must not outlive the
// panel; m_attributeModifiers owns the rows and keeps to that.
std::unique_ptr<HeraldryChoiceRow> PortraitSetupPanel::MakeModifier(Attribute type, int32_t value, int32_t count) {
  HeraldryChoiceRow::Hooks hooks;
  hooks.UnlockOf = [this, type](int32_t index) {
    HeraldryChoiceRow::Unlock unlock;
    const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
    const VorudizovEdade::AvatarSettings* avatar = state ? state->AvatarSettings() : nullptr;
    // The gender is never locked, and without avatar settings there is nothing to ask, so both
    // cases return the struct's defaults.
    if (!avatar || type == A::Gender) return unlock;
    const G gender = m_gender;
    unlock.Unlocked =
        avatar->IsPortraitAttributeUnlocked(*state, gender, type, index, unlock.Price, unlock.RequiredContent);
    return unlock;
  };
  hooks.ChoiceName = [this, type](int32_t index) {
    if (index < 0) return Localize(L::Portrait_None);
    const std::optional<L> id = LocalizedStringIDFromName(ChoiceIdentifier(m_gender, type, index));
    // An identifier with no matching localized string gives an empty name.
    return id ? Localize(*id) : std::string();
  };
  // A price of 50 becomes "50 <", the resource's enum name and ">".
  hooks.PriceText = [](int32_t price) {
    return std::to_string(price) + " <" +
           std::string(engine::EnumNames<ResourceType>::name(VorudizovEdade::RealmState::PortraitUnlockResource)) + ">";
  };
  hooks.CanAfford = [this](int32_t price) {
    const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
    return state && state->HasResourceQuantity(VorudizovEdade::RealmState::PortraitUnlockResource, price);
  };
  hooks.Buy = [this](HeraldryChoiceRow& row) {
    if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
      state->IssuePortraitAttributeUnlock(m_gender, static_cast<A>(row.Attribute()), row.Index());
  };
  hooks.BuyDisabled = [this](HeraldryChoiceRow& row, engine::SceneObject& button) {
    const VorudizovEdade::ConstructionCost cost(VorudizovEdade::RealmState::PortraitUnlockResource,
                                                row.CurrentUnlock().Price);
    ShowInsufficientResourcesMessage(&button, cost, false, false);
  };
  hooks.ArrowsAllowBuyables = [this] { return !TutorialActive(); };
  // The highest index in the shared hair colour list: six colours give 5. A missing or empty list
  // gives -1.
  int32_t fallbackHighest = -1;
  if (const ClientSharedUISetup* shared = Client::Instance().SharedUISettings())
    fallbackHighest = static_cast<int32_t>(shared->AvatarHairColourPivots.size()) - 1;
  std::string_view name = engine::EnumNames<A>::name(type);
  return std::make_unique<HeraldryChoiceRow>(Find(Find(Transform(), "Modifiers"), name), static_cast<int32_t>(type),
                                             count, type == A::FacialHair || type == A::Helmet, fallbackHighest,
                                             Localize(kTitles[static_cast<size_t>(type)]), std::move(hooks), value);
}

// The gender is stored first because BuildModifiers reads it. The other choices fall back to the
// new gender's defaults, since indices of the old gender need not exist for the new one.
void PortraitSetupPanel::ChangeGender(GenderType gender) {
  if (gender == m_gender) return;
  m_gender = gender;
  const PortraitConfig defaults = PortraitConfig::CreateDefaultSetup(gender == G::Male);
  BuildModifiers(false, &defaults);
}

// ---- the frame ----------------------------------------------------------------------------------------

void PortraitSetupPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  bool anyDirty = false;
  for (int32_t t = 0; t < AttributeCount; ++t) {
    HeraldryChoiceRow* row = m_attributeModifiers[static_cast<size_t>(t)].get();
    if (!row || !row->Dirty) continue;
    // The flag is cleared and the index read before ChangeGender runs, because the rebuild
    // destroys this row and leaves the pointer dangling.
    row->Dirty = false;
    anyDirty = true;
    // A new gender rebuilds every row; the loop goes on over the new rows.
    if (t == static_cast<int32_t>(A::Gender)) ChangeGender(static_cast<G>(row->Index()));
  }
  // Rows made by a gender change may already be marked. Clearing them here keeps one change from
  // causing a second redraw next frame.
  for (auto& row : m_attributeModifiers)
    if (row) row->Dirty = false;
  if (anyDirty) Render();
  for (auto& row : m_attributeModifiers)
    if (row) row->RefreshBuyButton();
  UpdateButtons();
  // Runs after UpdateButtons, which decides whether Discard is shown. Random stands at x -260
  // beside a visible Discard and moves to -40 when it is hidden.
  if (engine::Transform* random = Find(Transform(), "Random")) {
    engine::Transform* discard = Find(Transform(), "Discard");
    const engine::Vector3 p = random->local_position();
    random->set_local_position({discard && discard->scene_object()->self_active() ? -260.0f : -40.0f, p.y, p.z});
  }
  if (m_isInitialSetup)
    if (SetupsPanelGroup* group = GroupOf(m_manager)) group->ShowTabs(false);
}

// Does nothing without a texture, as before the first Setup.
void PortraitSetupPanel::Render() {
  if (!m_renderTexture) return;
  // Missing rows are drawn with 0, unlike Selection, which reports them as -1. Entry 0 comes from
  // m_gender, not from the gender row.
  std::vector<int32_t> attributes(AttributeCount, 0);
  attributes[0] = static_cast<int32_t>(m_gender);
  for (int32_t t = 1; t < AttributeCount; ++t)
    if (const HeraldryChoiceRow* row = m_attributeModifiers[static_cast<size_t>(t)].get())
      attributes[static_cast<size_t>(t)] = row->Index();
  ClientServices::Get().Portraits->RenderPortrait(*m_renderTexture, attributes);
}

void PortraitSetupPanel::UpdateButtons() {
  const bool tutorial = TutorialActive();
  ShowNode(m_discardButton.get(), !tutorial);
  // During the tutorial the lock flags and the Confirm button keep the state they had.
  if (tutorial) return;
  m_hasSelectedLockedItems = m_hasSelectedLockedContentItems = false;
  // The first locked row decides both flags. If it has a price of 50 and needs no content, only
  // the price flag is set, and later rows are not looked at.
  for (const auto& row : m_attributeModifiers) {
    if (!row) continue;
    const HeraldryChoiceRow::Unlock unlock = row->CurrentUnlock();
    if (unlock.Unlocked) continue;
    m_hasSelectedLockedItems = unlock.Price > 0;
    m_hasSelectedLockedContentItems = unlock.RequiredContent != GatedContentType::None;
    break;
  }
  // With no saved selection the portrait counts as changed.
  const bool changed = !m_previousAttributeValues || *m_previousAttributeValues != Selection();
  if (engine::ui::Button* discard = m_discardButton.get(); discard && discard->is_enabled() != changed)
    discard->set_is_enabled(changed);
  const bool confirm = !m_hasSelectedLockedItems && !m_hasSelectedLockedContentItems;
  if (engine::ui::Button* button = m_confirmButton.get(); button && button->is_enabled() != confirm)
    button->set_is_enabled(confirm);
}

// ---- the buttons ---------------------------------------------------------------------------------------

void PortraitSetupPanel::ApplyChanges() {
  // The comparison uses the rows as they stand, before entry 0 is replaced by m_gender, just as
  // SaveSelection stored them.
  const std::vector<int32_t> selection = Selection();
  if (m_previousAttributeValues && *m_previousAttributeValues == selection) return;
  PortraitConfig portrait;
  portrait.AttributeValues = selection;
  (*portrait.AttributeValues)[0] = static_cast<int32_t>(m_gender);
  // Kept during the tutorial too, where Setup uses it on a second visit and nothing is sent to the
  // realm yet.
  LastAppliedSettings() = portrait;
  if (!TutorialActive())
    if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->SetPortraitSetup(portrait);
  SaveSelection();
}

// HideCurrentPanel names no panel, so it runs while this one is current; the name panel is opened
// afterwards.
void PortraitSetupPanel::OnConfirmClicked() {
  ApplyChanges();
  m_manager.HideCurrentPanel(false);
  if (TutorialActive()) m_manager.TryShowNameSetupPanel();
}

void PortraitSetupPanel::OnConfirmClickedDisabled() {
  // The flags are those of the last UpdateButtons. A priced lock is reported first; otherwise the
  // general message appears, except during a first choice.
  if (m_hasSelectedLockedItems) Message(L::Portrait_Message_Locked);
  else if (!m_isInitialSetup) Message(L::Portrait_CR_Message_CantApply);
}

void PortraitSetupPanel::OnDiscardClicked() {
  if (!m_previousAttributeValues || *m_previousAttributeValues == Selection()) return;
  // Saved selections come from Selection, which returns one entry per attribute, so the row's
  // position is a valid index into them.
  for (size_t i = 0; i < m_attributeModifiers.size(); ++i)
    if (m_attributeModifiers[i]) m_attributeModifiers[i]->SetIndex((*m_previousAttributeValues)[i]);
  // The picture is redrawn directly below, so the flags are dropped to avoid drawing it again in
  // the next frame.
  for (auto& row : m_attributeModifiers)
    if (row) row->Dirty = false;
  Render();
}

void PortraitSetupPanel::OnDiscardClickedDisabled() { Message(L::DiscardChanges_Message_NoChanges); }

void PortraitSetupPanel::OnRandomClicked() { BuildModifiers(true, nullptr); }

}  // namespace ZarizadirEzoder
