/*
 * Connects buttons, sliders and toggles of the interface to callbacks and keeps a node at a fixed
 * pixel size. MakeURLButton fills in a click behaviour's handlers; on a click the address is
 * checked, then opened, and a failure comes back as a notice through the caller's callback. The
 * slider and toggle behaviours subscribe in on_start to the control on their own node and pass its
 * new value to one callback, which may be left unset.
 */
#include "ui/framework/ButtonHelpers.h"

#include <cctype>

#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "engine/core/log.h"
#include "engine/services/url_opener.h"
#include "base/CompositeFormat.h"
#include "shell/Client.h"
#include "shell/UIButtonClick.h"
#include "text/ClientNotices.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(UIFixedScale, "UIFixedScale", engine::Behaviour);
ENGINE_COMPONENT(UISliderHandle, "UISliderHandle", engine::Behaviour);
ENGINE_COMPONENT(UIToggleClick, "UIToggleClick", engine::Behaviour);

void SetLocalizedButtonName(UIButtonClick& click, LocalizedStringID id) {
  if (id == LocalizedStringID::None) return;
  click.SetButtonName(Localize(id));
}

namespace {

bool IsSecureWebAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  // tolower is defined only for unsigned char values and EOF, hence the cast for bytes above 127.
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return true;
}

}  // namespace

std::string URLNotOpenedNotice(const std::string& address, bool refused) {
  const int language = static_cast<int>(Client::Instance().LanguageManager().GetLanguage());
  // An empty address leaves nothing to show the player, so it gets the same notice as a refused
  // one.
  if (refused || address.empty()) return std::string(ClientNotices::Text(ClientNotice::PageAddressUnknown, language));
  return StringFormat(std::string(ClientNotices::Text(ClientNotice::NoPageOpener, language)), address);
}

void MakeURLButton(UIButtonClick& click, const std::string& url, URLNotOpened notOpened) {
  if constexpr (Client::IsWebGL && !Client::IsEditor) {
    // The web page opens the link on the press itself.
    click.HandlePress = true;
    // The press does the work here, so no click handler may remain to act a second time.
    click.OnClicked = nullptr;
    return;
  }
  click.HandlePress = false;
  click.OnPressedDown = nullptr;
  // The address and the callback are held by value, because the click comes after this call has
  // returned.
  click.OnClicked = [url, notOpened = std::move(notOpened)](engine::SceneObject&) {
    // A link from the settings or the server opens only as a secure web page.
    const bool secure = IsSecureWebAddress(url);
    if (secure && engine::open_url(url)) return;
    engine::log::warning(secure ? "No program opened the page {}" : "Not a secure web address, not opened: {}", url);
    if (notOpened) notOpened(URLNotOpenedNotice(url, !secure));
  };
}

UICostButton::UICostButton(engine::ui::Button* button, std::string_view valueLabelName) : m_button(button) {
  if (!button) return;
  if (engine::Transform* node = TransformHelpers::FindIncludingInactive(button->transform(), valueLabelName))
    m_valueLabel = node->scene_object()->get_component<engine::ui::Label>();
}

engine::ui::Button* UICostButton::Button() const { return m_button.get(); }

void UICostButton::SetValue(const std::string& text) {
  if (engine::ui::Label* label = m_valueLabel.get()) label->set_text(text);
}

void UIFixedScale::on_start() {
  engine::Transform* root = transform();
  while (root->parent()) root = root->parent();
  m_uiRoot = root->scene_object()->get_component<engine::ui::Root>();
}

void UIFixedScale::on_update() {
  const engine::ui::Root* root = m_uiRoot.get();
  if (!root || root->active_height() <= 0 || engine::Screen::height() <= 0) return;
  // With a screen height of 1080 and an active height of 720 the factor is 1.5 and the node's
  // scale about 0.667. It is worked out at each update, so a resized window is followed.
  const float factor = static_cast<float>(engine::Screen::height()) / static_cast<float>(root->active_height());
  transform()->set_local_scale(engine::Vector3::one() * (1.0f / factor));
}

void UISliderHandle::on_start() {
  if (auto* slider = scene_object()->get_component<engine::ui::Slider>())
    slider->on_change.push_back([this] { OnSliderChange(); });
}

void UISliderHandle::OnSliderChange() {
  if (!OnSliderChanged) return;
  // The change callback carries no argument, so the value is read from the control that is current
  // while it runs.
  if (const engine::ui::ProgressBar* bar = engine::ui::ProgressBar::current()) OnSliderChanged(bar->value);
}

void UIToggleClick::on_start() {
  if (auto* toggle = scene_object()->get_component<engine::ui::Toggle>())
    toggle->on_change.push_back([this] { OnToggleClick(); });
}

void UIToggleClick::OnToggleClick() {
  if (!OnToggleClicked) return;
  if (const engine::ui::Toggle* toggle = engine::ui::Toggle::current())
    OnToggleClicked(toggle->value);
}

}  // namespace ZarizadirEzoder
