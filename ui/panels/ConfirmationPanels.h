#pragma once
// The advance confirmation (disbanding a unit, destroying a crafted item)
// and the outpost's return-to-realm confirmation.
#include <cstdint>
#include <string>

#include "realm/rules/CraftingRules.h"
#include "tuning/UnitType.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/GamePanelInitialiser.h"

namespace ZarizadirEzoder {

class ConfirmDisbandUnitPanelInitialiser;
class ConfirmDestroyCraftingItemPanelInitialiser;

class AdvanceConfirmationPanel : public GamePanel {
 public:
  explicit AdvanceConfirmationPanel(::ZarizadirEzoder::PanelManager& manager);

  // The unit page: name, rank stars and portrait for a unit type other than
  // None (otherwise the page stays hidden). The buttons call the handlers
  // directly; the handlers close the panel.
  void SetupUnitConfirmationPanel(const std::string& title, const std::string& message,
                                  const std::string& buttonText, ::UnitType unitType, int32_t unitRank,
                                  Clicked onAccept, Clicked onCancel);
  void Setup(const ConfirmDisbandUnitPanelInitialiser& initialiser);
  // A crafted unit shows the unit page (unranked); any other item the
  // equipment page with the item's name and icon.
  void Setup(const ConfirmDestroyCraftingItemPanelInitialiser& initialiser);

 private:
  void WriteTexts(const std::string& title, const std::string& message, const std::string& buttonText);
  void SetHandlers(Clicked onAccept, Clicked onCancel);

  engine::Transform* m_unitSection = nullptr;
  engine::Transform* m_equipmentSection = nullptr;
};

class AdvanceConfirmationPanelInitialiser : public GamePanelInitialiser {
 public:
  AdvanceConfirmationPanelInitialiser(std::string title, std::string message, std::string buttonText,
                                      GamePanel::Clicked onAccept, GamePanel::Clicked onCancel)
      : Title(std::move(title)),
        Message(std::move(message)),
        ButtonText(std::move(buttonText)),
        OnAccept(std::move(onAccept)),
        OnCancel(std::move(onCancel)) {}
  bool Initialise(GamePanel& panel) override = 0;

  std::string Title;
  std::string Message;
  std::string ButtonText;
  GamePanel::Clicked OnAccept;
  GamePanel::Clicked OnCancel;
};

class ConfirmDisbandUnitPanelInitialiser : public AdvanceConfirmationPanelInitialiser {
 public:
  ConfirmDisbandUnitPanelInitialiser(std::string title, std::string message, std::string buttonText,
                                     ::UnitType unitType, int32_t unitRank, GamePanel::Clicked onAccept,
                                     GamePanel::Clicked onCancel)
      : AdvanceConfirmationPanelInitialiser(std::move(title), std::move(message), std::move(buttonText),
                                            std::move(onAccept), std::move(onCancel)),
        UnitType(unitType),
        UnitRank(unitRank) {}
  bool Initialise(GamePanel& panel) override;

  ::UnitType UnitType;
  int32_t UnitRank;
};

class ConfirmDestroyCraftingItemPanelInitialiser : public AdvanceConfirmationPanelInitialiser {
 public:
  ConfirmDestroyCraftingItemPanelInitialiser(std::string title, std::string message, std::string buttonText,
                                             GamePanel::Clicked onAccept, GamePanel::Clicked onCancel,
                                             VorudizovEdade::CraftingItem craftingItem)
      : AdvanceConfirmationPanelInitialiser(std::move(title), std::move(message), std::move(buttonText),
                                            std::move(onAccept), std::move(onCancel)),
        CraftingItem(std::move(craftingItem)) {}
  bool Initialise(GamePanel& panel) override;

  VorudizovEdade::CraftingItem CraftingItem;
};

// A confirmation's three texts, looked up when made, and the handlers of its
// button (enabled and disabled); it sets no panel up itself.
class ConfirmPanelnitialiser : public GamePanelInitialiser {
 public:
  ConfirmPanelnitialiser(LocalizedStringID title, LocalizedStringID message, LocalizedStringID buttonLabel,
                         GamePanel::Clicked onClicked, GamePanel::Clicked onClickedDisabled);

  const std::string& Title() const { return m_title; }
  const std::string& Message() const { return m_message; }
  const std::string& ButtonLabel() const { return m_buttonLabel; }
  const GamePanel::Clicked& OnClicked() const { return m_onClicked; }
  const GamePanel::Clicked& OnClickedDisabled() const { return m_onClickedDisabled; }

 private:
  std::string m_title;
  std::string m_message;
  std::string m_buttonLabel;
  GamePanel::Clicked m_onClicked;
  GamePanel::Clicked m_onClickedDisabled;
};

// Asks before leaving the outpost for the home realm.
class ReturnToRealmPanel : public GamePanel {
 public:
  explicit ReturnToRealmPanel(::ZarizadirEzoder::PanelManager& manager);
  void OnConfirmClicked(engine::SceneObject& button);
  void OnCancelClicked(engine::SceneObject& button);
};

}  // namespace ZarizadirEzoder
