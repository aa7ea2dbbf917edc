/*
 * Turns the model's state of one projectile into the pose of a scene node. In flight
 * FramestepUpdate works the pose out afresh from the progress and leaves the arc's derivative in
 * m_direction; FramestepUpdateEnd starts from that vector and moves the node step by step until it
 * hits something or its time runs out. Once m_stateUpdateEnd has left Init, FramestepUpdate only
 * refreshes the copied state and reports the position. LinkSoldier and ImpaleSoldier hang the node
 * under a part of a soldier's body instead.
 */
#include "battle/view/ProjectileView.h"

#include <algorithm>
#include <cmath>

#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/ArmyView.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/SoldierView.h"
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

namespace ZarizadirEzoder {

using namespace VozazaradAderaz;

namespace {

bool IsArrowLike(ProjectileType type) {
  switch (type) {
    case ProjectileType::Arrow:
    case ProjectileType::FlamingArrow:
    case ProjectileType::Javelin:
    case ProjectileType::CrossbowBolt:
    case ProjectileType::BallistaBolt: return true;
    default: return false;
  }
}

engine::Vector3 Scaled(engine::Vector3 a, engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

ProjectileView::ProjectileView(ProjectileType type, engine::Transform& parentNode, BattlefieldView* battlefield,
                               const ClientBattleSetup& settings)
    : m_battlefield(battlefield), m_settings(&settings), m_type(type) {
  engine::SceneObject* object = nullptr;
  if (const ClientBattleSetup::Template* moldex = settings.GetProjectileMoldex(type); moldex && *moldex)
    object = engine::instantiate(**moldex, &parentNode);
  // Without a template the projectile still flies (its volley is heard),
  // only nothing is drawn.
  if (!object)
    object = &engine::SceneObject::create(std::string(engine::EnumNames<ProjectileType>::name(type)), &parentNode);
  m_transform = &object->transform();
  // Taken before any zoom scaling: AdjustProjectileTypes scales from this value, so its factor
  // does not build up from frame to frame.
  m_scale = object->transform().local_scale();
  // In flight a projectile casts no shadow; it does once it has come down
  // (or runs through a soldier).
  for (auto* renderer : object->find_components_below<engine::MeshRenderer>(true))
    renderer->cast_shadows = engine::ShadowCasting::off;
}

engine::Vector3 ProjectileView::LocalPosition() const {
  return m_transform ? m_transform->local_position() : engine::Vector3{};
}

// Start step and type are compared as well, so a later model projectile with the same ID is told
// apart. A view that has drawn nothing yet accepts any state.
bool ProjectileView::Shows(const ProjectileModel::ModelState& state) const {
  return !m_seen || (m_model.ID == state.ID && m_model.StartTimestep == state.StartTimestep && m_model.Type == state.Type);
}

int32_t ProjectileView::LocalClientID() const {
  const IBattleScene* scene = m_battlefield ? m_battlefield->Scene() : nullptr;
  return scene ? scene->LocalClientID() : -1;
}

SoldierView* ProjectileView::TargetSoldier() const {
  if (!m_battlefield || !m_seen || m_model.ToSoldier == ProjectileModel::None) return nullptr;
  // Soldier views last as long as the battlefield view: the search (through
  // every unit) is made once per target.
  if (m_targetID != m_model.ToSoldier) {
    // The ID is stored even if the search finds nobody, so a missing soldier is not looked for
    // again every frame.
    m_targetID = m_model.ToSoldier;
    m_target = m_battlefield->GetSoldier(m_targetID);
  }
  return m_target;
}

void ProjectileView::CastShadows() {
  if (!m_transform) return;
  for (auto* renderer : m_transform->scene_object()->find_components_below<engine::MeshRenderer>(true))
    renderer->cast_shadows = engine::ShadowCasting::on;
}

float ProjectileView::RendererLength() const {
  if (!m_transform) return 0;
  const auto* renderer = m_transform->scene_object()->find_component_below<engine::MeshRenderer>(true);
  return renderer ? renderer->bounds().size().x : 0;
}

void ProjectileView::AdjustProjectileTypes(ProjectileType type, const SoldierView* target, float zoom,
                                           engine::Vector3& endOffset, float& centreOffset) {
  switch (type) {
    // With an ArrowScaleZoom of 3, zoom 0.25 gives 3 * 0.75 + 1 * 0.25 = 2.5 times the template's
    // scale.
    case ProjectileType::Arrow:
    case ProjectileType::FlamingArrow:
      // Larger while the camera is zoomed out, their own size when zoomed in.
      if (m_transform)
        m_transform->set_local_scale(Scaled(m_scale, m_settings->ArrowScaleZoom) * (1 - zoom) + m_scale * zoom);
      centreOffset = 0;
      break;
    case ProjectileType::Javelin: centreOffset = LocalClientID() == 0 ? 0.55f : -0.55f; break;
    case ProjectileType::CrossbowBolt: centreOffset = 0; break;
    case ProjectileType::BallistaBolt: centreOffset = 0.25f; break;
    // Rocks and jars leave centreOffset untouched, so callers set it to 0 beforehand.
    default: break;
  }
  if (!target) return;
  // Aim at the body, not the feet; higher still at a rider.
  if (IsArrowLike(type)) endOffset.y += 1.3f;
  const SoldierModel* soldier = target->Model();
  if (soldier && soldier->Unit && soldier->Unit->IsCavalry()) endOffset.y += 1.5f;
}

engine::Quaternion ProjectileView::FlightRotation(engine::Vector3 direction) {
  if (direction.sqr_magnitude() < 1e-12f) return engine::Quaternion::identity();
  return engine::Quaternion::look_rotation(-direction.normalized(), engine::Vector3::up()) *
         engine::Quaternion::euler(0, 90, 0);
}

engine::Vector3 ProjectileView::ArcPosition(engine::Vector3 start, engine::Vector3 end, float height, float p) {
  // The angle runs from 45 to 135 degrees; subtracting sin 45 = 0.70710677 puts both ends of the
  // arc on the straight line.
  const float a = (0.5f * p + 0.25f) * engine::kPi;
  engine::Vector3 position = start * (1 - p) + end * p;
  position.y += (std::sin(a) - 0.70710677f) * height;
  return position;
}

// The derivative of ArcPosition by p, so a distance per whole flight, not per second. The arc adds
// about 1.11 * height to the line's own slope at the start, 0 at the middle and -1.11 * height at
// the end.
engine::Vector3 ProjectileView::ArcDirection(engine::Vector3 start, engine::Vector3 end, float height, float p) {
  const float a = (0.5f * p + 0.25f) * engine::kPi;
  return {end.x - start.x, end.y - start.y + height * (engine::kPi / 2) * std::cos(a), end.z - start.z};
}

bool ProjectileView::MissOnTheLeft(float fromX) {
  // 5 gives 1 (odd), 15 gives 2 (even), -15 gives -1 (odd). The remainder of a negative odd number
  // is -1 in C++, hence the test against 0 and not 1.
  const auto c = static_cast<int64_t>(std::ceil(fromX / 10));
  return c % 2 != 0;
}

engine::Vector3 ProjectileView::FramestepUpdate(const ProjectileModel& model, float zoom) {
  // Copied before the early return and before TargetSoldier, which reads this copy and needs
  // m_seen.
  m_model = model.CurrentState;
  m_seen = true;
  if (m_stateUpdateEnd != ProjectileEndType::Init || !m_battlefield || !m_transform) return LocalPosition();
  const ProjectileType type = model.CurrentState.Type;
  float p = static_cast<float>(model.Progress(Fixed32(m_settings->GetProjectileStartDelay(type))));
  SoldierView* t = TargetSoldier();

  const auto& s = model.CurrentState;
  const engine::Vector3 from = m_battlefield->GetTerrainPosition(s.FromPosition.x, s.FromPosition.y, true);
  const engine::Vector3 to =
      t ? t->LocalPosition() : m_battlefield->GetTerrainPosition(s.ToPosition.x, s.ToPosition.y, true);
  engine::Vector3 o = m_settings->GetProjectileStartOffset(type);
  engine::Vector3 endOffset{0, 0, 0};
  float centreOffset = 0;
  AdjustProjectileTypes(type, t, zoom, endOffset, centreOffset);
  // The offsets are laid out for a shot towards +x. For the other way they make a half turn about
  // the vertical: (1, 2, 0.5) becomes (-1, 2, -0.5).
  if (from.x > to.x) {
    o.x = -o.x;
    o.z = -o.z;
    endOffset.x = -endOffset.x;
    endOffset.z = -endOffset.z;
  }
  const engine::Vector3 fromOffset = from + o;
  const engine::Vector3 toOffset = to + endOffset;

  engine::Vector3 start = fromOffset;
  if (model.IsFromArtillery()) {
    // Rides on the piece's arm through the first 5 % of the flight.
    if (p < 0.05f || !m_firstStepFromArtillery) {
      const ArtilleryView* piece = m_battlefield->GetArtillery(s.FromArtillery);
      const engine::Transform* arm = piece ? piece->GetProjectileTransform(s.ID) : nullptr;
      m_startPosition = arm ? m_battlefield->LocalPosition(arm->position()) : fromOffset;
      m_firstStepFromArtillery = true;
      // At progress 0 the arc gives its start, which keeps the projectile on the arm; past 5 % the
      // last arm position remains the start.
      p = 0;
    }
    start = m_startPosition;
  }

  engine::Vector3 end = toOffset;
  if (s.Miss) {
    end.y -= 0.1f;
    if (t) {
      // Beside the target, to one side or the other by the shooter's place.
      engine::Vector3 side = m_transform->right();
      // The side vector still comes from the previous update's rotation, as the new one is set
      // below. Only its x and z are used, so it shifts the end horizontally.
      if (MissOnTheLeft(static_cast<float>(s.FromPosition.x))) side = -side;
      end.x += side.x;
      end.z += side.z;
    }
  }
  // Measured to toOffset and not to end, so the sidestep of a miss leaves the height alone. A
  // setting of 0.5 over 40 units of x gives 20, which lifts the middle by 0.29289 * 20 = 5.9.
  // Distance along z adds nothing.
  const float height = m_settings->GetProjectileHeight(type) * std::abs(toOffset.x - start.x);
  const engine::Vector3 position = ArcPosition(start, end, height, p);
  m_direction = ArcDirection(start, end, height, p);
  m_transform->set_local_rotation(FlightRotation(m_direction));
  m_transform->set_local_position(position);

  // The trails are reset while the projectile jumps into place (the first
  // two updates) and run freely from the third.
  if (m_activeParticles >= 0) {
    for (int i = 0; i < m_transform->child_count(); ++i) {
      auto* particles = m_transform->get_child(i)->scene_object()->get_component<engine::ParticleSystem>();
      if (!particles) continue;
      particles->play();
      if (m_activeParticles != 0) {
        particles->stop();
        particles->clear();
      }
    }
    --m_activeParticles;
  }
  return position;
}

bool ProjectileView::FramestepUpdateEnd(float zoom) {
  const float dt = static_cast<float>(engine::Time::delta_time());
  SoldierView* t = TargetSoldier();
  engine::Vector3 endOffset{0, 0, 0};
  float centreOffset = 0;
  // Called for centreOffset and for the arrow scale, which keeps following the zoom after the
  // flight; endOffset is not used here.
  AdjustProjectileTypes(m_type, t, zoom, endOffset, centreOffset);
  switch (m_stateUpdateEnd) {
    case ProjectileEndType::Init:
      CastShadows();
      m_stateUpdateEnd = ProjectileEndType::Update;
      m_timeEnd = 10;
      if (t && !m_model.Miss && m_type != ProjectileType::BallistaBolt) {
        // It hit its soldier: gone after about one more frame.
        m_direction = {0, 0, 0};
        m_stateUpdateEnd = ProjectileEndType::Disappear;
        m_timeEnd = dt;
      }
      return false;
    case ProjectileEndType::Update: {
      if (!m_transform || !m_battlefield) {
        m_stateUpdateEnd = ProjectileEndType::Disappear;
        return false;
      }
      // Flying on: drag, at most 20 units a second, and gravity.
      m_direction -= m_direction * dt * 0.5f;
      // The speed is taken before gravity and put back after it, so gravity only turns the path
      // downwards. A direction 60 long at dt 0.02 drops to 59.4 by drag and then to the limit of
      // 20.
      const float speed = std::min(20.0f, m_direction.magnitude());
      m_direction += engine::Vector3{0, -10, 0} * dt;
      const engine::Vector3 g = m_direction.normalized();
      m_direction = g * speed;
      m_transform->set_local_rotation(FlightRotation(g));
      const float length = RendererLength();
      // The ray covers at least this frame's way, so a slow frame cannot
      // carry the projectile through the ground between two rays.
      const float reach = std::max(0.5f, speed * dt);
      engine::Vector3 hit;
      if (m_battlefield->RayCast(LocalPosition() - g, g, reach, hit, true)) {
        // Shifted along the flight from the point hit: at length 2 an arrow is drawn back 0.5, a
        // javelin goes 1.1 - 0.5 = 0.6 further and a ballista bolt stays at the point. The
        // javelin's offset can be negative, hence the abs.
        m_finalPosition = hit + g * (length * std::abs(centreOffset) - 0.25f * length);
        if (m_type == ProjectileType::TrebuchetRock || m_type == ProjectileType::MangonelJar) {
          m_timeEnd = 1;
        } else {
          m_direction = g * 0.1f;
          m_transform->set_local_position(m_finalPosition);
          m_timeEnd = m_type == ProjectileType::BallistaBolt ? 30.0f : 15.0f;
        }
        m_stateUpdateEnd = ProjectileEndType::Disappear;
        return false;
      }
      m_transform->set_local_position(LocalPosition() + m_direction * dt);
      m_timeEnd -= dt;
      if (m_timeEnd < 0) {
        m_timeEnd = 1;
        m_stateUpdateEnd = ProjectileEndType::Disappear;
      }
      return false;
    }
    // Only the time runs; the pose stays as it is. After LinkSoldier's 0 the next step longer than
    // 0 ends it.
    case ProjectileEndType::Disappear:
      m_timeEnd -= dt;
      return m_timeEnd < 0;
    case ProjectileEndType::Link: return false;
  }
  return false;
}

void ProjectileView::LinkSoldier(SoldierView& soldier, ProjectileType type,
                                 PlatformQualitySettingsESoldiersTech soldiersTech) {
  using Tech = PlatformQualitySettingsESoldiersTech;
  engine::Transform* spine = soldier.Spine2Transform();
  engine::Transform* body = soldier.Transform();
  if (soldiersTech == Tech::Sprites || !spine || !body || !m_transform) {
    // Sprite soldiers (and bodies without a spine) carry no projectile.
    m_stateUpdateEnd = ProjectileEndType::Disappear;
    m_timeEnd = 0;
    if (m_transform) m_transform->scene_object()->set_active(false);
    return;
  }
  engine::Vector3 endOffset{0, 0, 0};
  float centreOffset = 0;
  AdjustProjectileTypes(type, nullptr, 0.5f, endOffset, centreOffset);
  const float length = RendererLength();
  engine::Vector3 f = body->forward();
  // For client 0 both this heading and the javelin's offset change sign, so the javelin is shifted
  // against the body's forward either way.
  if (LocalClientID() == 0) f = -f;
  // Turns +x to the heading in the ground plane: for f = (0, 0, 1) atan2 gives 90 degrees and the
  // yaw is -90.
  m_transform->set_local_rotation(engine::Quaternion::euler(0, -std::atan2(f.z, f.x) * engine::kRad2Deg, 0));
  m_transform->set_position(spine->position() + f * length * centreOffset);
  m_transform->set_parent(spine, true);
}

void ProjectileView::ImpaleSoldier(SoldierView& soldier) {
  // A bolt already linked stays with its first soldier. Without a Reference node nothing is
  // changed and the bolt carries on as before.
  if (m_stateUpdateEnd == ProjectileEndType::Link || !m_transform || !m_battlefield) return;
  engine::Transform* body = soldier.Transform();
  engine::Transform* reference = body ? body->find("Reference") : nullptr;
  if (!reference) return;
  CastShadows();
  // From here on FramestepUpdate leaves the pose alone and FramestepUpdateEnd answers false, so no
  // timer ends the bolt.
  m_stateUpdateEnd = ProjectileEndType::Link;
  m_transform->set_local_position(m_battlefield->LocalPosition(reference->position()) -
                                  m_battlefield->LocalPosition(reference->forward()) * 0.4f);
  const float rotation = soldier.Model() ? static_cast<float>(soldier.Model()->CurrentState.Rotation) : 0.0f;
  m_transform->set_local_rotation(engine::Quaternion::euler(0, rotation, 250));
  m_transform->set_parent(reference, true);
}

void ProjectileView::Destroy() {
  if (m_transform) engine::destroy(m_transform->scene_object());
  // Cleared so that the checks for a missing transform hold and a second call does nothing.
  m_transform = nullptr;
}

}  // namespace ZarizadirEzoder
