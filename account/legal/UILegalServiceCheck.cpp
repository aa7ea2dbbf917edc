#include "account/legal/UILegalServiceCheck.h"

#include "base/CompositeFormat.h"
#include "engine/core/application_info.h"
#include "engine/core/registry.h"
#include "engine/services/url_opener.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/LanguageManager.h"
#include "shell/UIButtonClick.h"
#include "text/ClientNotices.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(UILegalServiceCheck, "UILegalServiceCheck", engine::Behaviour);

namespace {

// The first label at or below the node, inactive nodes included, depth first.
engine::ui::Label* FirstLabelBelow(engine::Transform& node, int depth = 0) {
  if (depth > 1000) return nullptr;
  if (auto* label = node.scene_object()->get_component<engine::ui::Label>()) return label;
  for (int i = 0; i < node.child_count(); ++i)
    if (engine::ui::Label* found = FirstLabelBelow(*node.get_child(i), depth + 1)) return found;
  return nullptr;
}

UIButtonClick& ClickOf(engine::SceneObject& object) {
  if (auto* click = object.get_component<UIButtonClick>()) return *click;
  return object.add_component<UIButtonClick>();
}

ClientDisplaySetup* DisplaySettings() {
  if (Client::HasInstance())
    if (ClientDisplaySetup* settings = Client::DisplaySettings()) return settings;
  return engine::find_first<ClientDisplaySetup>();
}

Language SystemTextLanguage() {
  switch (engine::ApplicationInfo::system_language()) {
    case engine::SystemLanguage::French: return Language::French;
    case engine::SystemLanguage::German: return Language::German;
    case engine::SystemLanguage::Spanish: return Language::Spanish;
    default: return Language::English;
  }
}

}  // namespace

UILegalServiceCheck::~UILegalServiceCheck() = default;

void UILegalServiceCheck::Initialise() {
  if (Client::IsSmallScreen()) {
    if (ClientDisplaySetup* display = DisplaySettings()) {
      const float panels = display->SmallScreenSettings.ModalPanelsScale;
      const float logo = display->SmallScreenSettings.LoginTitleLogoScale;
      if (engine::Transform* scaled = m_scaledPanels.get()) scaled->set_local_scale({panels, panels, panels});
      if (engine::ui::Sprite* title = m_title.get()) title->transform()->set_local_scale({logo, logo, logo});
    }
  }
  if (engine::ui::Button* accept = m_acceptButton.get())
    if (engine::ui::Label* label = FirstLabelBelow(*accept->transform()))
      label->set_text(std::string(GetLanguageManager().GetLocalizedString(LocalizedStringID::Continue_Action_Realm)));
  if (!m_hooked) {
    m_hooked = true;
    for (ButtonData& row : m_buttons) {
      if (engine::ui::Toggle* toggle = row.m_toggle.get()) {
        const ButtonIDS type = row.m_type;
        toggle->on_change.push_back([this, type] {
          if (type == ButtonIDS::PrivacyPolicy) OnPrivacyToggleClicked();
          else OnEULAToggleClicked();
        });
      }
      if (engine::SceneObject* link = row.m_button.get()) {
        const ButtonIDS type = row.m_type;
        ClickOf(*link).OnClicked = [this, type](engine::SceneObject&) {
          if (type == ButtonIDS::PrivacyPolicy) OnPrivacyPolicyRequested();
          else if (type == ButtonIDS::EULA) OnEULARequested();
        };
      }
    }
  }
  ShowBackground(true);
  ShowButtons(false);
}

void UILegalServiceCheck::ShowButtons(bool show) {
  engine::SceneObject* root = m_buttonsRoot.get();
  if (!show) {
    if (root) root->set_active(false);
    return;
  }
  for (ButtonData& row : m_buttons) {
    engine::SceneObject* button = row.m_button.get();
    if (!button) continue;
    button->set_active(true);
    if (engine::ui::Label* label = FirstLabelBelow(button->transform())) label->set_text(GetLocalisedString(row.m_type));
  }
  if (root) root->set_active(true);
  if (engine::ui::Button* accept = m_acceptButton.get()) accept->scene_object()->set_active(true);
  SetAcceptButtonUICorrectState();
}

std::string UILegalServiceCheck::GetLocalisedString(ButtonIDS type) {
  switch (type) {
    case ButtonIDS::PrivacyPolicy:
      return std::string(GetLanguageManager().GetLocalizedString(LocalizedStringID::Privacy_Policy_Acknowledgement));
    case ButtonIDS::EULA:
      return std::string(GetLanguageManager().GetLocalizedString(LocalizedStringID::EULA_Policy_Acknowledgement));
    default: return "NOT_LOCALISED";
  }
}

void UILegalServiceCheck::SetAcceptButtonUICorrectState() {
  bool privacy = true;
  bool eula = true;
  for (const ButtonData& row : m_buttons) {
    const engine::ui::Toggle* toggle = row.m_toggle.get();
    const bool on = toggle && toggle->value;
    if (row.m_type == ButtonIDS::PrivacyPolicy) privacy = on;
    else if (row.m_type == ButtonIDS::EULA) eula = on;
  }
  if (engine::ui::Button* accept = m_acceptButton.get()) accept->set_is_enabled(privacy && eula);
}

