/*
 * Lets the player enter a name, sends it to the realm and waits for the verdict. Confirming checks
 * the text, issues the request, resets the avatar's NameState to Unknown and sets m_nameSubmitted.
 * PanelFrameStepUpdate then polls NameState: a refusal shows a message and leaves the panel open,
 * while acceptance applies the last portrait and hides the panel. While the flag is set, the
 * confirm and back buttons are disabled and the text is grey.
 */
#include "ui/panels/army/NameSetupPanel.h"

#include "base/Utf8.h"
#include "engine/ui/controls.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/AvatarSettings.h"
#include "shell/ClientProfile.h"
#include "shell/ClientServices.h"
#include "shell/LanguageManager.h"
#include "text/ClientNotices.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/army/HeraldryPictures.h"
#include "ui/panels/army/PortraitSetupPanel.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::ShowNode;

// Counts decoded characters, not bytes: a precomposed é takes two bytes in UTF-8 but counts as 1.
// The loop moves on by the decoded Length, so Decode must report at least 1 for every input,
// malformed bytes included.
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) i += Utf8::Decode(text, i).Length;
  return count;
}

}  // namespace

NameSetupPanel::NameSetupPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::NameSetupPanel), m_manager(manager) {
  engine::Transform* root = Transform();
  m_compositeImage = ComponentAt<engine::ui::TextureWidget>(root, "CompositeImage");
  HeraldryPictures::UsePortraitCompositeMaterial(m_compositeImage.get());
  if (engine::Transform* title = Find(root, "Header/Title"))
    PanelNodes::SetText(title->scene_object()->get_component<engine::ui::Label>(), Localize(L::NameEntry_Title));
  PanelNodes::SetText(ComponentAt<engine::ui::Label>(root, "Message"), Localize(L::NameEntry_Text));
  m_backButton = InitialiseButton("Back", [this](engine::SceneObject&) { OnBackClicked(); }, nullptr,
                                  std::nullopt);
  m_confirmButton = InitialiseButton("Confirm", [this](engine::SceneObject&) { OnConfirmClicked(); },
                                     [this](engine::SceneObject&) { OnConfirmClickedDisabled(); },
                                     Localize(L::UI_Action_Confirm));
  m_backgroundMessage = ComponentAt<engine::ui::Label>(root, "BackgroundMessage");
  PanelNodes::SetText(m_backgroundMessage.get(), Localize(L::NameEntry_Message_EnterName));
  m_input = ComponentAt<engine::ui::InputField>(root, "NamePlate");
  if (engine::ui::InputField* input = m_input.get()) {
    input->char_limit = MaxNameLength;
    input->on_submit.push_back([this] { OnNameEntered(); });
    // The field's own label is preferred, with the child node as fallback; it is kept so the frame
    // step can grey the text.
    m_inputLabel = input->label.get() ? input->label.get() : ComponentAt<engine::ui::Label>(root, "NamePlate/Text");
    input->set_selected(true);
  }
}

// Does nothing if DestroyRenderTexture has already run, because that call empties the pointer.
NameSetupPanel::~NameSetupPanel() { HeraldryPictures::Destroy(m_compositeImage.get(), m_renderTexture); }

engine::ui::InputField* NameSetupPanel::Input() const { return m_input.get(); }

bool NameSetupPanel::IsValidName(std::string_view text) {
  const size_t length = CharacterCount(text);
  return length >= MinNameLength && length <= MaxNameLength;
}

bool NameSetupPanel::SetupFrom(const GamePanelInitialiser&) {
  CreateRenderTexture();
  return true;
}

void NameSetupPanel::CreateRenderTexture() {
  // A repeated setup reuses the existing texture, and one after DestroyRenderTexture makes a new
  // one. The clear below runs in both cases, so no earlier picture stays visible.
  if (!m_renderTexture) {
    m_renderTexture = HeraldryPictures::MakePortraitTexture();
    if (m_renderTexture) m_renderTexture->SetName("NameSetupPortrait");
    HeraldryPictures::Show(m_compositeImage.get(), m_renderTexture);
  }
  HeraldryPictures::ClearToTransparent(m_renderTexture.get());
}

void NameSetupPanel::DestroyRenderTexture() {
  HeraldryPictures::Destroy(m_compositeImage.get(), m_renderTexture);
}

std::string NameSetupPanel::EnteredText() const {
  const engine::ui::InputField* input = m_input.get();
  return input ? input->value() : std::string();
}

