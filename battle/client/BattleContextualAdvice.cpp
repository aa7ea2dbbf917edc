/*
 * Runs each advice as a short pause in the fight: a trigger checks its flag, opens the advisor,
 * stores its key and lowers the flag, so the next call returns at the first test. Both triggers
 * meet in ShowContextualAdvisor, which picks the list of texts and starts it at index 0; clicks on
 * the advisor's button then move that index until HideContextualAdvisor ends the pause. The
 * advisor and the arrow are built on first use and kept for later advices.
 */
#include "battle/client/BattleContextualAdvice.h"

#include "battle/client/BattleInfoPanels.h"
#include "battle/client/ButtonsBattlePanel.h"
#include "battle/client/ClientBattle.h"
#include "battle/client/UnitBattlePanels.h"
#include "battle/client/UnitIndicator.h"
#include "battle/sim/ArmyModel.h"
#include "engine/core/preferences.h"

namespace ZarizadirEzoder {

BattleContextualAdvice::BattleContextualAdvice(ClientBattle& clientBattle, engine::Preferences& preferences,
                                               ButtonsBattlePanel* buttons, UnitActionsBattlePanel* unitActions)
    : m_clientBattle(clientBattle), m_preferences(preferences), m_buttons(buttons), m_unitActions(unitActions) {
  // Returning here leaves both flags at the false given in the header.
  if (clientBattle.IsTutorialBattle() || clientBattle.IsPvP) return;
  m_checkClippedOrderContextualAdvisor = !preferences.has_key(ShownAdvisorForClippedOrderKey);
  m_checkSurrenderContextualAdvisor = !preferences.has_key(ShownAdvisorForSurrenderKey);
}

// Defined here, where BattleAdvisor and UnitIndicator are complete types; the header only
// forward-declares them and unique_ptr cannot delete an incomplete type.
BattleContextualAdvice::~BattleContextualAdvice() = default;

void BattleContextualAdvice::MarkShown(std::string_view key) {
  m_preferences.set_string(key, "Yes");
  m_preferences.save();
}

void BattleContextualAdvice::ShowClippedOrderAdvice(IUnitView& targetUnit) {
  if (!m_checkClippedOrderContextualAdvisor) return;
  ShowContextualAdvisor(BattleContextualAdvisorType::ClippedOrder, &targetUnit);
  MarkShown(ShownAdvisorForClippedOrderKey);
  m_checkClippedOrderContextualAdvisor = false;
}

void BattleContextualAdvice::CheckSurrenderAdvice(const VozazaradAderaz::ArmyModel& local,
                                                  const VozazaradAderaz::ArmyModel& enemy) {
  // One unit against three shows the advice; one against one, or none against three, does not. A
  // failed test leaves the flag up, so a later call checks again.
  if (!m_checkSurrenderContextualAdvisor || local.AliveUnits.size() != 1 || enemy.AliveUnits.size() <= 1) return;
  ShowContextualAdvisor(BattleContextualAdvisorType::Surrender, nullptr);
  MarkShown(ShownAdvisorForSurrenderKey);
  m_checkSurrenderContextualAdvisor = false;
}

void BattleContextualAdvice::ShowContextualAdvisor(BattleContextualAdvisorType advisorType, IUnitView* targetUnit) {
  if (m_buttons) m_buttons->Show(false);
  if (m_unitActions) m_unitActions->Hide();
  m_clientBattle.Pause(true);
  if (!m_contextualAdvisor)
    m_contextualAdvisor = std::make_unique<BattleAdvisor>(
        [this](bool smallPanel) { OnContextualAdvisorButtonClicked(smallPanel); }, false);
  if (advisorType == BattleContextualAdvisorType::ClippedOrder) {
    m_clientBattle.ShowSurrenderButton(false);
    // The span only views the static array, which lives as long as the program, so nothing is
    // copied.
    m_contextualAdvisorStringIDs = ClippedOrderStringIDs;
    if (!m_unitIndicator) m_unitIndicator = std::make_unique<UnitIndicator>(&m_clientBattle.Scene());
    m_unitIndicator->FocusUnit = targetUnit;
    // The arrow alone: the ground marker is the tutorial's.
    m_unitIndicator->Show(false, targetUnit != nullptr);
  } else {
    m_contextualAdvisorStringIDs = SurrenderStringIDs;
    m_clientBattle.FlashSurrenderButton(true);
  }
  m_contextualAdvisorStringIndex = 0;
  ShowText();
}

void BattleContextualAdvice::ShowText() {
  m_contextualAdvisor->Show(BattleAdvisor::ShowType::Big, CurrentText(), 0);
}

LocalizedStringID BattleContextualAdvice::CurrentText() const {
  // Before any advice the span is empty, and after the last click the index equals its size; both
  // give None.
  const auto index = static_cast<std::size_t>(m_contextualAdvisorStringIndex);
  return index < m_contextualAdvisorStringIDs.size() ? m_contextualAdvisorStringIDs[index] : LocalizedStringID::None;
}

void BattleContextualAdvice::OnContextualAdvisorButtonClicked(bool) {
  if (!m_contextualAdvisor) return;
  // With the three clipped-order texts, the first two clicks show indexes 1 and 2, and the third
  // reaches 3, the size, and ends the advice.
  ++m_contextualAdvisorStringIndex;
  if (static_cast<std::size_t>(m_contextualAdvisorStringIndex) < m_contextualAdvisorStringIDs.size())
    ShowText();
  else
    HideContextualAdvisor(true);
}

void BattleContextualAdvice::HideContextualAdvisor(bool tryToShowOtherPanels) {
  m_clientBattle.FlashSurrenderButton(false);
  if (tryToShowOtherPanels && m_unitIndicator) m_unitIndicator->Show(false, false);
  // Without an advisor this object has not paused the battle, so there is no pause to lift.
  if (!m_contextualAdvisor) return;
  m_contextualAdvisor->Hide();
  m_clientBattle.Pause(false);
  // With false the battle resumes but the order panels, the arrow and the surrender button stay as
  // they are.
  if (!tryToShowOtherPanels) return;
  if (m_buttons) m_buttons->Show(true);
  if (m_unitActions) m_unitActions->Show(true);
  m_clientBattle.ShowSurrenderButton(!m_clientBattle.IsTutorialBattle());
}

void BattleContextualAdvice::Update(float deltaRealtime) {
  if (!m_contextualAdvisor) return;
  m_contextualAdvisor->Update(deltaRealtime);
  // The arrow follows its unit and bobs while the battle is paused.
  if (m_unitIndicator) m_unitIndicator->Update();
}

bool BattleContextualAdvice::IsVisible() const { return m_contextualAdvisor && m_contextualAdvisor->IsVisible(); }

}  // namespace ZarizadirEzoder
