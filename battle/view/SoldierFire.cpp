// A burning soldier (each soldier its own model): its renderers take their
// fire materials, whose char deepens over the settings' burn time, and
// flames are lit on its upper spine (and on its horse's spine) for nine to
// eleven seconds; once the model soldier no longer burns, the flames go and
// the kept materials return.
#include <algorithm>

#include "battle/setup/ClientBattleSetup.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "shell/PlatformQualitySettings.h"

namespace ZarizadirEzoder {

namespace {

// The template lit at the bone's origin, gone after a whole 9, 10 or 11 s.
engine::SceneObject* LightFlames(const ClientBattleSetup::Template& moldex, engine::Transform* bone) {
  if (!moldex || !bone) return nullptr;
  engine::SceneObject* flames = engine::instantiate(*moldex, bone);
  if (!flames) return nullptr;
  flames->transform().set_local_position({0, 0, 0});
  engine::destroy(flames, static_cast<double>(engine::Random::range(9, 12)));
  return flames;
}

}  // namespace

void SoldierView::UpdateBurning() {
  if (!m_model || m_unit->Sprites() || m_unit->CombinedMesh()) return;
  if (Battlefield().Quality().SoldiersTech != PlatformQualitySettings::ESoldiersTech::None) return;
  const bool burning = m_model->CurrentState.IsOnFire;
  if (burning && !m_onFire) ManOnFireInit();
  else if (!burning && m_onFire) ManOnFireDone();
}

void SoldierView::ManOnFireInit() {
  m_materials.UseFire(true);
  m_materials.SetBurnAmount(0);
  const ClientBattleSetup& settings = Battlefield().Settings();
  DestroyFireParticles();
  m_goManOnFireParticles = LightFlames(settings.ManOnFireMoldex, m_spine2Transform.get());
  if (m_horseSpineTransform)
    m_goHorseOnFireParticles = LightFlames(settings.HorseOnFireMoldex, m_horseSpineTransform.get());
  m_amountManOnFire = 0;
  m_onFire = true;
}

void SoldierView::ManOnFireDone() {
  DestroyFireParticles();
  m_materials.UseFire(false);
  m_onFire = false;
}

void SoldierView::UpdateBurnAmount() {
  if (!m_onFire || m_amountManOnFire >= 1) return;
  m_materials.SetBurnAmount(std::min(1.0f, m_amountManOnFire));
  const float burnTime = Battlefield().Settings().ManOnFireBrightContrastTime.z;
  // A burn time of none chars at once.
  m_amountManOnFire = burnTime > 0 ? m_amountManOnFire + static_cast<float>(engine::Time::delta_time()) / burnTime : 1;
}

void SoldierView::DestroyFireParticles() {
  if (m_goManOnFireParticles) engine::destroy(m_goManOnFireParticles.get());
  if (m_goHorseOnFireParticles) engine::destroy(m_goHorseOnFireParticles.get());
  m_goManOnFireParticles = nullptr;
  m_goHorseOnFireParticles = nullptr;
}

}  // namespace ZarizadirEzoder
