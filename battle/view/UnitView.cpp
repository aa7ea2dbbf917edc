/*
 * Draws one unit of the battle simulation: it makes the unit's scene node, soldier views, banner
 * and highlight icon from a UnitModel, then reads that model back on each frame step. Soldiers are
 * drawn in one of three ways, chosen once in the constructor: a combined mesh, sprite quads or
 * separate soldier views. FramestepUpdate is the main path: it eases CentrePosition towards the
 * model's living centre, steps the soldiers, and then places pennants, icons and banner from that
 * eased centre. The banner and the highlight icon hang outside the unit's own node, so they are
 * shown, hidden and destroyed separately from it.
 */
#include "battle/view/UnitView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/setup/BattleSettingsNames.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/setup/VectorHelpers.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/SoldierModel.h"
#include "battle/view/ArmyView.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/SoldierEffectManager.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitCombinedMesh.h"
#include "battle/view/UnitSprites.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "shell/ColourHelpers.h"
#include "shell/PlatformQualitySettings.h"

namespace ZarizadirEzoder {

using namespace VozazaradAderaz;

namespace {

float FrameTime() { return static_cast<float>(engine::Time::delta_time()); }

// Null passes straight through, so the result of a failed child lookup can be handed in directly.
// Callers must expect null back and check it before setting a colour.
engine::Material* OwnMaterial(engine::Transform* node) {
  if (!node) return nullptr;
  auto* renderer = node->scene_object()->get_component<engine::Renderer>();
  return renderer ? renderer->material() : nullptr;
}

}  // namespace

// Slots count backwards from the army's facing: with slotDX 2, UnitDistanceX 10 and ForwardX 1 the
// slot lies at x - 20, and with ForwardX -1 at x + 20. The y slot is not mirrored and maps to
// world z.
engine::Vector3 TroopView::GetSlotPosition(int32_t slotDX, int32_t slotDY,
                                           const BattleSimulationGlobalSetup& settings) const {
  const float forwardX = static_cast<float>(m_army->Model().ForwardX);
  return CentrePosition + engine::Vector3{-static_cast<float>(slotDX * settings.UnitDistanceX) * forwardX, 0,
                                          static_cast<float>(slotDY * settings.UnitDistanceY)};
}

UnitView::UnitView(UnitModel& model, ArmyView& army, engine::Transform& parentNode) : TroopView(army), m_model(&model) {
  engine::SceneObject& node = engine::SceneObject::create(
      "Unit " + std::string(engine::EnumNames<UnitType>::name(model.Type)) + " " + std::to_string(model.UniqueID), &parentNode);
  m_transform = &node.transform();
  // Starts as the opposite of the model's state, so the first frame step that reaches the
  // comparison sees a change and sets the node active or inactive.
  m_transformEnabled = !model.IsEnabled();
  m_soldiers.reserve(model.Soldiers.size());
  m_soldierViews.reserve(model.Soldiers.size());
  // The soldier views need the sprite data.
  if (Battlefield().Quality().SoldiersTech == PlatformQualitySettings::ESoldiersTech::Sprites)
    m_sprites = std::make_unique<UnitSprites>(*this);
  for (auto& soldier : model.Soldiers) {
    m_soldiers.push_back(std::make_unique<SoldierView>(*soldier, *this, node.transform()));
    // Plain pointers to the views m_soldiers owns. The two lists share their order and have to be
    // cleared together.
    m_soldierViews.push_back(m_soldiers.back().get());
  }
  using Tech = PlatformQualitySettings::ESoldiersTech;
  if (const Tech tech = Battlefield().Quality().SoldiersTech; tech == Tech::SingleMesh || tech == Tech::SingleMeshEffect) {
    m_combinedMesh = std::make_unique<UnitCombinedMesh>(*this, tech == Tech::SingleMeshEffect);
    if (!model.IsEnabled()) Disable();
  }
  // Both centres start at the model's position; otherwise the first step would ease in from
  // elsewhere or could take the difference for a jump.
  CentrePosition = VectorHelpers::ToVector3(model.AliveCentrePosition());
  m_lastCentrePosition = model.AliveCentrePosition();
  CreateHighlight();
  CreateBanner();
}

UnitView::~UnitView() { Destroy(); }

BattlefieldView& UnitView::Battlefield() const { return Army().Battlefield(); }

IArmyView& TroopView::TroopArmy() const {
  return *m_army;
}

const IDrawnArmy& TroopView::DrawnArmy() const {
  return *m_army;
}

IDrawnUnit* TroopView::DrawnUnit() {
  return AsUnit();
}

IDrawnBattlefield& UnitView::DrawnBattlefield() const {
  return Battlefield();
}

IDrawnSoldier& UnitView::DrawnSoldier(std::size_t index) const {
  return *m_soldiers[index];
}

engine::Vector3 UnitView::AliveCentrePositionGlobal() const {
  return Battlefield().GlobalPosition(VectorHelpers::ToVector3(m_model->AliveCentrePosition()));
}

engine::Vector3 UnitView::FrontPositionGlobal() const {
  return Battlefield().GlobalPosition(VectorHelpers::ToVector3(m_model->CurrentState.FrontPosition));
}

// Views drawn without a battle scene (tools, benches) show every banner.
bool UnitView::ShowBanner() const {
  if (!m_model->IsEnabled() || !m_model->IsAlive() || m_model->CurrentState.X > 3) return false;
  const IBattleScene* scene = Battlefield().Scene();
  return !scene || scene->BannersShown();
}

// Returns 1 for a unit changing slots, charging, taking aim, or shooting at the target of its
// army's scout power, and 2 for the rest. The target ID must be 0 or more before it is compared,
// so a negative "no target" cannot match a negative RangeEnemy.
int32_t UnitView::AnimationDivisor(const UnitModel& unit) {
  if (unit.CurrentState.InSlotChange || unit.IsCharging() || unit.ActivePowerType() == PowerType::TakeAim) return 1;
  const ArmyModel& army = *unit.Army;
  if (army.ScoutPowerActive() && army.CurrentState.ScoutPowerTargetUnitID >= 0 &&
      army.CurrentState.ScoutPowerTargetUnitID == unit.CurrentState.RangeEnemy)
    return 1;
  return 2;
}

// The perfect test comes first because it would otherwise fall into a quarter band. The rest
// splits into quarters: 0.6 gives floor(2.4) = 2, Good; an imperfect value of 1 or more is clamped
// to 3, Great.
LocalizedStringID UnitView::ChargeText(Fixed32 value) {
  const float a = static_cast<float>(value);
  if (UnitModel::IsPerfectCharge(value)) return LocalizedStringID::Charge_Perfect;
  if (a <= 0) return LocalizedStringID::Charge_Fail;
  switch (std::clamp(static_cast<int>(std::floor(4 * a)), 0, 3)) {
    case 0: return LocalizedStringID::Charge_Weak;
    case 1: return LocalizedStringID::Charge_Okay;
    case 2: return LocalizedStringID::Charge_Good;
    default: return LocalizedStringID::Charge_Great;
  }
}

// Measures the flat distance between the two banner points after each is shifted by the offset,
// and moves the target straight away from the enemy by 0.4 of what is missing. When they are 1
// unit too close, this banner backs off 0.4.
engine::Vector3 UnitView::BannerAvoidance(engine::Vector3 target, engine::Vector3 offset, engine::Vector3 enemyPoint) {
  const engine::Vector3 a = target - offset;
  const engine::Vector3 b = enemyPoint + offset;
  engine::Vector3 d = b - a;
  d.y = 0;
  const float length = d.magnitude();
  // The zero check also guards the division below, as coinciding points give no direction to move
  // in.
  if (length >= BannerMinimumDistance || length <= 0) return target;
  return target - d / length * ((BannerMinimumDistance - length) * 0.4f);
}

// Runs once a frame step. The order matters: the centre is eased before p is taken from it, and
// the soldiers step before the sprite mesh is built.
void UnitView::FramestepUpdate(bool timeLineJumpOccurred) {
  const Vector2D centre = m_model->AliveCentrePosition();
  // The limit is on the squared distance, so a waiting unit that moved more than about 2.24 units
  // since the last step is handled as a timeline jump.
  if (m_model->IsWaiting() && (centre - m_lastCentrePosition).MagnitudeSquared() > Fixed32::Five)
    timeLineJumpOccurred = true;
  m_lastCentrePosition = centre;

  if (m_model->IsEnabled()) Enable();
  // When the combined mesh returns true the step ends here, and centre easing, soldiers, pennants,
  // icons and banner are all left alone.
  if (m_combinedMesh && m_combinedMesh->FramestepUpdate(timeLineJumpOccurred)) return;

  const float dt = FrameTime();
  if (m_model->IsAlive()) {
    m_timeAlive += dt;
    const engine::Vector3 target = VectorHelpers::ToVector3(centre);
    // Closes a share of the gap that grows with the frame time: half of it at 0.1 s, all of it
    // from 0.2 s. The cap at 1 keeps a long frame from overshooting.
    CentrePosition += (target - CentrePosition) * std::min(1.0f, 5 * dt);
  }
  for (auto& soldier : m_soldiers) soldier->FramestepUpdate(timeLineJumpOccurred);
  const engine::Vector3 p = Army().GetLocalTerrainPosition(CentrePosition);

  if (Army().IsPlayerArmy()) UpdateCharge(p);
  UpdatePennants();
  SwarmUpdate();
  // The icon stays where the charge hit once its value shows.
  if (m_chargingIcon && m_chargeIconValueFadeTime == 0) {
    const engine::Vector3 front = Army().GetLocalTerrainPosition(
        VectorHelpers::ToVector3(m_model->CurrentState.FrontPosition)) + ProjectedIconOffset;
    // This is the icon's displacement in this step, not divided by the frame time, so it has to be
    // taken before the icon is moved.
    m_chargeIconVel = front - m_chargingIcon->transform().local_position();
    m_chargingIcon->transform().set_local_position(front);
  }

  if (m_highlightIcon && Highlight != m_highlightEnabled) {
    m_highlightEnabled = Highlight;
    m_highlightIcon->set_active(Highlight);
  }
  if (m_highlightIcon && m_highlightEnabled)
    m_highlightIcon->transform().set_local_position(p + ProjectedIconOffset);

  if (m_model->IsEnabled() != m_transformEnabled) {
    m_transformEnabled = m_model->IsEnabled();
    m_transform->scene_object()->set_active(m_transformEnabled);
    // A unit that comes back snaps to its real centre rather than gliding there from where it was
    // last drawn.
    if (m_transformEnabled) CentrePosition = VectorHelpers::ToVector3(centre);
  }
  UpdateBanner(p);
  // Has to follow the soldier loop, since it turns the quads queued there into meshes and empties
  // the queue.
  if (m_sprites) m_sprites->CreateSpriteMesh();
}

// Compares the model with the values kept from the last change and returns early when they agree,
// so materials and objects are touched only on a change.
void UnitView::UpdatePennants() {
  const bool skill = m_model->HasActiveActiveSkill();
  const auto& s = m_model->CurrentState;
  if (s.UsedPowerCount == m_usedPowerCount && s.ActivePowerType == m_activePower && s.Frightened == m_frightened &&
      skill == m_activeSkill)
    return;
  UpdateBannerWarcry();
  // Must run before the kept values are overwritten below. The count is compared as well as the
  // type, so using the same power twice in a row still switches the swarm.
  if (s.UsedPowerCount != m_usedPowerCount || s.ActivePowerType != m_activePower) SwarmSwitch(s.ActivePowerType);
  m_usedPowerCount = s.UsedPowerCount;
  m_activePower = s.ActivePowerType;
  m_frightened = s.Frightened;
  m_activeSkill = skill;
  const ClientBattleSetup& settings = Battlefield().Settings();
  const bool power = m_activePower != PowerType::None;
  // A frightened unit with an active power shows the frightened colour in place of the power's
  // own.
  if (power && m_bannerPennantMaterial)
    m_bannerPennantMaterial->set_color("_Colour", m_frightened ? settings.FrightenedColour : settings.GetPowerColour(m_activePower));
  else if (skill && m_bannerSkillPennantMaterial)
    m_bannerSkillPennantMaterial->set_color("_Colour", settings.GetSkillColour(m_model->ActiveSkillType));
  SetBannerPolePosition(power || skill);
  if (m_bannerPennant) m_bannerPennant->set_active(power);
  if (m_bannerSkillPennant) m_bannerSkillPennant->set_active(skill);
}

// A frightened unit's banner carries a war-cry icon over its power
// pennant; it goes at once when the fright ends.
void UnitView::UpdateBannerWarcry() {
  const bool frightened = m_model->CurrentState.Frightened;
  if (frightened && !m_bannerEffectWarcry) {
    SoldierEffectManager* effects = Battlefield().SoldierEffects();
    engine::SceneObject* pennant = m_bannerPennant.get();
    if (effects && pennant) m_bannerEffectWarcry = effects->AddWarcry2Banner(&pennant->transform());
  } else if (!frightened && m_bannerEffectWarcry) {
    m_bannerEffectWarcry->Destroy(0);
    m_bannerEffectWarcry.reset();
  }
}

void UnitView::CreateHighlight() {
  const auto& moldex = Battlefield().Settings().TargetedUnitValidIconMoldex;
  if (!moldex) return;
  // Parented to the battlefield's 3D UI group, not to the unit's node, which is why Destroy
  // removes it explicitly.
  engine::SceneObject* icon = engine::instantiate(*moldex, Battlefield().UI3DGroup());
  if (!icon) return;
  icon->set_name(std::to_string(m_model->UniqueID) + " Highlight");
  icon->set_active(false);
  m_highlightIcon = icon;
}

void UnitView::CreateBanner() {
  const ClientBattleSetup& s = Battlefield().Settings();
  const bool rotated = Battlefield().Rotated();
  // A half-turned view swaps the sides: a left unit stands on the left only when unrotated, a
  // right unit only when rotated.
  const bool leftOnScreen = (m_model->Side() == SideType::Left) != rotated;
  // A bright army colour, above the threshold, selects the dark banner variant, and a dim one the
  // light variant.
  const bool dark = ColourHelpers::Luminance(Army().Colour) > s.BannerFlagLuminanceThreshold;
  using T = ClientBattleSetup::Template;
  // The explicit reference return type is needed: the address of the result is kept below, and a
  // returned copy would be gone by then.
  auto pick = [&](const T& ll, const T& ld, const T& rl, const T& rd) -> const T& {
    return leftOnScreen ? (dark ? ld : ll) : (dark ? rd : rl);
  };
  const T* moldex;
  // The first match wins, so the order sets priority. Mounted units get the cavalry banner
  // whatever they carry, and javelins are tested before the general ranged case that would
  // otherwise take them.
  if (m_model->IsCavalry())
    moldex = &pick(s.BannerCavalryLeftLightMoldex, s.BannerCavalryLeftDarkMoldex, s.BannerCavalryRightLightMoldex,
                   s.BannerCavalryRightDarkMoldex);
  else if (m_model->RangeWeapon() == RangeWeaponType::Javelin)
    moldex = &pick(s.BannerJavelinLeftLightMoldex, s.BannerJavelinLeftDarkMoldex, s.BannerJavelinRightLightMoldex,
                   s.BannerJavelinRightDarkMoldex);
  else if (m_model->HasRangeAttack())
    moldex = &pick(s.BannerRangedLeftLightMoldex, s.BannerRangedLeftDarkMoldex, s.BannerRangedRightLightMoldex,
                   s.BannerRangedRightDarkMoldex);
  else if (m_model->MeleeType() == ::MeleeType::HeavyMelee)
    moldex = &pick(s.BannerSwordLeftLightMoldex, s.BannerSwordLeftDarkMoldex, s.BannerSwordRightLightMoldex,
                   s.BannerSwordRightDarkMoldex);
  else if (m_model->ContactWeapon() == ContactWeaponType::Spear)
    moldex = &pick(s.BannerPikeLeftLightMoldex, s.BannerPikeLeftDarkMoldex, s.BannerPikeRightLightMoldex,
                   s.BannerPikeRightDarkMoldex);
  else
    moldex = &pick(s.BannerMeleeLeftLightMoldex, s.BannerMeleeLeftDarkMoldex, s.BannerMeleeRightLightMoldex,
                   s.BannerMeleeRightDarkMoldex);
  // Without a template the unit simply has no banner; m_bannerTransform stays null and
  // UpdateBanner returns at once.
  if (!*moldex) return;
  float angle = static_cast<float>(leftOnScreen ? s.BannerLeftRotation : s.BannerRightRotation);
  if (rotated) angle += 180;
  // The banner is a sibling of the unit's node, so switching that node off does not hide it.
  // ShowBanner therefore checks IsEnabled itself, and Destroy removes the banner separately.
  engine::SceneObject* banner = engine::instantiate(**moldex, m_transform->parent());
  if (!banner) return;
  banner->transform().set_local_euler_angles({0, angle, 0});
  banner->set_name("Banner_" + std::to_string(m_model->UniqueID));
  m_bannerTransform = &banner->transform();
  m_bannerPoleTransform = banner->transform().find(BattleSettingsNames::BannerPole);
  engine::Transform* flag = banner->transform().find(BattleSettingsNames::BannerFlag);
  engine::Transform* pennant = banner->transform().find(BattleSettingsNames::BannerPennant);
  engine::Transform* skillPennant = banner->transform().find(BattleSettingsNames::BannerSkillPennant);
  m_bannerFlagMaterial = OwnMaterial(flag);
  m_bannerPennantMaterial = OwnMaterial(pennant);
  m_bannerSkillPennantMaterial = OwnMaterial(skillPennant);
  if (pennant) m_bannerPennant = pennant->scene_object();
  if (skillPennant) m_bannerSkillPennant = skillPennant->scene_object();
  if (m_bannerFlagMaterial) m_bannerFlagMaterial->set_color("_Colour", Army().Colour);
  if (m_bannerPennant) m_bannerPennant->set_active(false);
  if (m_bannerSkillPennant) m_bannerSkillPennant->set_active(false);
  SetBannerPolePosition(false);
}

// Changes only the height, keeping the pole's own x and z: 0 when a power or skill pennant is out,
// 0.9 lower otherwise.
void UnitView::SetBannerPolePosition(bool raised) {
  if (!m_bannerPoleTransform) return;
  engine::Vector3 p = m_bannerPoleTransform->local_position();
  p.y = raised ? 0 : -0.9f;
  m_bannerPoleTransform->set_local_position(p);
}

// Aims the banner near the front edge of the living soldiers, moves it away from the enemy's
// banner point, then updates the flag's wear and animation.
void UnitView::UpdateBanner(engine::Vector3 p) {
  if (!m_bannerTransform) return;
  const bool show = ShowBanner();
  m_bannerTransform->scene_object()->set_active(show);
  if (m_bannerEffectWarcry) {
    m_bannerEffectWarcry->SetActive(show);
    const IBattleScene* scene = Battlefield().Scene();
    m_bannerEffectWarcry->SetAlpha(scene ? scene->BannerAlpha() : 1.0f);
  }
  const auto& s = m_model->CurrentState;
  const float forwardX = static_cast<float>(m_model->Army->ForwardX);
  // Half the living soldiers' box less 1, in the facing direction: a box 10 deep puts the banner 4
  // ahead of the eased centre.
  engine::Vector3 target{p.x + forwardX * (static_cast<float>(s.AliveBoundingBoxMax.x - s.AliveBoundingBoxMin.x) / 2 - 1),
                         p.y, p.z};
  if (const UnitModel* enemy = m_model->Army->Battlefield->GetUnit(s.Enemy)) {
    engine::Vector3 right = m_bannerTransform->right();
    if (m_model->Side() != SideType::Left) right = -right;
    const engine::Vector3 offset = right * 1.2f;
    const auto& e = enemy->CurrentState;
    // Worked out like this unit's target but from the enemy's uneased centre and without terrain
    // height; BannerAvoidance ignores y, so the height difference does no harm.
    const engine::Vector3 enemyPoint =
        VectorHelpers::ToVector3(enemy->AliveCentrePosition()) +
        engine::Vector3{static_cast<float>(enemy->Army->ForwardX) *
                            (static_cast<float>(e.AliveBoundingBoxMax.x - e.AliveBoundingBoxMin.x) / 2 - 1),
                        0, 0};
    target = BannerAvoidance(target, offset, enemyPoint);
  }
  // A visible banner glides, covering 37.5% of the gap in a 0.05 s frame. A hidden one jumps to
  // its target, so it is already in place when shown.
  if (show) {
    const engine::Vector3 current = m_bannerTransform->local_position();
    m_bannerTransform->set_local_position(current + (target - current) * std::min(1.0f, 7.5f * FrameTime()));
  } else {
    m_bannerTransform->set_local_position(target);
  }
  m_time += FrameTime();
  if (m_bannerFlagMaterial) {
    const ClientBattleSetup& settings = Battlefield().Settings();
    // Wear grows with losses: with 60% alive and a minimum below that it is 1 - 0.6 - 0.05 = 0.35.
    // The minimum stops it growing further once few soldiers are left.
    m_bannerFlagMaterial->set_float(
        "_TornIntens", 1 - std::max(settings.BannerTornMinimum, static_cast<float>(m_model->AliveFraction())) - 0.05f);
    const float sign = ((m_model->Side() == SideType::Right) != Battlefield().Rotated()) ? -1.0f : 1.0f;
    m_bannerFlagMaterial->set_vector("_TornInvert", engine::Vector4{1, 0.7f, 0, 0} * sign);
    // The wrap keeps the value passed below a full turn of 2 pi, however long m_time has been
    // running.
    m_bannerFlagMaterial->set_float("_mTime", std::fmod(m_time, 6.2831853f));
  }
}

// Hands soldiers the angle to the unit's ranged target, relative to the unit's own facing. It
// stays 0 outside range mode, after the army has finished, or when the target is not found. Sprite
// units skip this step.
void UnitView::FrameStepPostUpdate() {
  if (m_sprites) return;
  float angle = 0;
  if (m_model->InRangeMode() && !m_model->Army->IsFinished()) {
    if (const UnitModel* enemy = m_model->Army->Battlefield->GetUnit(m_model->CurrentState.RangeEnemy))
      angle = static_cast<float>((enemy->AliveCentrePosition() - m_model->AliveCentrePosition()).GetAngle()) -
              static_cast<float>(m_model->ForwardAngle());
  }
  const bool ranged = m_model->HasRangeAttack();
  for (auto& soldier : m_soldiers) {
    SoldierModel* model = soldier->Model();
    // Living soldiers of a ranged unit and fleeing soldiers of any unit get the call; the rest are
    // passed over.
    if (model && ((model->IsAlive() && ranged) || model->IsFleeing())) soldier->FrameStepPostUpdate(angle);
  }
}

// Called on every frame step while the model is enabled, so the flag makes repeats free. Only the
// drawer in use is switched; separate soldier views are reached only without a combined mesh or
// sprites.
void UnitView::Enable() {
  if (m_enable) return;
  m_enable = true;
  if (m_combinedMesh) {
    m_combinedMesh->SetActive(true);
    return;
  }
  if (m_sprites) {
    m_sprites->SetActive(true);
    return;
  }
  for (auto& soldier : m_soldiers) soldier->Enable();
}

void UnitView::Disable() {
  if (!m_enable) return;
  m_enable = false;
  if (m_combinedMesh) {
    m_combinedMesh->SetActive(false);
    return;
  }
  if (m_sprites) {
    m_sprites->SetActive(false);
    return;
  }
  for (auto& soldier : m_soldiers) soldier->Disable();
}

// Also run by the destructor. The pointers handled here are cleared as they are released, so a
// second call finds nothing of them left to free.
void UnitView::Destroy() {
  // The mesh and the sprites were built on this unit, so they go before the soldier views.
  m_combinedMesh.reset();
  m_sprites.reset();
  for (auto& soldier : m_soldiers) soldier->Destroy();
  m_soldiers.clear();
  m_soldierViews.clear();
  if (m_transform) engine::destroy(m_transform->scene_object());
  m_transform = nullptr;
  // Released before the banner, because the icon is attached to the banner's pennant.
  if (m_bannerEffectWarcry) m_bannerEffectWarcry->Destroy(0);
  m_bannerEffectWarcry.reset();
  if (m_bannerTransform) engine::destroy(m_bannerTransform->scene_object());
  m_bannerTransform = nullptr;
  if (m_highlightIcon) engine::destroy(m_highlightIcon.get());
  m_highlightIcon = nullptr;
  DestroyCharge();
  DestroySwarmObjects(false);
}

// Only soldiers still standing celebrate; the dead and the fleeing are switched off, and views
// without a model are skipped.
void UnitView::StartVictoryState() {
  m_model->StartVictoryState();
  for (auto& soldier : m_soldiers) {
    SoldierModel* model = soldier->Model();
    if (!model) continue;
    if (model->IsDead() || model->IsFleeing()) soldier->Disable();
    else soldier->StartVictoryState();
  }
}

void UnitView::CameraActualizePos(engine::Vector3 position, bool rotate) {
  if (m_combinedMesh) m_combinedMesh->CameraActualizePos(position, rotate);
}

// Searches by the model's ID, not by list position, and returns null when no soldier matches.
SoldierView* UnitView::GetSoldier(int32_t soldierID) const {
  for (auto& soldier : m_soldiers)
    if (soldier->Model() && soldier->Model()->ID == soldierID) return soldier.get();
  return nullptr;
}

// Tests against the full bounding box, edges included. With a box from 0 to 4 and a margin of 1 it
// accepts -1 to 5; a unit able to boost its charge doubles the margin and accepts -2 to 6.
bool UnitView::Contains2DPosition(engine::Vector2 position2D, float margin) const {
  if (m_model->CanChargeBoost()) margin *= 2;
  const Fixed32 x(position2D.x), y(position2D.y), m(margin);
  const auto& s = m_model->CurrentState;
  return s.BoundingBoxMin.x - m <= x && x <= s.BoundingBoxMax.x + m && s.BoundingBoxMin.y - m <= y &&
         y <= s.BoundingBoxMax.y + m;
}

}  // namespace ZarizadirEzoder
