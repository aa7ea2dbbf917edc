/*
 * Runs one flock through a cycle of waiting and flying. SetIdle draws the wait and empties the
 * formation, and Update advances a progress value that reads 0 at the start of a state and passes
 * 1 at its end. When the wait is over, SetFlying has Create lay out the flight line and the V, and
 * Flying then submits one sprite per bird in each frame. The flock doesn't go back to waiting by
 * itself: the owner has to call SetIdle.
 */
#include "render/scene/BridMigratory.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "realm/client/ClientRealm.h"
#include "render/scene/RealmCamera.h"

namespace ZarizadirEzoder {

namespace {

const ClientCreaturesMiscSetup& Misc() {
  static const ClientCreaturesMiscSetup defaults;
  const ClientCreaturesMiscSetup* misc = ClientRealm::ClientCreaturesMiscSettings().get();
  return misc ? *misc : defaults;
}

float Yaw(engine::Vector3 direction) {
  return engine::Quaternion::look_rotation(direction).euler_angles().y;
}

}  // namespace

BridMigratory::BridMigratory(const RealmCamera* camera, float ang, std::string model, IRealmCreatureSprites* sprites)
    : m_camera(camera), m_sprites(sprites) {
  SetIdle();
  m_angInit = ang;
  m_model = std::move(model);
  const engine::Vector2 high = Misc().MigrationHighMinMax;
  // Drawn once in whole units, so the flock keeps this height for all its flights.
  m_high = static_cast<float>(engine::Random::range(static_cast<int>(high.x), static_cast<int>(high.y)));
}

engine::Bounds BridMigratory::Limits() const { return m_camera ? m_camera->GetLimits() : engine::Bounds(); }

void BridMigratory::SetIdle() {
  m_state = States::Idle;
  const engine::Vector2 delay = Misc().MigrationDelayMinMax;
  m_totalTimeState = engine::Random::range(delay.x, delay.y);
  m_time = 0;
  // Create only appends birds, so clearing here keeps the last flight's birds out of the next one.
  m_formation.clear();
}

bool BridMigratory::Update() {
  // A zero-length state ends at once.
  const float delta = static_cast<float>(engine::Time::delta_time());
  // Progress is a share of the state's length: a 0.5 s frame in a 10 s state adds 0.05. The 2 lies
  // past the end mark, which also avoids a division by zero.
  m_time = m_totalTimeState > 0 ? m_time + delta / m_totalTimeState : 2.0f;
  if (m_state == States::Flying) {
    Flying();
    return m_time > 1;
  }
  if (m_time > 1) SetFlying();
  return false;
}

void BridMigratory::SetFlying() {
  m_state = States::Flying;
  // Has to come before the length and heading, which are worked out from the start and target it
  // sets.
  Create();
  m_totalTimeState = (m_pos - m_posTarget).magnitude() / kSpeed;
  m_time = 0;
  const engine::Vector3 along = m_posTarget - m_pos;
  m_ang = along.sqr_magnitude() > 0 ? Yaw(along) : 0.0f;
}

void BridMigratory::SetLine(engine::Vector3 start, engine::Vector3 end) {
  m_pos = start;
  m_posTarget = end;
  // A line of 125 units takes 10 seconds at 12.5 units per second.
  m_totalTimeState = (m_pos - m_posTarget).magnitude() / kSpeed;
  m_time = 0;
}

void BridMigratory::Create() {
  const engine::Bounds L = Limits();
  const engine::Bounds B(L.center, L.size() * 0.9f);
  const engine::Vector3 c(engine::Random::range(B.min().x, B.max().x), 0,
                          engine::Random::range(B.min().z, B.max().z));
  // The flock flies against this direction, as the start lies on its positive side: an angle of 0
  // gives +Z here and a flight towards -Z.
  const engine::Vector3 dir = engine::Vector3(std::sin(m_angInit), 0, std::cos(m_angInit)).normalized();
  engine::Vector3 start = c + dir * Length;
  engine::Vector3 end = c - dir * Length;
  engine::Vector3 nearMin = L.min();
  nearMin.z -= 100;
  const engine::Bounds extended = engine::Bounds::from_min_max(nearMin, L.max());
  Limit(extended, c, dir, start);
  Limit(extended, c, dir * -1.0f, end);
  const engine::Vector3 o = (end - start).normalized();
  const engine::Vector3 t(-o.z, 0, o.x);
  CreatePoint(engine::Vector3());
  // Each arm runs backwards and sideways at 45 degrees from the leader at the origin.
  CreateLine((o + t).normalized() * -1.0f);
  CreateLine((o - t).normalized() * -1.0f);
  m_cross = t;
  m_pos = start;
  m_posTarget = end;
}

void BridMigratory::CreateRandom() {
  const engine::Bounds L = Limits();
  const engine::Vector3 mn = L.min(), mx = L.max();
  engine::Vector3 start, end;
  // The first draw picks the way across, the second which pair of opposite edges is used. Start
  // and end are placed independently along their edges, so the line is usually slanted.
  const bool flip = engine::Random::range(0, 2) == 1;
  if (engine::Random::range(0, 2) == 1) {
    start = {flip ? mx.x : mn.x, 0, engine::Random::range(mn.z, mx.z)};
    end = {flip ? mn.x : mx.x, 0, engine::Random::range(mn.z, mx.z)};
  } else {
    start = {engine::Random::range(mn.x, mx.x), 0, flip ? mx.z : mn.z};
    end = {engine::Random::range(mn.x, mx.x), 0, flip ? mn.z : mx.z};
  }
  const engine::Vector3 o = (end - start).normalized();
  const engine::Vector3 t(-o.z, 0, o.x);
  CreatePoint(engine::Vector3());
  CreateLine((o + t).normalized() * -1.0f);
  CreateLine((o - t).normalized() * -1.0f);
  m_cross = t;
  m_pos = start;
  m_posTarget = end;
}

// Pulls the point back along the ray from c to the box's edge by similar triangles. With c.x 30,
// an edge at 100 and the point at 240 along x, m is 210, b 140 and k 70, so the new distance is
// 210 * 70 / 210 = 70, which lands on 100. c must lie inside the box and dir be of unit length.
void BridMigratory::Limit(const engine::Bounds& box, engine::Vector3 c, engine::Vector3 dir, engine::Vector3& point) {
  const engine::Vector3 mn = box.min(), mx = box.max();
  float m = (point - c).magnitude();
  if (point.x < mn.x) {
    const float b = mn.x - point.x, k = c.x - mn.x;
    point = c + dir * (m * k / (b + k));
  } else if (point.x > mx.x) {
    const float b = point.x - mx.x, k = mx.x - c.x;
    point = c + dir * (m * k / (b + k));
  }
  // Measured again because the x step may have shortened the ray.
  m = (point - c).magnitude();
  if (point.z < mn.z) {
    const float b = mn.z - point.z, k = c.z - mn.z;
    point = c + dir * (m * k / (b + k));
  } else if (point.z > mx.z) {
    const float b = point.z - mx.z, k = mx.z - c.z;
    point = c + dir * (m * k / (b + k));
  }
}

void BridMigratory::CreatePoint(engine::Vector3 p) {
  m_formation.push_back(p + engine::Vector3(engine::Random::range(-1.0f, 1.0f), 0, engine::Random::range(-1.0f, 1.0f)));
}

void BridMigratory::CreateLine(engine::Vector3 direction) {
  int32_t i = 0;
  // A new draw for each bird makes long arms rare. The lowest draw, 1, still beats 0, so an arm
  // has at least one bird.
  while (engine::Random::range(1, 10) > i) {
    i += 1;
    CreatePoint(direction * (static_cast<float>(i) * 10));
  }
}

void BridMigratory::Flying() {
  if (!m_sprites) return;
  const float scale = Misc().MigrationScale;
  const float now = static_cast<float>(engine::Time::time());
  const float t = m_time < 0 ? 0 : (m_time > 1 ? 1 : m_time);
  const engine::Vector3 p = engine::lerp(m_pos, m_posTarget, t) + engine::Vector3(0, m_high, 0);
  for (const engine::Vector3& f : m_formation) {
    const float phase = f.x + f.z;
    float r = std::fmod(phase, 1.0f);
    // fmod keeps the sign: a phase of -3.25 gives -0.25, which becomes 0.75.
    if (r < 0) r += 1;
    IRealmCreatureSprites::CreatureSprite sprite;
    sprite.Model = m_model;
    sprite.Animation = "flap";
    sprite.Shadow = false;
    sprite.Position = p + f + m_cross * (2 * std::sin(phase + now) * scale);
    sprite.Heading = m_ang;
    sprite.AnimationTime = phase + now;
    // The size pulses between 2 and 3.5 times the scale across the flock; a bird with r 0.75 stays
    // within 2.75 and 3.25.
    sprite.Scale = scale * (r + 2.25f + 0.25f * std::sin(r + now));
    m_sprites->Add(sprite);
  }
}

}  // namespace ZarizadirEzoder
