#pragma once
// The choice of the next king's path quest: the advisor's words for the
// stage and the stage's two or three quests with their gold rewards. The
// first is chosen from the start; confirming sends the choice and closes
// the panel, which the player cannot dismiss otherwise.
#include <cstdint>

#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace ZarizadirEzoder {

class UIGridExtended;

class KingsPathPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr int32_t ItemCount = 3;

  explicit KingsPathPanel(::ZarizadirEzoder::PanelManager& manager);

  bool UserMustClose() const override { return true; }
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  // Tells the server the choice is offered and fills the list for the stage.
  void Setup(int32_t stage);
  void PanelFrameStepUpdate(float deltaTime) override;

  void OnItemClicked(engine::SceneObject& item);
  void OnConfirmClicked(engine::SceneObject& button);

  engine::SceneObject* SelectedItem() const { return m_selectedItem.get(); }
  int32_t Stage() const { return m_objectivesSetIndex; }
  // The list's items in order (the template first).
  engine::SceneObject* Item(int32_t index) const;

 private:
  void SelectItem(engine::SceneObject* item);

  engine::Handle<engine::SceneObject> m_selectedItem;
  int32_t m_objectivesSetIndex = 0;
  engine::Handle<UIGridExtended> m_grid;
  engine::Handle<engine::SceneObject> m_listItemTemplate;
  engine::Handle<engine::SceneObject> m_confirmButton;
};

}  // namespace ZarizadirEzoder
