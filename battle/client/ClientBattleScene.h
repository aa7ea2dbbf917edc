#pragma once
// The battle scene as its battlefield view reads it: the controller's
// settings record and the controller's live answers (local client, banners,
// the battle interface's scale).
#include <cstdint>

#include "battle/setup/BattleScene.h"

namespace ZarizadirEzoder {

class ClientBattle;

class ClientBattleScene final : public IBattleScene {
 public:
  explicit ClientBattleScene(ClientBattle& battle) : m_battle(battle) {}

  BattleSceneRecord& Record() override;
  int32_t LocalClientID() const override;
  bool BannersShown() const override;
  float BannerAlpha() const override;
  float PanelScaleAspect() const override;

 private:
  ClientBattle& m_battle;
};

}  // namespace ZarizadirEzoder
