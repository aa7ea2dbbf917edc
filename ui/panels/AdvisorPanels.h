#pragma once
// The advisor's three panels: the large advisor (a modal panel with a
// dismiss button, shown through the panel manager) and two small strips
// that show a tutorial instruction while the player works; the strips take
// no panel slot and are shown and hidden directly.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/GamePanelInitialiser.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

class IAdvisorPanel {
 public:
  virtual ~IAdvisorPanel() = default;
  virtual void Setup(const std::string& text, bool hideDismiss, bool showCancel,
                     GamePanelInitialiser* initialiser) = 0;
};

class AdvisorPanel : public GamePanel, public IAdvisorPanel {
 public:
  explicit AdvisorPanel(GamePanelManager& manager);
  bool CanInitialiseWhilstActive() const override { return true; }
  bool HideOptionsPanel() const override { return false; }
  // The initialiser hears OnClosed once each time the panel goes from shown
  // to hidden, whoever hides it.
  void Hide(bool fade) override;
  void Setup(const std::string& text, bool hideDismiss, bool showCancel, GamePanelInitialiser* initialiser) override;
  void OnConfirmClicked(engine::SceneObject& button);

 private:
  GamePanelManager& m_manager;
  engine::Handle<engine::ui::Button> m_dismissButton;
};

class AdvisorPanelInitialiser : public GamePanelInitialiser {
 public:
  using OnDismissedDelegate = std::function<void()>;
  AdvisorPanelInitialiser(std::string text, bool hideDismiss, OnDismissedDelegate dismissed = nullptr)
      : m_hideDismiss(hideDismiss), m_textOrQuestNameLabel(std::move(text)), m_dismissedDelegate(std::move(dismissed)) {}
  bool Initialise(GamePanel& panel) override;
  void OnClosed() override;

 private:
  bool m_hideDismiss;
  std::string m_textOrQuestNameLabel;
  OnDismissedDelegate m_dismissedDelegate;
};

class AdvisorSmallPanel : public GamePanel, public IAdvisorPanel {
 public:
  explicit AdvisorSmallPanel(GamePanelManager& manager);
  bool CanInitialiseWhilstActive() const override { return true; }
  std::string Text() const;
  void Setup(const std::string& text, bool hideDismiss, bool showCancel, GamePanelInitialiser* initialiser) override;
  void OnAdvicePanelFocus(engine::SceneObject& button);
  // During the tutorial the focus button shows only while the tutorial waits
  // for a selection in the world and has a cell to pan to.
  void UpdateFocus();

 private:
  GamePanelManager& m_manager;
  engine::Handle<engine::ui::Label> m_label;
  engine::Handle<engine::ui::Button> m_focusButton;
};

class AdvisorVerySmallPanel : public GamePanel, public IAdvisorPanel {
 public:
  explicit AdvisorVerySmallPanel(GamePanelManager& manager);
  bool CanInitialiseWhilstActive() const override { return true; }
  void Setup(const std::string& text, bool hideDismiss, bool showCancel, GamePanelInitialiser* initialiser) override;

 private:
  GamePanelManager& m_manager;
  engine::Handle<engine::ui::Label> m_label;
};

}  // namespace ZarizadirEzoder
