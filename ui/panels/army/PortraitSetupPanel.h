#pragma once
// The portrait tab of the setups group: the lord's gender (first time
// only), background, clothes, face, beard, hair style, helmet and hair
// colour, each stepped with arrows; locked items can be bought; the
// portrait redraws at once. Random, discard and confirm act on the whole
// selection. The first portrait is chosen during the tutorial: it is only
// remembered here and sent by the name setup once the name is accepted.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "quests/shared/PortraitConfig.h"
#include "tuning/AvatarTypes.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/army/HeraldryChoiceRow.h"

namespace engine::ui {
class Button;
class TextureWidget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

class PortraitSetupPanel : public GamePanel {
 public:
  using GenderType = VorudizovEdade::GenderType;
  using Attribute = VorudizovEdade::PortraitAttributeType;
  static constexpr int32_t AttributeCount = 8;

  explicit PortraitSetupPanel(GamePanelManager& manager);
  ~PortraitSetupPanel() override;

  // The portrait last confirmed here; lives for the whole run.
  static std::optional<PortraitConfig>& LastAppliedSettings();
  // "Portrait_" + part + gender part + the index plus one in two digits.
  static std::string ChoiceIdentifier(GenderType gender, Attribute attribute, int32_t index);

  void Setup(const PortraitConfig& portrait);
  void DestroyRenderTexture() override;
  void PanelFrameStepUpdate(float deltaTime) override;

  GenderType Gender() const { return m_gender; }
  bool IsInitialSetup() const { return m_isInitialSetup; }
  HeraldryChoiceRow* Modifier(Attribute attribute) const;
  // The chosen index of every attribute, -1 where there is no row.
  std::vector<int32_t> Selection() const;

  void OnConfirmClicked();
  void OnConfirmClickedDisabled();
  void OnDiscardClicked();
  void OnDiscardClickedDisabled();
  void OnRandomClicked();
  // The panel's node was enabled again: the setups group builds the
  // portrait tab anew (a new render texture, the player's portrait), so a
  // picture the graphics device lost while the panel was away is drawn again.
  void OnPanelEnabled();

 private:
  bool TutorialActive() const;
  void BuildModifiers(bool randomise, const PortraitConfig* config);
  std::unique_ptr<HeraldryChoiceRow> MakeModifier(Attribute attribute, int32_t value, int32_t count);
  void ChangeGender(GenderType gender);
  void UpdateButtons();
  void Render();
  void ApplyChanges();
  void SaveSelection() { m_previousAttributeValues = Selection(); }
  void Message(LocalizedStringID id);

  GamePanelManager& m_manager;
  GenderType m_gender = GenderType::Male;
  bool m_isInitialSetup = false;
  bool m_hasSelectedLockedItems = false;
  bool m_hasSelectedLockedContentItems = false;
  std::array<std::unique_ptr<HeraldryChoiceRow>, AttributeCount> m_attributeModifiers;
  std::optional<std::vector<int32_t>> m_previousAttributeValues;
  engine::Handle<engine::ui::Button> m_confirmButton;
  engine::Handle<engine::ui::Button> m_randomButton;
  engine::Handle<engine::ui::Button> m_discardButton;
  engine::Handle<engine::ui::TextureWidget> m_compositeImage;
  std::shared_ptr<IRenderTexture> m_renderTexture;
};

// On the portrait panel's node: tells the panel each time the node is
// enabled. The panel fills in itself when it binds its node.
class PortraitSetupPanelOnEnable : public engine::Behaviour {
 public:
  PortraitSetupPanel* Panel = nullptr;
  void on_enable() override {
    if (Panel) Panel->OnPanelEnabled();
  }
  template <class V>
  void visit(V&) {}
};

}  // namespace ZarizadirEzoder
