// The soldier view's projectiles: the arrow or bolt the model says is stuck
// in the soldier's chest, and the ballista bolt that impales a dying soldier.
#include "battle/view/BattlefieldView.h"
#include "battle/view/ProjectileView.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "shell/PlatformQualitySettings.h"

namespace ZarizadirEzoder {

void SoldierView::UpdateChestProjectile() {
  if (!m_model || m_model->CurrentState.ProjectileInChest == m_projectileType) return;
  m_projectileType = m_model->CurrentState.ProjectileInChest;
  if (m_projectileView) m_projectileView->Destroy();
  m_projectileView.reset();
  engine::Transform* parent = m_transform ? m_transform->parent() : nullptr;
  if (m_projectileType == ProjectileType::None || !parent) return;
  m_projectileView = std::make_unique<ProjectileView>(m_projectileType, *parent, nullptr, Battlefield().Settings());
  m_projectileView->LinkSoldier(*this, m_projectileType, Battlefield().Quality().SoldiersTech);
}

void SoldierView::ImpaleOnClipStart(Category category) {
  if (category != Category::DefendDieImpaleFront && category != Category::RangeDieImpaleFront) return;
  if (ProjectileView* bolt = Battlefield().GetProjectileNear(LocalPosition(), ProjectileType::BallistaBolt))
    bolt->ImpaleSoldier(*this);
}

}  // namespace ZarizadirEzoder
