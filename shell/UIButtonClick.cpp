#include "shell/UIButtonClick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(UIButtonClick, "UIButtonClick", engine::Behaviour);
ENGINE_COMPONENT(UIButtonClickDrag, "UIButtonClickDrag", UIButtonClick);
ENGINE_COMPONENT(FlashingButton, "FlashingButton", UIButtonClick);
ENGINE_COMPONENT(UIButtonRepeat, "UIButtonRepeat", engine::Behaviour);

namespace {

// The first node of that name below the object, inactive nodes included.
engine::SceneObject* FindBelow(engine::SceneObject& object, std::string_view name) {
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.child_count(); ++i) {
    engine::SceneObject* child = t.get_child(i)->scene_object();
    if (child->name() == name) return child;
    if (engine::SceneObject* deeper = FindBelow(*child, name)) return deeper;
  }
  return nullptr;
}

UIButtonClick* ParentClick(const engine::SceneObject& object) {
  engine::Transform* parent = object.transform().parent();
  return parent ? parent->scene_object()->get_component<UIButtonClick>() : nullptr;
}

bool Named(const engine::SceneObject& object, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), object.name()) != names.end();
}

bool ConfirmKeyDown() {
  return engine::Input::key_down(engine::Key::Return) || engine::Input::key_down(engine::Key::KeypadEnter);
}

}  // namespace

// ---- the click -------------------------------------------------------------------------------

bool UIButtonClick::IsBeingIgnored() const {
  const engine::SceneObject* object = scene_object();
  const auto* button = object->get_component<engine::ui::Button>();
  if (button && button->ignore_input_when_underbright)
    if (auto* widget = object->get_component<engine::ui::Widget>(); widget && widget->final_overbright() < 0)
      return true;
  if (!enabled()) return true;
  if (ButtonClickRealm && ButtonClickRealm->TutorialActive() && ButtonClickRealm->IsButtonDisabled(*object))
    return true;
  return false;
}

void UIButtonClick::OnClick() {
  engine::SceneObject* object = scene_object();
  if (!object) return;
  // 1. A proxy child clicks its parent.
  if (ParentProxy)
    if (UIButtonClick* parent = ParentClick(*object)) {
      parent->OnClick();
      return;
    }
  // 2. Only the left mouse button clicks; touches of any finger do.
  if (engine::ui::EventCamera::current_scheme == engine::ui::ControlScheme::mouse &&
      engine::ui::EventCamera::current_touch_id != -1)
    return;
  // 3. The release that ends an auto-repeat.
  if (auto* repeat = object->get_component<UIButtonRepeat>(); repeat && repeat->RepeatCount >= 1) {
    repeat->RepeatCount = 0;
    return;
  }
  // 4. Underbright, disabled, or held back by the tutorial.
  if (IsBeingIgnored()) return;
  if (ButtonClickRealm) {
    // 5. Just after a blocking order was pending.
    if (m_lastPendingMessageTime > 0 &&
        static_cast<float>(engine::Time::time()) - m_lastPendingMessageTime < InputDelayTime)
      return;
    // 6. A panel on its way in or out.
    if (ButtonClickRealm->IsButtonPanelTransitioning(*object)) return;
  }
  Execute();
}

void UIButtonClick::Execute() {
  engine::SceneObject* object = scene_object();
  WasAnyButtonClicked = true;
  auto* button = object->get_component<engine::ui::Button>();
  if (!button || button->is_enabled()) {
    if (OnClicked) OnClicked(*object);
  } else if (OnClickedDisabled) {
    OnClickedDisabled(*object);
    ClientServices::Get().Sound->TriggerUISound("realm_ui_action_disabled_button_clicked");
  }
  if (Client::HasInstance()) Client::Instance().GlobalOnButtonClicked(object);
}

void UIButtonClick::OnPress(bool down) {
  if (!HandlePress) return;
  engine::SceneObject* object = scene_object();
  if (ParentProxy)
    if (UIButtonClick* parent = ParentClick(*object)) {
      parent->OnClick();
      return;
    }
  if (down && OnPressedDown) {
    OnPressedDown(*object);
  } else if (ButtonClickRealm) {
    ButtonClickRealm->OnPress(down);
  }
}

void UIButtonClick::on_update() {
  // The time of the last frame with a blocking order is kept until the
  // delay has run out, so that the click in the frames just after it is
  // still refused.
  const float now = static_cast<float>(engine::Time::time());
  if (ButtonClickRealm && ButtonClickRealm->HasBlockingPendingOrder())
    m_lastPendingMessageTime = now;
  else if (now - m_lastPendingMessageTime >= InputDelayTime)
    m_lastPendingMessageTime = 0;
  HandleKeys(true);
}

void UIButtonClick::HandleKeys(bool escape) {
  engine::SceneObject* object = scene_object();
  if (!OnClicked || !ButtonClickRealm || !object->active_in_tree()) return;
  auto* button = object->get_component<engine::ui::Button>();
  if (!button || !button->is_enabled() || !ButtonClickRealm->IsPanelButton(*object)) return;
  if (escape && engine::Input::key_down(engine::Key::Escape)) {
    if (Named(*object, {"Back", "Exit", "BackOrExit", "Cancel"})) {
      ButtonClickRealm->OnEscapeHandled();
      OnClick();
    }
  } else if (ConfirmKeyDown() && Named(*object, {"Confirm", "Accept"})) {
    OnClick();
  }
}

void UIButtonClick::EnableClicks(bool enable) {
  if (auto* box = scene_object()->get_component<engine::BoxCollider>()) box->enabled = enable;
}

