#include "ui/framework/ButtonHelpers.h"

#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(UIFixedScale, "UIFixedScale", engine::Behaviour);
ENGINE_COMPONENT(UISliderHandle, "UISliderHandle", engine::Behaviour);
ENGINE_COMPONENT(UIToggleClick, "UIToggleClick", engine::Behaviour);

UICostButton::UICostButton(engine::ui::Button* button, std::string_view valueLabelName) : m_button(button) {
  if (!button) return;
  if (engine::Transform* node = TransformHelpers::FindIncludingInactive(button->transform(), valueLabelName))
    m_valueLabel = node->scene_object()->get_component<engine::ui::Label>();
}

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
  const float factor = static_cast<float>(engine::Screen::height()) / static_cast<float>(root->active_height());
  transform()->set_local_scale(engine::Vector3::one() * (1.0f / factor));
}

void UISliderHandle::on_start() {
  if (auto* slider = scene_object()->get_component<engine::ui::Slider>())
    slider->on_change.push_back([this] { OnSliderChange(); });
}

void UISliderHandle::OnSliderChange() {
  if (!OnSliderChanged) return;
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
