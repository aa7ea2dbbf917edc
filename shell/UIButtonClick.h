#pragma once
// The game's button behaviour and its variants, put on the scene objects of
// the toolkit's buttons. UIButtonClick carries the click handlers a panel
// hooks in and refuses the clicks that must not count: a proxy child hands
// its click to its parent, a mouse button other than the left one, the
// release that ends an auto-repeat, an underbright or disabled or
// tutorial-blocked button, a click just after a blocking order was pending,
// a button of a panel that is fading in or out. Escape clicks the visible
// "Back"/"Exit"/"Cancel" buttons of the realm's panels, Return their
// "Confirm"/"Accept" buttons. Every accepted click is reported to the
// application.
//
// The realm-scene guards ask the realm scene through ButtonClickRealm, which
// the realm's panel manager installs for its lifetime; outside the realm
// scene those guards do not apply.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/events.h"

namespace engine::ui {
class Sprite;
}

namespace ZarizadirEzoder {

// What the click guards need of the realm scene.
class IButtonClickRealm {
 public:
  virtual ~IButtonClickRealm() = default;
  // The realm controller has an order out that blocks input.
  virtual bool HasBlockingPendingOrder() const = 0;
  virtual bool TutorialActive() const = 0;
  // During the tutorial: the tutorial keeps this button disabled.
  virtual bool IsButtonDisabled(const engine::SceneObject& button) const = 0;
  // The button lies below a panel that is fading in or out.
  virtual bool IsButtonPanelTransitioning(const engine::SceneObject& button) const = 0;
  // The object lies below one of the realm's panels.
  virtual bool IsPanelButton(const engine::SceneObject& object) const = 0;
  // A press that no handler takes becomes a finger on the realm.
  virtual void OnPress(bool down) = 0;
  // Escape was used by a panel button this frame.
  virtual void OnEscapeHandled() = 0;
};

class UIButtonClick : public engine::Behaviour, public engine::ui::PointerHandler {
 public:
  // A click handler; it gets the button's scene object.
  using Clicked = std::function<void(engine::SceneObject&)>;

  // How long after the last frame with a blocking order a click is refused.
  static constexpr float InputDelayTime = 0.1f;

  // Set by the panel that initialises the button.
  int32_t ID = 0;
  // Called on a press when HandlePress is set.
  Clicked OnPressedDown;
  // Called on a click of an enabled button (or of an object without a
  // toolkit button).
  Clicked OnClicked;
  // Called on a click of a button whose toolkit button is disabled.
  Clicked OnClickedDisabled;
  // Set by every accepted click; the realm scene reads and clears it.
  static inline bool WasAnyButtonClicked = false;
  // The behaviour handles presses itself.
  bool HandlePress = false;
  // Clicks and presses go to the parent's behaviour.
  bool ParentProxy = false;
  // The realm scene's answers; none outside it.
  static inline IButtonClickRealm* ButtonClickRealm = nullptr;

  // The guarded click.
  virtual void OnClick();
  // Performs an accepted click: the handler for the button's enabled or
  // disabled state, then the application's global click handler.
  virtual void Execute();
  void OnPress(bool down);
  // Whether the toolkit delivers touches to the button (its box collider).
  void EnableClicks(bool enable);
  // The text of the label on the child "Label".
  void SetButtonName(const std::string& text);

  // Game time of the last frame with a blocking order; 0 when there was
  // none within the delay.
  float LastPendingMessageTime() const { return m_lastPendingMessageTime; }

  void on_click() override { OnClick(); }
  void on_press(bool down) override { OnPress(down); }
  void on_update() override;

  template <class V>
  void visit(V& v) {
    v("HandlePress", HandlePress);
    v("ParentProxy", ParentProxy);
  }

 protected:
  // Escape and Return for the named buttons of the realm's panels.
  void HandleKeys(bool escape);

 private:
  bool IsBeingIgnored() const;
  float m_lastPendingMessageTime = 0;
};

// A button whose drags also count, with handlers for the enabled and the
// disabled look. Drags pass no click guard.
class UIButtonClickDrag : public UIButtonClick {
 public:
  using Dragged = std::function<void(engine::SceneObject&)>;
  Dragged OnDragged;
  Dragged OnDraggedWhenDisabled;
  void on_drag(engine::Vector2 delta) override;
  template <class V>
  void visit(V& v) {
    UIButtonClick::visit(v);
  }
};

// A button whose background pulses (the battle's buttons), with a tutorial
// cycle of pulsing and dark spells. Runs on the real time between frames.
class FlashingButton : public UIButtonClick {
 public:
  static constexpr float DefaultFlashDuration = 0.7853982f;
  static constexpr float TutorialFlashDuration = 0.5f;
  static constexpr float TutorialNoFlashDuration = 3.0f;
  static inline FlashingButton* TutorialFlashingButton = nullptr;

  ~FlashingButton() override;
  void on_create() override;
  void on_update() override;
  // One step of the pulse and the tutorial cycle.
  void Update(float deltaTime);
  void SetActive(bool active);
  // Lets the running pulse fade out from where it stands, then stops.
  void StopFlash();
  void StartFlash(bool once);
  void StartTutorialFlash();
  void StopTutorialFlash();

  bool Flashing() const { return m_flashing; }
  float FlashTime() const { return m_flashTime; }
  float FlashDuration() const { return m_flashDuration; }
  engine::ui::Sprite* BackgroundSprite() const;

  template <class V>
  void visit(V& v) {
    UIButtonClick::visit(v);
  }

 private:
  engine::Handle<engine::ui::Sprite> m_backgroundSprite;
  bool m_flashing = false;
  float m_flashTime = 0;
  bool m_flashOnce = false;
  float m_flashDuration = DefaultFlashDuration;
  float m_tutorialFlashTimeLeft = 0;
  float m_tutorialNoFlashTimeLeft = 0;
};

// Clicks its button again and again while it is held: first after
// InitialDelay, then faster, down to MinDelay. The release that ends a
// repeat does not click once more.
class UIButtonRepeat : public engine::Behaviour {
 public:
  float InitialDelay = 0.4f;
  float MinDelay = 0.005f;
  float DelayReduceAmount = 0.05f;
  float DelayReduceInterval = 0.3f;
  int32_t RepeatCount = 0;

  void on_enable() override { Reset(); }
  void on_update() override;
  void Reset();

  template <class V>
  void visit(V& v) {
    v("InitialDelay", InitialDelay);
    v("MinDelay", MinDelay);
    v("DelayReduceAmount", DelayReduceAmount);
    v("DelayReduceInterval", DelayReduceInterval);
  }

 private:
  double m_nextClick = 0;
  float m_lastDelay = 0;
  float m_nextDelay = 0;
  float m_nextDelayReduction = 0;
};

}  // namespace ZarizadirEzoder
