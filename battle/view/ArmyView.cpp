/*
 * Builds and drives the visible side of one army: a UnitView per unit, an ArtilleryView per piece,
 * a scout target ring and the icons that mark where projectiles are aimed. Each frame step reads
 * the simulation's current state and moves or shows scene objects to match. Units and pieces are
 * created in the ArmyView constructor; soldier instances are cloned from one dressed master per
 * unit type, and that constructor discards the masters once its units exist. Destroy tears the
 * scene objects down and can be repeated without effect, since the destructors call it too.
 */
#include "battle/view/ArmyView.h"

#include <cmath>
#include <string>

#include "battle/setup/ClientBattleSetup.h"
#include "battle/setup/VectorHelpers.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/ProjectileModel.h"
#include "battle/sim/SoldierModel.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/SoldierView.h"
#include "engine/anim/animation.h"
#include "engine/anim/skinned_renderer.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"

namespace ZarizadirEzoder {

using namespace VozazaradAderaz;

namespace {

// Depth-first search that tests root itself first and returns the first match; activity is not
// looked at. FindBelowIncludingInactive differs in that it never returns root and skips null
// children.
engine::Transform* FindIncludingInactive(engine::Transform& root, std::string_view name) {
  if (root.scene_object()->name() == name) return &root;
  for (int i = 0; i < root.child_count(); ++i)
    if (auto* found = FindIncludingInactive(*root.get_child(i), name)) return found;
  return nullptr;
}

// The skinned renderers on the object's direct children.
template <class F>
void ForEachChildSkin(engine::SceneObject& object, F&& f) {
  // Only direct children are visited, so a skinned renderer on the object itself or deeper down is
  // not reached.
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.child_count(); ++i)
    if (auto* skin = t.get_child(i)->scene_object()->get_component<engine::SkinnedRenderer>()) f(*skin);
}

engine::SceneObject* FindBelowIncludingInactive(engine::Transform& root, std::string_view name) {
  for (int i = 0; i < root.child_count(); ++i) {
    engine::Transform* child = root.get_child(i);
    if (!child) continue;
    if (child->scene_object()->name() == name) return child->scene_object();
    if (engine::SceneObject* found = FindBelowIncludingInactive(*child, name)) return found;
  }
  return nullptr;
}

ArmyView::SoldiersQuality CurrentSoldiersQuality() {
  const PlatformQualitySettings* q = Client::HasInstance() ? Client::PlatformQualitySettings() : nullptr;
  return q ? q->SoldiersQuality : ArmyView::SoldiersQuality::High;
}

}  // namespace

// ---- army --------------------------------------------------------------------------

ArmyView::ArmyView(ArmyModel& model, BattlefieldView& battlefield, engine::Transform& parentNode,
                   std::shared_ptr<engine::Texture> crestTexture, engine::Color colour, engine::Color soldierColour)
    : Colour(colour), CrestTexture(std::move(crestTexture)), m_model(&model), m_battlefield(&battlefield),
      m_soldierColour(soldierColour) {
  // Each UnitView gets *this while the constructor is still running: colours, crest, model and
  // battlefield are already set, but the units list is only as long as the units built so far, and
  // the artillery, ring and boost templates come later.
  for (auto& unit : model.Units) {
    m_units.push_back(std::make_unique<UnitView>(*unit, *this, parentNode));
    m_unitViews.push_back(m_units.back().get());
  }
  // The per-type masters kept by GetSoldierMoldexInstance are no longer needed for cloning;
  // clearing the slot makes a later call build a new master instead of using a destroyed one.
  for (auto& moldex : m_soldierMoldexs) {
    if (moldex) engine::destroy_now(moldex.get());
    moldex = nullptr;
  }
  for (auto& piece : model.Artilleries) {
    m_artilleries.push_back(std::make_unique<ArtilleryView>(*piece, *this, parentNode));
    m_artilleryViews.push_back(m_artilleries.back().get());
  }
  if (model.GetPower(PowerType::Scout)) {
    const auto& moldex = battlefield.Settings().GetScoutTargetMoldex(IsPlayerArmy());
    if (moldex) {
      engine::SceneObject* ring = engine::instantiate(*moldex, battlefield.UI3DGroup());
      if (ring) {
        // The projector is made 16/15 of the radius: a scout radius of 30 gives an ortho_size of
        // 32. The cast comes first, so the division is in floating point.
        if (auto* projector = ring->find_component_below<engine::Projector>(true))
          projector->ortho_size = static_cast<float>(battlefield.Simulation().RangeSettings.ScoutRadius()) * 16 / 15;
        ring->set_active(false);
        m_scoutTargetIcon = ring;
      }
    }
  }
  // The charge label's two interface templates, cloned by the units.
  if (engine::Transform* root = ClientComponent::UIRoot.get()) {
    // Found in the interface and not created here, so Destroy leaves both alone.
    UnitBoostIconMoldex = FindBelowIncludingInactive(*root, "ChargeBoostIcon");
    UnitBoostSpriteMoldex = FindBelowIncludingInactive(*root, "ChargeBoostBorder");
  }
}

