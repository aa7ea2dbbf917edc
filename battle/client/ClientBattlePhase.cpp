#include "battle/client/ClientBattlePhase.h"

#include "battle/client/ClientBattle.h"

namespace ZarizadirEzoder {

void ClientBattlePhase::Update(float deltaRealtime, float /*deltaGameTime*/) {
  m_timeLeft -= deltaRealtime;
  if (m_timeLeft <= 0) OnPhaseDurationEnded();
}

void ClientBattlePhase::OnPhaseDurationEnded() {
  m_clientBattle.OnPhaseDurationEnded();
}

}  // namespace ZarizadirEzoder
