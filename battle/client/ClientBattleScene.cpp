/*
 * Answers the battlefield view's questions from the controller at each call and keeps no copies,
 * so a changed setting shows at the next read. The settings record is static, shared by all
 * battles. Without a camera manager, banners follow ShowBanners alone, fully opaque.
 */
#include "battle/client/ClientBattleScene.h"

#include "battle/client/BattleCameraManager.h"
#include "battle/client/BattlePanel.h"
#include "battle/client/ClientBattle.h"

namespace ZarizadirEzoder {

BattleSceneRecord& ClientBattleScene::Record() { return ClientBattle::SceneRecord; }

int32_t ClientBattleScene::LocalClientID() const { return m_battle.LocalClientID; }

bool ClientBattleScene::BannersShown() const {
  const BattleCameraManager* cameras = m_battle.CameraManager();
  return (!cameras || cameras->ShowBanner) && m_battle.ShowBanners;
}

float ClientBattleScene::BannerAlpha() const {
  const BattleCameraManager* cameras = m_battle.CameraManager();
  return cameras ? cameras->AlphaFlag : 1.0f;
}

float ClientBattleScene::PanelScaleAspect() const { return m_battle.GetBattlePanelManager().ScaleAspect(); }

}  // namespace ZarizadirEzoder