std::vector<TermsOfServiceSelectionType> UILegalServiceCheck::AcknowledgedDocuments() const {
  std::vector<TermsOfServiceSelectionType> kinds;
  for (const ButtonData& row : m_buttons) {
    const engine::ui::Toggle* toggle = row.m_toggle.get();
    if (!toggle || !toggle->value) continue;
    if (row.m_type == ButtonIDS::PrivacyPolicy) kinds.push_back(TermsOfServiceSelectionType::PrivacyPolicy);
    else if (row.m_type == ButtonIDS::EULA) kinds.push_back(TermsOfServiceSelectionType::EndUserLicenseAgreement);
  }
  return kinds;
}

void UILegalServiceCheck::ShowMessageBox(bool show) {
  if (engine::SceneObject* root = m_messageBox.m_root.get()) root->set_active(show);
  if (engine::SceneObject* retry = m_messageBox.m_retryButton.get()) retry->set_active(false);
}

void UILegalServiceCheck::ShowMessageBox(bool show, LocalizedStringID id, const std::vector<std::string>& arguments) {
  ShowMessageBox(show);
  if (engine::ui::Label* text = m_messageBox.m_text.get()) {
    const std::string_view format = GetLanguageManager().GetLocalizedString(id);
    text->set_text(arguments.empty() ? std::string(format) : StringFormat(format, arguments[0]));
  }
}

void UILegalServiceCheck::ShowFailure(std::function<void()> retry) {
  ShowButtons(false);
  ShowMessageBox(true, LocalizedStringID::MainMenu_ConnectionErrorText);
  engine::SceneObject* button = m_messageBox.m_retryButton.get();
  if (!button) return;
  if (engine::ui::Label* label = FirstLabelBelow(button->transform()))
    label->set_text(std::string(GetLanguageManager().GetLocalizedString(LocalizedStringID::MainMenu_ConnectionErrorOK)));
  button->set_active(true);
  auto pending = std::make_shared<std::function<void()>>(std::move(retry));
  ClickOf(*button).OnClicked = [pending](engine::SceneObject&) {
    std::function<void()> run = std::move(*pending);
    *pending = nullptr;
    if (run) run();
  };
}

void UILegalServiceCheck::ShowBackground(bool show) {
  if (engine::ui::Sprite* image = m_background.m_backgroundImage.get()) image->scene_object()->set_active(show);
  if (engine::ui::Sprite* title = m_background.m_backgroundTitle.get()) title->scene_object()->set_active(show);
}

LanguageManager& UILegalServiceCheck::GetLanguageManager() {
  if (Client::HasInstance()) return Client::Instance().LanguageManager();
  if (!m_languageManager) m_languageManager = std::make_unique<LanguageManager>(SystemTextLanguage(), nullptr);
  return *m_languageManager;
}

engine::ui::Button* UILegalServiceCheck::AcceptButton() const { return m_acceptButton.get(); }

void UILegalServiceCheck::SetAcceptHandler(std::function<void()> handler) {
  engine::ui::Button* accept = m_acceptButton.get();
  if (!accept) return;
  ClickOf(*accept->scene_object()).OnClicked = [handler = std::move(handler)](engine::SceneObject&) {
    if (handler) handler();
  };
}

void UILegalServiceCheck::OpenLegalPage(TermsOfServiceSelectionType type) {
  const std::optional<std::string> address = ClientComponent::GetLegalPageURL(type);
  if (address && OpenURL(*address)) return;
  ShowLinkNotOpened(address.value_or(std::string()));
}

void UILegalServiceCheck::ShowLinkNotOpened(const std::string& address) {
  // The player asked for a page and must learn why none appeared: the
  // notice takes the rows' place until OK brings them back, toggles as they were.
  ShowButtons(false);
  ShowMessageBox(true);
  if (engine::ui::Label* text = m_messageBox.m_text.get())
    text->set_text(LinkNotOpenedText(GetLanguageManager().GetLanguage(), address));
  engine::SceneObject* button = m_messageBox.m_retryButton.get();
  if (!button) return;
  if (engine::ui::Label* label = FirstLabelBelow(button->transform()))
    label->set_text(std::string(GetLanguageManager().GetLocalizedString(LocalizedStringID::MainMenu_ConnectionErrorOK)));
  button->set_active(true);
  ClickOf(*button).OnClicked = [this](engine::SceneObject&) {
    ShowMessageBox(false);
    ShowButtons(true);
  };
}

std::string UILegalServiceCheck::LinkNotOpenedText(Language language, const std::string& address) {
  // Said in the window's own language; the address, when there is one, is
  // there for the player to open elsewhere.
  const int table = static_cast<int>(language);
  if (address.empty()) return std::string(ClientNotices::Text(ClientNotice::PageAddressUnknown, table));
  return StringFormat(std::string(ClientNotices::Text(ClientNotice::NoPageOpener, table)), address);
}

void UILegalServiceCheck::OnPrivacyPolicyRequested() { OpenLegalPage(TermsOfServiceSelectionType::PrivacyPolicy); }
void UILegalServiceCheck::OnTOSRequested() { OpenLegalPage(TermsOfServiceSelectionType::TermsOfService); }
void UILegalServiceCheck::OnEULARequested() {
  OpenLegalPage(TermsOfServiceSelectionType::EndUserLicenseAgreement);
}

bool UILegalServiceCheck::OpenURL(const std::string& address) { return engine::open_url(address); }

}  // namespace ZarizadirEzoder