ArmyView::~ArmyView() { Destroy(); }

IBattlefield& ArmyView::Field() const { return *m_battlefield; }

bool ArmyView::IsPlayerArmy() const { return m_battlefield->PlayerSide() == m_model->Side; }

void ArmyView::FramestepUpdate(bool timeLineJumpOccurred) {
  for (auto& unit : m_units) unit->FramestepUpdate(timeLineJumpOccurred);
  for (auto& piece : m_artilleries) piece->FramestepUpdate();
  if (!m_scoutTargetIcon) return;
  // The ring shows while scout time is left and the army is not finished. If the target unit
  // cannot be found, it stays shown at its last position.
  const bool active = m_model->CurrentState.ScoutPowerTimeLeft > Fixed32::Zero && !m_model->IsFinished();
  m_scoutTargetIcon->set_active(active);
  if (!active) return;
  if (const UnitModel* target = m_model->Battlefield->GetUnit(m_model->CurrentState.ScoutPowerTargetUnitID))
    m_scoutTargetIcon->transform().set_local_position(
        GetLocalTerrainPosition(VectorHelpers::ToVector3(target->AliveCentrePosition())) + engine::Vector3{0, 40, 0});
}

void ArmyView::FrameStepPostUpdate() {
  for (auto& unit : m_units) unit->FrameStepPostUpdate();
}

// Units and pieces release their scene objects before the owning vectors are cleared. m_unitViews
// and m_artilleryViews hold raw pointers to the same views, so each is cleared along with its
// owner. A second call finds empty lists and a null icon.
void ArmyView::Destroy() {
  for (auto& unit : m_units) unit->Destroy();
  m_units.clear();
  m_unitViews.clear();
  for (auto& piece : m_artilleries) piece->Destroy();
  m_artilleries.clear();
  m_artilleryViews.clear();
  if (m_scoutTargetIcon) engine::destroy(m_scoutTargetIcon.get());
  m_scoutTargetIcon = nullptr;
}

IDrawnUnit& ArmyView::DrawnUnit(std::size_t index) const {
  // No range check: index must be below the number of units.
  return *m_units[index];
}

UnitView* ArmyView::GetUnit(int32_t uniqueID) const {
  for (auto& unit : m_units)
    if (unit->Model().UniqueID == uniqueID) return unit.get();
  return nullptr;
}

SoldierView* ArmyView::GetSoldier(int32_t soldierID) const {
  for (auto& unit : m_units)
    if (SoldierView* soldier = unit->GetSoldier(soldierID)) return soldier;
  return nullptr;
}

ArtilleryView* ArmyView::GetArtillery(int32_t artilleryID) const {
  for (auto& piece : m_artilleries)
    if (piece->Model().ID == artilleryID) return piece.get();
  return nullptr;
}

// Among living units whose Contains2DPosition accepts the ground point x, z with the margin, picks
// the one with the nearest centre. Distances of 12 and 7 give the second; on a tie the earlier
// unit stays. Height counts in the distance but is not passed to the containment test, and the
// result is null when nothing matches.
UnitView* ArmyView::GetBestAliveContainingUnit(engine::Vector3 p, float margin) const {
  UnitView* best = nullptr;
  float bestDistance = 9999;
  for (auto& unit : m_units) {
    if (!unit->Model().IsAlive() || !unit->Contains2DPosition({p.x, p.z}, margin)) continue;
    const float d = (unit->CentrePosition - p).magnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = unit.get();
    }
  }
  return best;
}