void NameSetupPanel::OnConfirmClicked() {
  const std::string name = EnteredText();
  // Submitting from the input field gets here without the confirm button, so its enabled state
  // cannot stand in for this check.
  if (!IsValidName(name)) return;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  // A name that cannot go into an order line is refused here with the
  // reason; nothing is sent and nothing is awaited.
  if (std::optional<ClientNotice> problem = ClientRealmState::OrderTextProblem(name)) {
    // Without services or texts the notice is taken in language index 0.
    const ClientRealmServices* services = state->Services();
    const ::ZarizadirEzoder::LanguageManager* texts = services ? services->Texts() : nullptr;
    state->ShowMessage(std::string(ClientNotices::Text(*problem, texts ? static_cast<int>(texts->GetLanguage()) : 0)),
                       true);
    return;
  }
  state->IssuePlayerNameRequest(name);
  // Wipes the verdict on an earlier attempt. If Invalid were left from the last name, the next
  // frame step would take it as the answer to this one.
  if (VorudizovEdade::AvatarSettings* avatar = state->AvatarSettings())
    avatar->NameState = VorudizovEdade::NameState::Unknown;
  m_nameSubmitted = true;
}

void NameSetupPanel::OnNameEntered() {
  if (engine::ui::InputField* input = m_input.get()) input->set_selected(false);
  OnConfirmClicked();
}

// Tells the player why confirm is disabled. A valid name gives no message, since the button is
// then only waiting for the answer.
void NameSetupPanel::OnConfirmClickedDisabled() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  const std::string name = EnteredText();
  if (name.empty()) state->ShowMessage(L::NameEntry_Message_EnterName, true);
  else if (!IsValidName(name)) state->ShowMessage(L::NameEntry_Message_NameTooShort, true);
}

void NameSetupPanel::OnBackClicked() {
  HideCurrentPanel();
  if (engine::ui::InputField* input = m_input.get()) input->set_selected(false);
  m_manager.TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Portrait, nullptr);
}

void NameSetupPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  // Read once per step, so the hint, the button state and the stored trial name all use the same
  // text.
  const std::string name = EnteredText();
  ShowNode(m_backgroundMessage.get(), name.empty());
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  VorudizovEdade::AvatarSettings* avatar = state ? state->AvatarSettings() : nullptr;
  // Unknown means no answer yet, so the wait goes on across frames. The flag is dropped first, so
  // each answer is handled once.
  if (m_nameSubmitted && avatar && avatar->NameState != VorudizovEdade::NameState::Unknown) {
    m_nameSubmitted = false;
    if (avatar->NameState == VorudizovEdade::NameState::Blacklisted) {
      state->ShowMessage(L::PLAYERNAME_IS_NOTPERMITTED, true);
    } else if (avatar->NameState == VorudizovEdade::NameState::Invalid) {
      state->ShowMessage(L::PLAYERNAME_IS_TAKEN, true);
    } else {
      // Any state other than Unknown, Blacklisted or Invalid counts as acceptance. The portrait
      // chosen earlier is sent only now, so a refused name leaves it unsent.
      if (const auto& portrait = PortraitSetupPanel::LastAppliedSettings()) state->SetPortraitSetup(*portrait);
      HideCurrentPanel();
      state->OnAvatarNameAccepted();
      // An unregistered player's name is also kept in the client profile.
      if (!ClientRealm::IsRegistered()) ClientProfile::SetTrialUserLordName(name);
    }
  }
  const engine::Color labelColour = m_nameSubmitted ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white();
  if (engine::ui::Label* label = m_inputLabel.get()) label->set_color(labelColour);
  if (engine::ui::Button* confirm = m_confirmButton.get()) {
    // After a refusal the flag is already cleared, so confirm is enabled again in the same step if
    // the text is still valid.
    const bool enabled = IsValidName(name) && !m_nameSubmitted;
    if (confirm->is_enabled() != enabled) confirm->set_is_enabled(enabled);
  }
  // The button should be enabled exactly when nothing is pending, so equal values mean it is out
  // of date: enabled (true) while submitted (true) leads to a switch to false.
  if (engine::ui::Button* back = m_backButton.get(); back && back->is_enabled() == m_nameSubmitted)
    back->set_is_enabled(!m_nameSubmitted);
  // The portrait is drawn again on each step, as long as there is a texture and settings have been
  // applied.
  if (m_renderTexture)
    if (const auto& portrait = PortraitSetupPanel::LastAppliedSettings())
      ClientServices::Get().Portraits->RenderPortrait(*m_renderTexture, HeraldryPictures::Values(*portrait));
}

}  // namespace ZarizadirEzoder
