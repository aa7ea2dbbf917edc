#pragma once
// The fight's contextual advice, shown once per device in missions: the
// clipped-order advice when a power is given to a friendly unit whose own
// skill or power is still running (the new one cuts it short), and the
// surrender advice when the local army is down to its last unit against
// several. While it shows, the battle is paused and the order panels are
// hidden; the clipped-order advice points the interface's arrow at the unit
// concerned. The advisor's button steps through the texts and the last one
// brings the panels back and resumes the battle.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "text/LocalizedStringID.h"

namespace engine {
class Preferences;
}

namespace VozazaradAderaz {
class ArmyModel;
}

namespace ZarizadirEzoder {

class BattleAdvisor;
class ButtonsBattlePanel;
class ClientBattle;
class IUnitView;
class UnitActionsBattlePanel;
class UnitIndicator;

class BattleContextualAdvice {
 public:
  enum class BattleContextualAdvisorType : int32_t { ClippedOrder = 0, Surrender = 1 };

  // The stored preferences that mark an advice as shown on this device.
  static constexpr std::string_view ShownAdvisorForClippedOrderKey = "ShownAdvisorForClippedOrder";
  static constexpr std::string_view ShownAdvisorForSurrenderKey = "ShownAdvisorForSurrender";

  // Both advices are off in the tutorial battle and in duels; otherwise
  // each is due while its preference is absent.
  BattleContextualAdvice(ClientBattle& clientBattle, engine::Preferences& preferences, ButtonsBattlePanel* buttons,
                         UnitActionsBattlePanel* unitActions);
  ~BattleContextualAdvice();
  BattleContextualAdvice(const BattleContextualAdvice&) = delete;
  BattleContextualAdvice& operator=(const BattleContextualAdvice&) = delete;

  bool ClippedOrderAdviceDue() const { return m_checkClippedOrderContextualAdvisor; }
  bool SurrenderAdviceDue() const { return m_checkSurrenderContextualAdvisor; }
  // The clipped-order advice pointing at the unit, once: the preference is
  // stored and saved.
  void ShowClippedOrderAdvice(IUnitView& targetUnit);
  // The frame's surrender check: while due, a local army with exactly one
  // alive unit against more than one shows the advice, once.
  void CheckSurrenderAdvice(const VozazaradAderaz::ArmyModel& local, const VozazaradAderaz::ArmyModel& enemy);

  void ShowContextualAdvisor(BattleContextualAdvisorType advisorType, IUnitView* targetUnit);
  void HideContextualAdvisor(bool tryToShowOtherPanels);
  // The advisor's button: the next text, or the end of the advice after the last.
  void OnContextualAdvisorButtonClicked(bool smallPanel);
  void Update(float deltaRealtime);
  bool IsVisible() const;
  // The text shown; None before any advice.
  LocalizedStringID CurrentText() const;
  // The pointer of the clipped-order advice; none before the first one.
  UnitIndicator* Indicator() const { return m_unitIndicator.get(); }

  static constexpr LocalizedStringID ClippedOrderStringIDs[] = {LocalizedStringID::ContextualAdvisor_Clipped1,
                                                                 LocalizedStringID::ContextualAdvisor_Clipped2,
                                                                 LocalizedStringID::ContextualAdvisor_Clipped3};
  static constexpr LocalizedStringID SurrenderStringIDs[] = {LocalizedStringID::ContextualAdvisor_Surrender1,
                                                              LocalizedStringID::ContextualAdvisor_Surrender2};

 private:
  void MarkShown(std::string_view key);
  void ShowText();

  ClientBattle& m_clientBattle;
  engine::Preferences& m_preferences;
  ButtonsBattlePanel* m_buttons;
  UnitActionsBattlePanel* m_unitActions;
  std::unique_ptr<BattleAdvisor> m_contextualAdvisor;
  std::unique_ptr<UnitIndicator> m_unitIndicator;
  std::span<const LocalizedStringID> m_contextualAdvisorStringIDs;
  int32_t m_contextualAdvisorStringIndex = 0;
  bool m_checkClippedOrderContextualAdvisor = false;
  bool m_checkSurrenderContextualAdvisor = false;
};

}  // namespace ZarizadirEzoder