ArtilleryView* ArmyView::GetBestContainingArtillery(engine::Vector3 p) const {
  const Vector2D q(Fixed32(p.x), Fixed32(p.z));
  // A piece matches within three quarters of the unit width: UnitSizeX 40 gives a limit of 30,
  // itself excluded. The distance is measured in the ground plane, from the piece's simulation
  // position.
  const float bound = static_cast<float>(m_battlefield->Simulation().GlobalSettings.UnitSizeX) * 0.75f;
  ArtilleryView* best = nullptr;
  float bestDistance = 9999;
  for (auto& piece : m_artilleries) {
    const float d = static_cast<float>((piece->Model().Position - q).Magnitude());
    if (d < bound && d < bestDistance) {
      bestDistance = d;
      best = piece.get();
    }
  }
  return best;
}

engine::Vector3 ArmyView::GetLocalTerrainPosition(engine::Vector3 localPosition) const {
  return m_battlefield->GetTerrainPosition(true, localPosition);
}

std::string_view ArmyView::UnitResourceName(UnitType type) {
  switch (type) {
    case UnitType::Levies: return "peasant_generic";
    case UnitType::Hunters: return "hunter_generic";
    case UnitType::SaxonMercenaries: return "mercenary_generic";
    case UnitType::PictMercenaries:
    case UnitType::PictWarriors: return "warrior_pict";
    case UnitType::VikingMercenaries:
    case UnitType::VikingAxemen: return "axeman_viking";
    case UnitType::Swordsmen: return "swordsman_generic";
    case UnitType::Macemen: return "maceman_generic";
    case UnitType::Axemen: return "axeman_generic";
    case UnitType::Spearmen: return "spearman_generic";
    case UnitType::LongswordKnights: return "lsknight_generic";
    case UnitType::GreatswordKnights: return "gsknight_generic";
    case UnitType::GreataxeKnights: return "gaknight_generic";
    case UnitType::LightCavalry: return "lcavalry_generic";
    case UnitType::MediumCavalry: return "mcavalry_generic";
    case UnitType::KnightsCavalry: return "kcavalry_generic";
    case UnitType::LongbowArchers: return "lbarcher_generic";
    case UnitType::CompositeBowArchers: return "cbarcher_generic";
    case UnitType::Crossbowmen: return "crossbowman_generic";
    case UnitType::JavelinThrowers: return "jthrower_generic";
    case UnitType::Ballista: return "ballista7_generic";
    case UnitType::Mangonel: return "mangonel_generic";
    case UnitType::Trebuchet: return "trebuchet_generic";
    case UnitType::Marauders: return "marauder_generic";
    case UnitType::Poachers: return "poacher_generic";
    case UnitType::Deserters: return "deserter_generic";
    case UnitType::Plunderers: return "plunderer_generic";
    case UnitType::VikingSwordsmen: return "swordsman_viking";
    case UnitType::VikingArchers: return "archer_viking";
    case UnitType::VikingHunters: return "hunter_viking";
    case UnitType::VikingLords: return "lord_viking";
    case UnitType::PictHunters: return "hunter_pict";
    case UnitType::PictLords: return "lord_pict";
    default: return "";
  }
}

// The quality tag appears both as folder and as suffix: Levies at Low gives
// Battle/BA_character/tab/BA_peasant_generic01_tab, and at Medium both tags become tab_MQ.
std::string ArmyView::UnitResourcePath(UnitType type, SoldiersQuality quality) {
  const std::string q = quality == SoldiersQuality::Low ? "tab" : quality == SoldiersQuality::Medium ? "tab_MQ" : "pc";
  return "Battle/BA_character/" + q + "/BA_" + std::string(UnitResourceName(type)) + "01_" + q;
}

engine::AssetRef<engine::Prefab> ArmyView::LoadUnitResource(UnitType type) {
  if (UnitResourceName(type).empty()) return nullptr;
  return engine::Resources::load<engine::Prefab>(UnitResourcePath(type, CurrentSoldiersQuality()));
}