void UIButtonClick::SetButtonName(const std::string& text) {
  if (engine::SceneObject* node = FindBelow(*scene_object(), "Label"))
    if (auto* label = node->get_component<engine::ui::Label>()) label->set_text(text);
}

// ---- drags -------------------------------------------------------------------------------------

void UIButtonClickDrag::on_drag(engine::Vector2) {
  if (!enabled()) return;
  engine::SceneObject* object = scene_object();
  auto* button = object->get_component<engine::ui::Button>();
  if (!button || button->is_enabled()) {
    if (OnDragged) {
      OnDragged(*object);
      if (Client::HasInstance()) Client::Instance().GlobalOnButtonClicked(object);
    }
  } else if (OnDraggedWhenDisabled) {
    OnDraggedWhenDisabled(*object);
  }
}

// ---- flashing ------------------------------------------------------------------------------------

FlashingButton::~FlashingButton() {
  if (TutorialFlashingButton == this) TutorialFlashingButton = nullptr;
}

engine::ui::Sprite* FlashingButton::BackgroundSprite() const { return m_backgroundSprite.get(); }

void FlashingButton::on_create() {
  engine::SceneObject* object = scene_object();
  engine::ui::Sprite* sprite = nullptr;
  if (engine::SceneObject* background = FindBelow(*object, "Background"))
    sprite = background->get_component<engine::ui::Sprite>();
  if (!sprite) sprite = object->get_component<engine::ui::Sprite>();
  m_backgroundSprite = sprite;
}

void FlashingButton::on_update() {
  Update(static_cast<float>(engine::Time::unscaled_delta_time()));
  engine::SceneObject* object = scene_object();
  if (ConfirmKeyDown() && Named(*object, {"Confirm", "Accept"})) OnClick();
}

void FlashingButton::Update(float deltaTime) {
  if (m_tutorialFlashTimeLeft > 0) {
    m_tutorialFlashTimeLeft -= deltaTime;
    if (m_tutorialFlashTimeLeft <= 0) {
      StopFlash();
      m_tutorialNoFlashTimeLeft = TutorialNoFlashDuration;
    }
  } else if (m_tutorialNoFlashTimeLeft > 0) {
    m_tutorialNoFlashTimeLeft -= deltaTime;
    if (m_tutorialNoFlashTimeLeft <= 0) {
      m_flashTime = 0;
      m_flashOnce = false;
      m_flashing = true;
      m_tutorialFlashTimeLeft = 1.5f;
    }
  }
  if (!m_flashing) return;
  engine::ui::Sprite* sprite = m_backgroundSprite.get();
  if (sprite) sprite->set_overbright(std::sin(m_flashTime / m_flashDuration * std::numbers::pi_v<float>));
  m_flashTime += deltaTime;
  if (m_flashTime >= m_flashDuration) {
    m_flashTime = 0;
    if (m_flashOnce) {
      m_flashing = false;
      if (sprite) sprite->set_overbright(0);
    }
  }
}

void FlashingButton::SetActive(bool active) {
  engine::SceneObject* object = scene_object();
  if (!object->self_active() && active) {
    if (engine::ui::Sprite* sprite = m_backgroundSprite.get()) sprite->set_overbright(0);
    m_flashTime = 0;
  }
  object->set_active(active);
}

void FlashingButton::StopFlash() {
  if (m_flashTime < m_flashDuration / 2) m_flashTime = m_flashDuration - m_flashTime;
  m_flashOnce = true;
}

void FlashingButton::StartFlash(bool once) {
  m_flashTime = 0;
  m_flashing = true;
  m_flashOnce = once;
}

void FlashingButton::StartTutorialFlash() {
  TutorialFlashingButton = this;
  m_tutorialNoFlashTimeLeft = 0.75f;
  m_flashDuration = TutorialFlashDuration;
  m_tutorialFlashTimeLeft = 0;
  if (m_flashTime < 0.25f) m_flashTime = 0.5f - m_flashTime;
  m_flashOnce = true;
}

void FlashingButton::StopTutorialFlash() {
  TutorialFlashingButton = nullptr;
  m_flashDuration = DefaultFlashDuration;
  m_tutorialFlashTimeLeft = 0;
  m_tutorialNoFlashTimeLeft = 0;
}

// ---- auto-repeat -----------------------------------------------------------------------------------

void UIButtonRepeat::Reset() {
  m_nextDelay = InitialDelay;
  m_nextClick = engine::Time::real_time() + InitialDelay;
  m_nextDelayReduction = DelayReduceInterval;
}

void UIButtonRepeat::on_update() {
  engine::SceneObject* object = scene_object();
  auto* button = object->get_component<engine::ui::Button>();
  const double now = engine::Time::real_time();
  if (!button || button->state() != engine::ui::ButtonState::pressed) {
    Reset();
    return;
  }
  if (now >= m_nextClick) {
    int due = 1;
    if (m_lastDelay > 0) due = std::max(1, static_cast<int>((now - m_nextClick) / m_lastDelay));
    auto* click = object->get_component<UIButtonClick>();
    for (int i = 0; i < due && button->is_enabled(); ++i) {
      if (click && click->OnClicked) click->OnClicked(*object);
      ++RepeatCount;
    }
    m_nextClick = now + m_nextDelay;
  }
  m_nextDelayReduction -= static_cast<float>(engine::Time::delta_time());
  if (m_nextDelayReduction <= 0) {
    m_lastDelay = m_nextDelay;
    m_nextDelay = std::max(MinDelay, m_nextDelay - DelayReduceAmount);
    m_nextDelayReduction = DelayReduceInterval;
  }
}

}  // namespace ZarizadirEzoder
