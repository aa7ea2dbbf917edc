#pragma once
// The base of every panel of the realm and login scenes. A panel object
// wraps one node under the interface root, laid out in advance in the scene
// or in a stored template: it finds its widgets by node name below its node
// (inactive nodes included), fills them, hooks their buttons, and shows and
// hides the node with a short fade of its alpha. The fades run on the real
// time since start-up, so they keep going while the game time stands still.
//
// The panel manager that made the panel owns it and drives it every frame
// (PanelStateUpdate). Panels of the realm's manager report their fades to it
// and reach the realm through it (IPanelRealm); panels of other managers run
// the same states and report nothing.
//
// Lookups of nodes that must exist (all but GetLabel) log an error naming
// the panel and the node and give null when the template lacks the node;
// the template check in the tests keeps templates and code in step.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "shell/TermsOfServiceSelectionType.h"
#include "shell/UIButtonClick.h"
#include "text/LocalizedStringID.h"
#include "tuning/ResourceType.h"
#include "ui/framework/ButtonHelpers.h"
#include "ui/framework/GamePanelType.h"
#include "ui/framework/PanelRealm.h"

namespace engine::ui {
class Button;
class Label;
class RectBase;
class Slider;
class Toggle;
class Sprite;
class TextureWidget;
}  // namespace engine::ui
namespace VorudizovEdade {
class BattleReward;
class ConstructionCost;
class PlayerActionEvaluatorResult;
}  // namespace VorudizovEdade

namespace ZarizadirEzoder {

class GamePanelInitialiser;
class IRenderTexture;
class LanguageManager;
class PanelManager;

#define ZARIZADIR_GAME_PANEL_STATE_TYPE_VALUES(V, A) A(Hidden, 0) A(Showing, 1) A(Visible, 2) A(Hiding, 3)
ENGINE_ENUM(GamePanelStateType, int32_t, ZARIZADIR_GAME_PANEL_STATE_TYPE_VALUES)

class GamePanel {
 public:
  using StateType = GamePanelStateType;
  using Clicked = UIButtonClick::Clicked;

  // Lengths of a full fade in and out, in seconds.
  static constexpr float ShowDuration = 0.25f;
  static constexpr float HideDuration = 0.25f;

  // Without a node the panel looks for its node name under the interface
  // root; when there is none the panel stays without a node, has no
  // widgets and must not be shown.
  GamePanel(::ZarizadirEzoder::PanelManager& panelManager, GamePanelType panelType,
            engine::Transform* node = nullptr);
  virtual ~GamePanel();
  GamePanel(const GamePanel&) = delete;
  GamePanel& operator=(const GamePanel&) = delete;

  // ---- identity
  engine::Transform* Transform() const { return m_transform.get(); }
  void SetTransform(engine::Transform* node) { m_transform = node; }
  GamePanelType PanelType() const { return m_panelType; }
  void SetPanelType(GamePanelType type) { m_panelType = type; }
  // The realm's objects; none outside the realm's panel manager.
  ::ZarizadirEzoder::ClientRealmState* ClientRealmState() const;
  ::ZarizadirEzoder::UIManager* UIManager() const;
  ::ZarizadirEzoder::ClientRealm* ClientRealm() const;
  // The realm's side of the owning manager; none for other managers.
  IPanelRealm* Realm() const { return m_realm; }
  ::ZarizadirEzoder::PanelManager& PanelManager() const { return *m_panelManager; }

  // The node name of a type: its name without "Panel", then "Node"
  // (CellInfoPanel: "CellInfoNode"); the game options panel's ends in
  // "Mobile" unless the build is a plain desktop build. Empty for None and
  // values that name no panel.
  static std::string PanelNodeName(GamePanelType type);
  static std::string PanelNodeName(GamePanelType type, bool plainDesktopBuild);