// Returns an active clone of the master for the unit's type, building the master on first use.
// Colour and crest are applied to the master, so they are not set again on each clone. A failed
// load or clone of the resource returns null and stores nothing, so the next call tries again.
engine::SceneObject* ArmyView::GetSoldierMoldexInstance(const UnitModel& unit) {
  const auto index = static_cast<std::size_t>(unit.Type);
  if (index >= m_soldierMoldexs.size()) return nullptr;
  auto& moldex = m_soldierMoldexs[index];
  if (!moldex) {
    auto resource = LoadUnitResource(unit.Type);
    if (!resource) return nullptr;
    engine::SceneObject* copy = engine::instantiate(*resource);
    if (!copy) return nullptr;
    copy->set_name(std::string(resource->name()));
    SetSoldierColour(*copy);
    SetSoldierTexture(*copy);
    if (auto* animation = copy->get_component<engine::Animation>())
      animation->culling = engine::AnimationCulling::always_animate;
    copy->set_active(false);
    moldex = copy;
  }
  engine::SceneObject* instance = engine::instantiate(*moldex);
  if (!instance) return nullptr;
  instance->set_name(moldex->name());
  instance->set_active(true);
  return instance;
}

void ArmyView::SetSoldierColour(engine::SceneObject& soldier) const {
  ForEachChildSkin(soldier, [&](engine::SkinnedRenderer& skin) {
    if (engine::Material* m = skin.material()) m->set_color("_CharacterColor", m_soldierColour);
  });
}

void ArmyView::SetSoldierTexture(engine::SceneObject& soldier) const {
  if (!CrestTexture) return;
  ForEachChildSkin(soldier, [&](engine::SkinnedRenderer& skin) {
    engine::Material* m = skin.material();
    if (m && m->has_property("_ShieldDiffuseTex")) m->set_texture("_ShieldDiffuseTex", CrestTexture);
  });
}

// Redresses soldiers that already exist. The member is set first because SetSoldierTexture reads
// it; that method returns early without a crest, so passing null leaves existing soldiers with
// their old one. Soldiers without a skin transform are skipped.
void ArmyView::SetCrestTexture(std::shared_ptr<engine::Texture> texture) {
  CrestTexture = std::move(texture);
  for (auto& unit : m_units)
    for (auto& soldier : unit->Soldiers())
      if (soldier->TransformSkin()) SetSoldierTexture(*soldier->TransformSkin()->scene_object());
}

// ---- artillery ------------------------------------------------------------------------

ArtilleryView::ArtilleryView(ArtilleryModel& model, ArmyView& army, engine::Transform& parentNode)
    : TroopView(army), m_model(&model) {
  const bool left = model.Side() == SideType::Left;
  auto resource = ArmyView::LoadUnitResource(model.Type);
  // Without a resource an empty object stands in, so the position, name and teardown code work the
  // same.
  engine::SceneObject* root = resource ? engine::instantiate(*resource, &parentNode)
                                       : &engine::SceneObject::create("Artillery", &parentNode);
  const engine::Vector3 position = army.GetLocalTerrainPosition(VectorHelpers::ToVector3(model.Position));
  root->transform().set_local_position(position);
  root->transform().set_local_euler_angles({0, left ? 90.0f : -90.0f, 0});
  root->set_name((resource ? std::string(resource->name()) : std::string("Artillery")) + (left ? " L" : " R"));
  CentrePosition = position;
  m_transform = &root->transform();

  engine::Transform& t = root->transform();
  // A ballista can have one Projectile per direct child, so each child is searched on its own; for
  // other types only the first match in the whole tree is kept.
  if (model.Type == UnitType::Ballista) {
    for (int i = 0; i < t.child_count(); ++i)
      if (auto* p = FindIncludingInactive(*t.get_child(i), "Projectile")) m_projectilesTransform.emplace_back(p);
  } else if (auto* p = FindIncludingInactive(t, "Projectile")) {
    m_projectilesTransform.emplace_back(p);
  }

  BattlefieldView& battlefield = army.Battlefield();
  if (const auto* moldex = battlefield.Settings().GetTargetPositionMoldex(model.Type); moldex && *moldex) {
    if (engine::SceneObject* icon = engine::instantiate(**moldex, battlefield.UI3DGroup())) {
      icon->set_active(false);
      m_impactIcon = icon;
      // The material is copied so that the colour set in FramestepUpdate does not change other
      // icons sharing it.
      if (auto* projector = icon->find_component_below<engine::Projector>(true); projector && projector->material)
        projector->material = std::make_shared<engine::Material>(*projector->material);
    }
  }
  PlayFire(true);
}

ArtilleryView::~ArtilleryView() { Destroy(); }

