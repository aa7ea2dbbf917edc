/*
 * Declares three dialogs and, for each, an initialiser that holds what the dialog needs until its
 * Initialise override is handed the panel. The cell being acted on travels as a raw pointer from
 * initialiser to panel, so neither side keeps it alive. For demolition the accept and cancel
 * callbacks travel the same way. What the player has chosen so far lives in the panel's own fields
 * between clicks.
 */
#pragma once
// Small dialogs that act on one building, and the initialisers that open
// them: the castle's worker training (every 10 peasants chosen become one
// craftsman), the church's choice of a relic that grants the next battle
// power of its column, and the demolition confirmation with its refund.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "tuning/ArtifactType.h"
#include "tuning/PowerType.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/GamePanelInitialiser.h"

namespace engine::ui {
class Button;
class Grid;
class Label;
class Sprite;
}  // namespace engine::ui
namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

// The castle cell and the count chosen so far stay in the panel, so each click handler works on
// the same state. Buttons and labels are plain pointers that start at null and are not owned here.
class TrainWorkersPanel : public GamePanel {
 public:
  static constexpr int32_t PeasantsPerCraftsman = 10;
  explicit TrainWorkersPanel(::ZarizadirEzoder::PanelManager& manager);
  void Setup(VorudizovEdade::GridCell* castleCell);
  void PanelFrameStepUpdate(float deltaTime) override;
  int32_t TrainCount() const { return m_trainCount; }

  // Train, less and more each have a twin handler with the same signature for the disabled button;
  // exit has no twin.
  void OnTrainClicked(engine::SceneObject& button);
  void OnTrainClickedDisabled(engine::SceneObject& button);
  void OnLessClicked(engine::SceneObject& button);
  void OnLessClickedDisabled(engine::SceneObject& button);
  void OnMoreClicked(engine::SceneObject& button);
  void OnMoreClickedDisabled(engine::SceneObject& button);
  void OnExitClicked(engine::SceneObject& button);

 private:
  int32_t Peasants() const;
  void Message(LocalizedStringID id);
  VorudizovEdade::GridCell* m_castleCell = nullptr;
  int32_t m_trainCount = 0;
  engine::ui::Button* m_trainButton = nullptr;
  engine::ui::Button* m_lessButton = nullptr;
  engine::ui::Button* m_moreButton = nullptr;
  engine::ui::Label* m_inAmountLabel = nullptr;
  engine::ui::Label* m_outAmountLabel = nullptr;
  engine::ui::Label* m_peasantCountLabel = nullptr;
};

class ChurchPanel : public GamePanel {
 public:
  static constexpr int32_t OptionsCount = 3;
  explicit ChurchPanel(::ZarizadirEzoder::PanelManager& manager);
  void Setup(VorudizovEdade::GridCell* churchCell);
  void PanelFrameStepUpdate(float deltaTime) override;
  // The relic of the column's first power not unlocked yet; None when all
  // three are.
  ::ArtifactType GetCurrentArtifactForColumn(int32_t column) const;
  void OptionClicked(engine::SceneObject& option);
  void OnConfirmed(engine::SceneObject& button);
  void OnCancel(engine::SceneObject& button);
  int32_t CurrentOptionIndex() const { return m_currentOptionIndex; }
  ::ArtifactType CurrentArtifact() const { return m_currentArtifact; }

  // The power a relic grants; None for none.
  static ::PowerType ArtifactPower(::ArtifactType artifact);

 private:
  void HideInfo();
  VorudizovEdade::GridCell* m_currentCell = nullptr;
  // Valid columns are 0 to 2, so -1 can stand for no column chosen. It pairs with
  // m_currentArtifact, which starts at None; the two should change together.
  int32_t m_currentOptionIndex = -1;
  ::ArtifactType m_currentArtifact = ::ArtifactType::None;
  std::array<engine::Handle<engine::SceneObject>, OptionsCount> m_optionButtons;
  // The empty braces set the three pointers to null; without them the array would start with
  // indeterminate values.
  std::array<engine::ui::Sprite*, OptionsCount> m_optionSprites{};
  std::array<engine::ui::Sprite*, OptionsCount> m_optionBorderSprites{};
  engine::ui::Label* m_optionName = nullptr;
  engine::ui::Label* m_optionFlavor = nullptr;
  engine::ui::Label* m_powerName = nullptr;
  engine::ui::Label* m_powerFlavor = nullptr;
  engine::ui::Sprite* m_powerSprite = nullptr;
  engine::ui::Button* m_confirmButton = nullptr;
  engine::Transform* m_optionsGrid = nullptr;
};

class DemolishPanel : public GamePanel {
 public:
  explicit DemolishPanel(::ZarizadirEzoder::PanelManager& manager);
  ~DemolishPanel() override;
  // Both callbacks are stored as members, because the button handlers run long after Setup has
  // returned.
  void Setup(VorudizovEdade::GridCell* cell, Clicked onAccept, Clicked onCancel);
  void OnDemolishClicked(engine::SceneObject& button);
  void OnCancelClicked(engine::SceneObject& button);
  // The refund percentage the advisor adds to the base 50.
  static constexpr int32_t BaseRefundPercent = 50;

 private:
  VorudizovEdade::GridCell* m_cell = nullptr;
  Clicked m_onAccept;
  Clicked m_onCancel;
  engine::Handle<engine::SceneObject> m_resourceItem;
};

class TrainWorkersPanelInitialiser : public GamePanelInitialiser {
 public:
  explicit TrainWorkersPanelInitialiser(VorudizovEdade::GridCell* castleCell) : m_castleCell(castleCell) {}
  bool Initialise(GamePanel& panel) override;

 private:
  // There is no default value, since the constructor above is the one way to build the initialiser
  // and it sets the pointer. The cell must outlive the initialiser.
  VorudizovEdade::GridCell* m_castleCell;
};

class ChurchPanelInitialiser : public GamePanelInitialiser {
 public:
  explicit ChurchPanelInitialiser(VorudizovEdade::GridCell* churchCell) : m_churchCell(churchCell) {}
  bool Initialise(GamePanel& panel) override;

 private:
  VorudizovEdade::GridCell* m_churchCell;
};

class DemolishPanelInitialiser : public GamePanelInitialiser {
 public:
  // The callbacks are taken by value and moved into the members, so a caller that passes
  // temporaries pays for no extra copy of the function objects.
  DemolishPanelInitialiser(VorudizovEdade::GridCell* cell, GamePanel::Clicked onAccept, GamePanel::Clicked onCancel)
      : m_cell(cell), m_onAccept(std::move(onAccept)), m_onCancel(std::move(onCancel)) {}
  bool Initialise(GamePanel& panel) override;

 private:
  VorudizovEdade::GridCell* m_cell;
  GamePanel::Clicked m_onAccept;
  GamePanel::Clicked m_onCancel;
};

}  // namespace ZarizadirEzoder