  // ---- virtual operations
  // A show request for the panel while it is active runs the initialiser again.
  virtual bool CanInitialiseWhilstActive() const { return false; }
  // The manager may not close the panel to open another.
  virtual bool UserMustClose() const { return false; }
  // While this is the active overlay panel, the normal layer is not drawn.
  virtual bool OverlayHidesNormalLayer() const { return true; }
  virtual void FirstPostRealmDeserialization() {}
  virtual void PostRealmDeserialization(int32_t ackID) {}
  // While this is the active normal panel, the selected cell's options panel is hidden.
  virtual bool HideOptionsPanel() const { return true; }
  virtual void Show(bool fade);
  virtual void Hide(bool fade);
  // Advances a fade (the argument is not used: fades run on real time);
  // true while the panel is not Hidden.
  virtual bool PanelStateUpdate(float deltaTime);
  // The per-frame work of a panel that is not hidden.
  virtual void PanelFrameStepUpdate(float deltaTime) {}
  // Releases a preview picture once the panel has finished hiding.
  virtual void DestroyRenderTexture() {}

  // ---- state
  engine::SceneObject* Obzet() const;
  bool Active() const;
  // Activates or deactivates the node, alpha 1 or 0.
  void SetActive(bool active);
  // The node is on the overlay layer ("Vistra2").
  bool IsOverlay() const;
  bool IsModal() const;
  bool IsCellOptionsPanel() const;
  StateType State() const { return m_state; }
  bool IsVisible() const { return m_state == StateType::Visible; }
  bool IsBeingShown() const { return m_state == StateType::Showing; }
  bool IsHiding() const { return m_state == StateType::Hiding; }
  ::ZarizadirEzoder::LanguageManager& LanguageManager() const;

  // The text of a battle reward: "<amount> <<Type>>" for each of its two
  // pairs whose type is not Count, the second after two blanks (so a
  // reward with only its second pair begins with them); empty when neither
  // pair is set. 120 silver alone: "120 <Silver>".
  static std::string GetBatleRewardString(const VorudizovEdade::BattleReward& reward);
  // The first direct child of the button's node that carries a label gets
  // the text; nothing without a text.
  static void SetButtonlabel(engine::ui::Button* button, const std::optional<std::string>& labelText);
  // Switches off the unlock highlight the panel set (the manager does it
  // whenever it hides the panel).
  void RemoveUnlockHighlight();

 protected:
  // ---- lookups below the search root (the panel's node when none is given)
  // Null when the node is missing (no error: the label is optional).
  engine::ui::Label* GetLabel(std::string_view nodeName, engine::Transform* searchRoot = nullptr) const;
  engine::ui::Sprite* GetSprite(std::string_view nodeName, engine::Transform* searchRoot = nullptr) const;
  engine::ui::TextureWidget* GetTexture(std::string_view nodeName,
                                        engine::Transform* searchRoot = nullptr) const;
  engine::ui::Label* InitialiseLabel(std::string_view labelNodeName, const std::string& text,
                                     engine::Transform* searchRoot = nullptr);
  engine::ui::Label* InitialiseLabel(std::string_view labelNodeName, LocalizedStringID id,
                                     engine::Transform* searchRoot = nullptr);
  // A text of the tables already looked up (or formatted): shown localised.
  engine::ui::Label* InitialiseLocalisedLabel(std::string_view labelNodeName, const std::string& text,
                                              engine::Transform* searchRoot = nullptr);
  void LocalizeLabel(engine::ui::Label* label, LocalizedStringID id);
  engine::ui::Sprite* InitialiseSprite(std::string_view spriteNodeName, const std::string& spriteName,
                                       engine::Transform* searchRoot = nullptr);
  void SetTitle(const std::string& text);
  void SetTitle(LocalizedStringID id);
  void SetLocalisedTitle(const std::string& text);
  // The label on "Title" under "Header".
  engine::ui::Label* GetTitleLabel() const;