// Plays the firing clip on the root's own animation, or else on each direct child that has one.
// With restInLastPose the clip starts one frame before its end: a 2 s clip at 0.02 s per frame
// starts at 1.98 s, so a new piece does not appear to fire.
void ArtilleryView::PlayFire(bool restInLastPose) {
  if (!m_transform) return;
  auto play = [&](engine::Animation& animation) {
    if (!animation.play(FireAnimation)) return;
    if (restInLastPose)
      if (auto* state = animation.state(FireAnimation))
        state->time = state->length() - static_cast<float>(engine::Time::delta_time());
  };
  if (auto* animation = m_transform->scene_object()->get_component<engine::Animation>()) {
    play(*animation);
    return;
  }
  for (int i = 0; i < m_transform->child_count(); ++i)
    if (auto* animation = m_transform->get_child(i)->scene_object()->get_component<engine::Animation>()) play(*animation);
}

std::size_t ArtilleryView::ProjectileTransformIndex(UnitType type, const std::vector<int32_t>& activeProjectileIDs,
                                                    int32_t projectileID, std::size_t transformCount) {
  // Spreads a ballista's active projectiles over its transforms by their place in the list. With
  // IDs 11, 12, 13 and 2 transforms, 13 is at place 2, and 2 % 2 gives 0. An ID not in the list
  // counts as one past the end. The early return also keeps the modulo from dividing by zero.
  if (type != UnitType::Ballista || transformCount == 0) return 0;
  std::size_t k = 0;
  while (k < activeProjectileIDs.size() && activeProjectileIDs[k] != projectileID) ++k;
  return k % transformCount;
}

engine::Transform* ArtilleryView::GetProjectileTransform(int32_t projectileID) const {
  if (m_projectilesTransform.empty()) return nullptr;
  return m_projectilesTransform[ProjectileTransformIndex(m_model->Type, m_model->CurrentState.ActiveProjectileIDs,
                                                         projectileID, m_projectilesTransform.size())]
      .get();
}

void ArtilleryView::FramestepUpdate() {
  const auto& ids = m_model->CurrentState.ActiveProjectileIDs;
  // Only the count is compared: going from 0 to 3 plays the firing clip once, going down just
  // records the new count.
  if (ids.size() != m_projectileCountLast) {
    if (ids.size() > m_projectileCountLast) PlayFire(false);
    m_projectileCountLast = ids.size();
  }
  if (!m_impactIcon) return;
  BattlefieldView& battlefield = Army().Battlefield();
  // The first listed projectile that the battlefield still finds decides the icon; the loop
  // returns after it.
  for (int32_t id : ids) {
    const ProjectileModel* projectile = battlefield.Model().GetProjectile(id);
    if (!projectile) continue;
    Vector2D target = projectile->CurrentState.ToPosition;
    // A targeted soldier is followed at his current position; otherwise a bolt uses the piece's
    // target, and other projectiles their own ToPosition.
    if (const SoldierModel* soldier = projectile->ToSoldier()) target = soldier->Position();
    else if (projectile->CurrentState.Type == ProjectileType::BallistaBolt) target = m_model->CurrentState.TargetPosition;
    m_impactIcon->transform().set_local_position(
        Army().GetLocalTerrainPosition(VectorHelpers::ToVector3(target)) + engine::Vector3{0, 40, 0});
    if (auto* projector = m_impactIcon->find_component_below<engine::Projector>(true)) {
      const bool scout = projectile->CurrentState.ScoutBonus;
      // Radii under 1 count as 1: 0.5 gives 1.13, 10 gives 11.3.
      projector->ortho_size = std::max(1.0f, static_cast<float>(m_model->DamageRadius(scout))) * 1.13f;
      if (projector->material)
        projector->material->set_color(battlefield.Settings().ArtilleryTargetedPositionColour(scout));
    }
    m_impactIcon->set_active(true);
    return;
  }
  m_impactIcon->set_active(false);
}

// Clearing m_transform makes PlayFire do nothing, and the emptied list makes
// GetProjectileTransform return null. The projectile transforms lie within the root object's tree,
// so they need no destroy call of their own.
void ArtilleryView::Destroy() {
  if (m_transform) engine::destroy(m_transform->scene_object());
  m_transform = nullptr;
  if (m_impactIcon) engine::destroy(m_impactIcon.get());
  m_impactIcon = nullptr;
  m_projectilesTransform.clear();
}

}  // namespace ZarizadirEzoder
