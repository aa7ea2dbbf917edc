#pragma once
// The crest tab of the setups group: background pattern, primary and
// secondary colours, emblem (or none), emblem colour and arrangement, each
// stepped with arrows; the crest is previewed as a banner, kite shield or
// round shield; locked items are bought with gold; random draws matching
// colours. The first crest is an unlock reward, offered at setup and
// accepted at the first confirm.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/CrestPreviewType.h"
#include "tuning/AvatarTypes.h"
#include "tuning/CrestConfig.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/army/HeraldryChoiceRow.h"

namespace engine::ui {
class Button;
class TextureWidget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

class CrestSetupPanel : public GamePanel {
 public:
  using Attribute = VorudizovEdade::CrestAttributeType;
  static constexpr int32_t AttributeCount = 6;

  explicit CrestSetupPanel(GamePanelManager& manager);
  ~CrestSetupPanel() override;

  // "CR_" + part + the index plus one in two digits.
  static std::string ChoiceIdentifier(Attribute attribute, int32_t index);
  // The shown size of a preview shape's prop size.
  static int32_t CompositeImageSize(int32_t propSize) { return static_cast<int32_t>(propSize * 0.675f); }

  void Setup(const CrestConfig& crest);
  bool UserMustClose() const override { return m_isInitialSetup; }
  void DestroyRenderTexture() override;
  void PanelFrameStepUpdate(float deltaTime) override;

  HeraldryChoiceRow* Modifier(Attribute attribute) const;
  std::vector<int32_t> Selection() const;
  CrestPreviewType PreviewType() const { return m_previewType; }
  bool IsInitialSetup() const { return m_isInitialSetup; }
  // Redraws so far (tests read whether a frame step drew).
  int32_t RedrawCount() const { return m_redraws; }

  void OnConfirmClicked();
  void OnConfirmClickedDisabled();
  void OnDiscardClicked();
  void OnDiscardClickedDisabled();
  void OnRandomClicked();
  void OnPreviewClicked(CrestPreviewType shape);

 private:
  bool TutorialActive() const;
  void BuildModifiers(bool randomise, const CrestConfig* config);
  void UpdateButtons();
  void Redraw();
  void Message(LocalizedStringID id);

  GamePanelManager& m_manager;
  bool m_isInitialSetup = false;
  bool m_hasSelectedLockedGoldItems = false;
  bool m_hasSelectedLockedContentItems = false;
  CrestPreviewType m_previewType = CrestPreviewType::Banner;
  CrestPreviewType m_lastPreviewType = CrestPreviewType::Banner;
  std::vector<int32_t> m_previousAttributeValues;
  std::array<std::unique_ptr<HeraldryChoiceRow>, AttributeCount> m_attributeModifiers;
  std::array<engine::Handle<engine::ui::Button>, 3> m_previewButtons;
  engine::Handle<engine::ui::Button> m_confirmButton;
  engine::Handle<engine::ui::Button> m_discardButton;
  engine::Handle<engine::ui::Button> m_randomButton;
  engine::Handle<engine::ui::TextureWidget> m_compositeImage;
  std::shared_ptr<IRenderTexture> m_renderTexture;
  int32_t m_redraws = 0;
};

}  // namespace ZarizadirEzoder