  // The named button's click behaviour gets the id and both handlers (none
  // included); the label text goes to the button's label (SetButtonlabel).
  // Returns the node's toolkit button.
  engine::ui::Button* InitialiseButton(std::string_view nodeName, Clicked clicked, Clicked disabledClicked,
                                       const std::optional<std::string>& labelText, int32_t buttonId = 0,
                                       engine::Transform* searchRoot = nullptr);
  engine::ui::Button* InitialiseButton(std::string_view nodeName, Clicked clicked, Clicked disabledClicked,
                                       LocalizedStringID labelId);
  // The label is a separately named node below the panel's node (not
  // below the button); the disabled-click handler is set only when given.
  engine::ui::Button* InitialiseButton(std::string_view nodeName, Clicked clicked, Clicked disabledClicked,
                                       std::string_view labelNodeName, LocalizedStringID labelId);
  void SetButtonlabel(engine::ui::Button* button, LocalizedStringID id);
  // A button without handlers whose click opens the web page (https only);
  // when nothing opens it, the player is told on the realm's message bar, or
  // outside the realm on the button itself, with the address.
  engine::ui::Button* InitialiseURLButton(std::string_view nodeName, const std::optional<std::string>& labelText,
                                          const std::string& url);
  engine::ui::Button* InitialiseURLButton(std::string_view nodeName, LocalizedStringID labelId,
                                          const std::string& url);
  // The label-node form of InitialiseButton with the value label below the button.
  UICostButton InitialiseCostButton(std::string_view nodeName, Clicked clicked, Clicked disabledClicked,
                                    std::string_view labelNodeName, LocalizedStringID labelId,
                                    std::string_view valueLabelNodeName);
  // The named label gets the text; the toggle's click behaviour calls the
  // handler with its state; the toggle starts unchecked.
  engine::ui::Toggle* InitialiseToggle(std::string_view labelNodeName, LocalizedStringID id,
                                       std::string_view toggleNodeName, UIToggleClick::ToggleClicked handler);
  // The slider's value goes to the handler; the label (below the slider)
  // gets the text when both a name and an id are given.
  engine::ui::Slider* InitialiseSlider(std::string_view sliderNodeName, UISliderHandle::SliderChanged handler,
                                       std::string_view labelNodeName = {},
                                       LocalizedStringID labelId = LocalizedStringID::None);

  // ---- costs
  // Finds the fourteen amount labels ("GoldAmount" … "FailedCraftedItemAmount").
  void InitialiseConstructionCostLabels();
  // Each amount label shows the cost's amount, grey when the realm holds
  // less, and its parent is shown.
  void ShowConstructionCost(const VorudizovEdade::ConstructionCost& cost);
  void HideConstructionCost();
  // Offers the shop shortcuts for what is missing of a cost in gold, silver,
  // food, stone or wood; otherwise (or when forced, or when the popup is
  // not offered) tells the player on the message bar.
  void ShowInsufficientResourcesMessage(engine::SceneObject* button,
                                        const VorudizovEdade::ConstructionCost& cost, bool showInTutorial,
                                        bool forceMessageBar);
  void ShowInsufficientResourcesMessage(engine::SceneObject* button, int32_t goldCost, bool forceMessageBar);
  // A refused player action: its blocking cost as above, else its first error.
  void ShowPlayerActionEvaluatorBlocker(engine::SceneObject* button,
                                        const VorudizovEdade::PlayerActionEvaluatorResult& result,
                                        bool showInTutorial, bool forceMessageBar);

  // ---- realm services
  // Asks the manager to hide its current panel (not to open another).
  void HideCurrentPanel();
  void HighlightUnlock(engine::SceneObject* widget, bool highlight);
  bool TutorialEnabled(engine::SceneObject& button) const;
  std::optional<std::string> GetLegalURL(TermsOfServiceSelectionType pageType) const;

  // Moves the fade of the node's alpha.
  void SetNodeAlpha(float alpha);
  float NodeAlpha() const;
  // The node a lookup starts from.
  engine::Transform* SearchRoot(engine::Transform* searchRoot) const;
  // The named node below the search root; logs an error when it is missing.
  engine::Transform* RequireNode(std::string_view nodeName, engine::Transform* searchRoot) const;

  // The off-screen picture of a preview panel and the widget that shows it;
  // while the widget is set, the fade also tints its material.
  std::shared_ptr<IRenderTexture> m_renderTexture;
  engine::Handle<engine::ui::TextureWidget> m_uiRenderTexture;
  GamePanelInitialiser* m_initialiser = nullptr;
  engine::Handle<engine::SceneObject> m_highlightedWidget;
  std::optional<std::array<engine::Handle<engine::ui::Label>, 14>> m_resourceCostAmounts;

 private:
  void FinishHiding();
  float FadeProgress() const;

  engine::Handle<engine::Transform> m_transform;
  GamePanelType m_panelType;
  ::ZarizadirEzoder::PanelManager* m_panelManager;
  IPanelRealm* m_realm = nullptr;
  StateType m_state = StateType::Hidden;
  float m_showHideTime = 0;
  float m_showHideDuration = 0;
  engine::Handle<engine::ui::RectBase> m_node;
};

}  // namespace ZarizadirEzoder
