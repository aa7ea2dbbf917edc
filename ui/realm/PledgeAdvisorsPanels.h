#pragma once
// Two building panels that spend resources through orders: the church's
// pledge (its price, the pledges made and the cooldown bonus they bring;
// while a pledge runs, its time left and a cancel button) and the court's
// advisors (three hiring durations for gold, the benefits an advisor gives;
// while one is active, its time left instead of the offers). Both redraw
// from the realm state every frame.
#include <cstdint>

#include "engine/core/object.h"
#include "tuning/ConstructionCost.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class ChurchPledgePanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit ChurchPledgePanel(::ZarizadirEzoder::PanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* church);
  void PanelFrameStepUpdate(float deltaTime) override;
  void OnConfirmClicked();
  void OnConfirmClickedDisabled(engine::SceneObject& button);
  VorudizovEdade::GridCell* ChurchCell() const { return m_churchCell; }

 private:
  VorudizovEdade::ConstructionCost PledgeCost() const;
  bool Pledging() const;

  VorudizovEdade::GridCell* m_churchCell = nullptr;
  std::string m_orderBonusFormatString;
  engine::Handle<engine::ui::Button> m_confirmButton;
};

class CourtAdvisorsPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr int32_t OfferCount = 3;
  static constexpr int32_t SecondsPerDay = 86400;

  explicit CourtAdvisorsPanel(::ZarizadirEzoder::PanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup();
  void PanelFrameStepUpdate(float deltaTime) override;
  // The gold price of the offer (Advisor1Day, Advisor7Day, Advisor30Day).
  VorudizovEdade::ConstructionCost AdvisorCost(int32_t durationIndex) const;
  void OnBuyClicked(int32_t durationIndex);
  void OnBuyClickedDisabled(engine::SceneObject& button, int32_t durationIndex);

 private:
  void Refresh();
  int32_t DurationSeconds(int32_t durationIndex) const;

  engine::Handle<engine::Transform> m_buyButtons;
  engine::Handle<engine::ui::Label> m_advisorTimeLeft;
  bool m_offersFilled = false;
};

}  // namespace ZarizadirEzoder
