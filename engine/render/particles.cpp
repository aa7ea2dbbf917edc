/*
 * Keeps particles as birth records on a per-system clock and computes their present position,
 * size, colour and frame from those records on demand. The animation phase calls step_all, which
 * hands the frame's time to simulate for each enabled, unpaused system that is playing or still
 * has particles; simulate gathers births in time order, then expires and spawns. Drawing and
 * bounds both go through particle_states, which alone turns a record into a present state, so a
 * new motion effect belongs there. The renderer moves those states into world space, sorts them by
 * depth and rebuilds one mesh of quads.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_internal.h"

namespace engine {

ENGINE_COMPONENT(ParticleSystem, "ParticleSystem", Behaviour);
ENGINE_COMPONENT(ParticleRenderer, "ParticleRenderer", Renderer);

namespace {

// Times closer than this count as equal, so that a birth or a death that
// falls on a frame boundary lands in the same frame however the time was
// summed up.
constexpr double kTimeEpsilon = 1e-6;

constexpr float kGravity = 9.81f;

// Bounds for settings that would otherwise ask for unbounded work.
constexpr double kMaxBirthsPerStep = 100000;
constexpr int kMaxSheetTiles = 256;

// Used both when picking a frame and when cutting the texture into tiles; the two must clamp
// alike, or a frame index could point outside the grid. A setting of 0 becomes 1, which also keeps
// the divisions by the tile count valid.
int sheet_tiles(int n) { return std::clamp(n, 1, kMaxSheetTiles); }

// Systems enter in on_enable and leave in on_disable. The entries are handles, so one whose system
// is gone tests false and step_all drops it.
std::vector<Handle<ParticleSystem>>& live_systems() {
  static std::vector<Handle<ParticleSystem>> list;
  return list;
}

// Registration happens as a side effect of initialising this constant; the comma expression
// discards the call's result and yields true.
[[maybe_unused]] const bool registered =
    (FrameLoop::add_system(FramePhase::animation, 100, "particles", [] { ParticleSystem::step_all(); }), true);

// A range with equal ends still consumes a value from the generator. Without that, a fixed setting
// would shift every later draw of the same seed.
float draw(RandomGenerator& r, const MinMax& m) { return m.min == m.max ? (r.value(), m.min) : r.range(m.min, m.max); }

}  // namespace

// ---- playback ----------------------------------------------------------------------------

std::vector<ParticleSystem*> ParticleSystem::children() const {
  std::vector<ParticleSystem*> out;
  // The search can return this system too, so it is filtered out. The list already covers the
  // descendants, which is why callers pass false on to each child instead of recursing.
  for (ParticleSystem* p : scene_object()->find_components_below<ParticleSystem>(true))
    if (p != this) out.push_back(p);
  return out;
}

// The clock is not reset; only the start mark moves up to it. Particles left from an earlier run
// therefore keep correct ages and live on, unless the caller clears them first.
void ParticleSystem::restart() {
  start_ = time_;
  random_.init_state(seed != 0 ? seed : Random::shared().next_u32());
  emitting_ = true;
}

void ParticleSystem::play(bool with_children) {
  // A stopped (or finished) system starts from the beginning; a paused one
  // goes on from where it was held.
  if (!playing_) {
    restart();
    // This has to follow restart, which turns emission on and moves the start mark; otherwise the
    // run would continue the old cycle or emit nothing.
    if (looping && prewarm) simulate(duration);
  }
  playing_ = true;
  paused_ = false;
  emitting_ = true;
  if (with_children)
    for (ParticleSystem* c : children()) c->play(false);
}

// Only the flags change. step_all goes on simulating a stopped system while it has particles, so
// they finish their lives without new births.
void ParticleSystem::stop(bool with_children) {
  emitting_ = false;
  playing_ = false;
  paused_ = false;
  if (with_children)
    for (ParticleSystem* c : children()) c->stop(false);
}

void ParticleSystem::clear(bool with_children) {
  particles_.clear();
  if (with_children)
    for (ParticleSystem* c : children()) c->clear(false);
}

void ParticleSystem::pause(bool with_children) {
  paused_ = true;
  if (with_children)
    for (ParticleSystem* c : children()) c->pause(false);
}

void ParticleSystem::advance(float t, bool with_children, bool restart_first) {
  if (restart_first) {
    particles_.clear();
    restart();
    if (looping && prewarm) simulate(duration);
  }
  emitting_ = true;
  simulate(std::max(0.0f, t));
  // Held where the run ahead ended, until played.
  playing_ = true;
  // Both flags are set after simulate, because a single cycle that finishes during the run clears
  // them. With playing_ true, a later play() resumes from here instead of restarting.
  paused_ = true;
  if (with_children)
    for (ParticleSystem* c : children()) c->advance(t, false, restart_first);
}

void ParticleSystem::emit(int n) {
  // Dead particles leave first, so that they do not take up room under max_count.
  expire(time_);
  for (int i = 0; i < n && count() < max_count; ++i) spawn(time_);
}

bool ParticleSystem::has_live_particles(bool with_children) const {
  if (!particles_.empty() || (playing_ && emitting_)) return true;
  if (with_children)
    for (ParticleSystem* c : children())
      if (c->has_live_particles(false)) return true;
  return false;
}

float ParticleSystem::time() const {
  // For example, with a delay of 1 and a duration of 5, 8 seconds after the restart t is 7: a
  // looping system reports 2, a single cycle reports 5.
  double t = time_ - start_ - start_delay;
  if (t <= 0 || duration <= 0) return 0;
  if (looping) return static_cast<float>(std::fmod(t, static_cast<double>(duration)));
  return static_cast<float>(std::min(t, static_cast<double>(duration)));
}

void ParticleSystem::on_enable() {
  live_systems().push_back(Handle<ParticleSystem>(this));
  // Children are not started from here; each one's own on_enable decides by its own auto_play.
  if (auto_play && !playing_) play(false);
}

void ParticleSystem::on_disable() {
  auto& list = live_systems();
  Handle<ParticleSystem> self(this);
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

void ParticleSystem::step_all() {
  auto& list = live_systems();
  list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<ParticleSystem>& h) { return !h; }), list.end());
  // A system may start or stop others while stepping; walk a copy.
  auto systems = list;
  for (auto& h : systems) {
    ParticleSystem* p = h.get();
    // The handle is resolved again for each entry, since a system stepped earlier in this loop may
    // have removed or disabled this one. A skipped system's clock stands still, so its particles
    // do not age.
    if (!p || !p->is_active_and_enabled() || p->paused_) continue;
    if (!p->playing_ && p->particles_.empty()) continue;
    const double dt = p->unscaled_time ? Time::unscaled_delta_time() : Time::delta_time();
    p->simulate(dt);
  }
}

// ---- simulation --------------------------------------------------------------------------

void ParticleSystem::expire(double t) {
  // Survivors keep their order, which later settles ties in the depth sort.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [t](const Particle& p) { return p.birth + p.life <= t + kTimeEpsilon; }),
                   particles_.end());
}

// Moves the clock from t0 to t1 in one go, whatever the length of dt. Birth times are worked out
// first and only then replayed in order, with deaths in between. A step of zero or less creates
// nothing and leaves the clock alone.
void ParticleSystem::simulate(double dt) {
  if (dt <= 0) {
    expire(time_);
    return;
  }
  const double t0 = time_, t1 = time_ + dt;
  // Births in (t0, t1] of the emission clock (which starts after the delay),
  // gathered cycle by cycle and handed out in time order.
  std::vector<double> births;
  if (emitting_ && emission.enabled && duration > 0) {
    const double d = std::max(static_cast<double>(duration), 1e-3);
    const double origin = start_ + start_delay;
    // Both ends are measured from the end of the start delay. While the delay runs, e1 is not
    // above e0 and no births are gathered.
    const double e0 = std::max(0.0, t0 - origin), e1 = t1 - origin;
    // (Cycle numbers beyond 1e15 would not fit the counters: such a clock
    // has long since stopped meaning anything.)
    if (e1 > e0 && e1 / d < 1e15) {
      auto first_cycle = static_cast<int64_t>(std::floor(e0 / d));
      // The tolerance keeps a step that ends right on a cycle boundary out of the next cycle: with
      // d = 5 and e1 = 5 the last cycle is 0, and the births at the start of cycle 1 fall to the
      // next step.
      auto last_cycle = static_cast<int64_t>(std::floor((e1 - kTimeEpsilon) / d));
      // A run far ahead only needs the cycles whose particles can still be
      // alive at its end.
      const double longest = std::max({0.0, static_cast<double>(lifetime.min), static_cast<double>(lifetime.max)});
      // With d = 5, a longest life of 5 and a run from 0 to 100, the run exceeds 40, so cycles
      // start at floor(95 / 5) - 1 = 18. Anything born before cycle 18 would be dead by 95.
      if (looping && e1 - e0 > 4 * (longest + d))
        first_cycle = std::max(first_cycle, static_cast<int64_t>(std::floor((e1 - longest) / d)) - 1);
      // A single-cycle system has only cycle 0; once first_cycle is past it, the loop below does
      // not run.
      if (!looping) last_cycle = std::min<int64_t>(last_cycle, 0);
      for (int64_t c = first_cycle; c <= last_cycle; ++c) {
        const double start = static_cast<double>(c) * d;
        const double a = std::max(e0, start) - start, b = std::min(e1, start + d) - start;
        if (b <= a) continue;
        // A birth at time x of the cycle happens in the step whose interval
        // [a, b) holds it (both ends moved back by the tolerance).
        const double lo = a - kTimeEpsilon, hi = b - kTimeEpsilon;
        if (emission.rate > 0) {
          const double r = emission.rate;
          // Birth k falls at k / rate, so rounding both ends up gives the k values inside [lo,
          // hi). At rate 10, a step from 0 to 0.25 yields k = 0, 1, 2, and the next one to 0.5
          // yields 3 and 4; the birth at 0.5 waits for the step after.
          const double n0 = std::max(0.0, std::ceil(lo * r));
          const double n1 = std::min(std::ceil(hi * r), n0 + kMaxBirthsPerStep);
          for (auto k = static_cast<int64_t>(n0); k < static_cast<int64_t>(n1); ++k) {
            const double x = static_cast<double>(k) / r;
            // Checks x itself again, since the rounded products above can be off by one. A birth
            // at the very end of a cycle is left to the next cycle, where it is k = 0.
            if (x >= lo && x < hi && x < d - kTimeEpsilon) births.push_back(origin + start + x);
          }
        }
        for (const ParticleBurst& burst : emission.bursts)
          if (burst.time >= 0 && burst.time < d && burst.time >= lo && burst.time < hi)
            for (int i = 0; i < burst.count && static_cast<double>(births.size()) < 2 * kMaxBirthsPerStep; ++i)
              births.push_back(origin + start + burst.time);
      }
    }
  }
  // Rate births and bursts were appended separately. Spawning consumes random values, so the order
  // of births decides which particle gets which values.
  std::stable_sort(births.begin(), births.end());
  for (double b : births) {
    // Deaths up to this birth come first, so a slot under max_count is freed just as in small
    // steps. With max_count 1 and a life of 1, births at 0 and 1 both succeed.
    expire(b);
    spawn(b);
  }
  time_ = t1;
  expire(time_);
  // A single cycle ends once its particles are gone.
  if (!looping && time_ - start_ - start_delay >= duration - kTimeEpsilon) {
    emitting_ = false;
    if (particles_.empty()) {
      playing_ = false;
      paused_ = false;
    }
  }
}

// Records the particle as it is at birth; nothing here is updated later. The order of the draws is
// part of what a seed means, so adding, removing or moving one changes the particles of existing
// seeds. A full system returns before drawing anything.
void ParticleSystem::spawn(double birth) {
  if (static_cast<int>(particles_.size()) >= max_count) return;
  RandomGenerator& r = random_;
  Particle p;
  p.birth = birth;
  p.life = std::max(0.0f, draw(r, lifetime));
  const float speed = draw(r, start_speed);
  p.size = std::max(0.0f, draw(r, start_size));
  p.rotation = draw(r, start_rotation);
  const float colour_mix = r.value();
  p.color = lerp(start_color, start_color_2, colour_mix);
  // The unused draw when spin is off keeps the draws after it in place.
  p.spin = rotation_over_lifetime.enabled ? draw(r, rotation_over_lifetime.angular_velocity) : (r.value(), 0.0f);

  // Birthplace and heading in the emitter's space.
  Vector3 pos, dir(0, 0, 1);
  if (shape.enabled) {
    switch (shape.shape) {
      case ParticleShape::sphere:
      case ParticleShape::hemisphere: {
        Vector3 d = r.on_unit_sphere();
        // The cube root spreads births evenly through the volume, since the volume inside a radius
        // grows with its cube. A draw of 0.125 lands at half the radius; without the root, births
        // would crowd the centre.
        const float radius = shape.from_shell ? shape.radius : shape.radius * std::cbrt(r.value());
        if (shape.shape == ParticleShape::hemisphere) d.z = std::abs(d.z);
        pos = d * radius;
        dir = d;
        break;
      }
      case ParticleShape::cone: {
        Vector2 disc = r.inside_unit_circle();
        // A point almost at the centre has no usable direction, so it goes to a fixed place on the
        // rim.
        if (shape.from_shell) disc = disc.magnitude() > 1e-6f ? disc.normalized() : Vector2(1, 0);
        pos = Vector3(disc.x, disc.y, 0) * shape.radius;
        // The tilt grows with the distance from the axis: the centre heads straight along +z and
        // the rim leans by the full angle. At 45 degrees, a point halfway out heads along (0.5, 0,
        // 1), about 27 degrees. The clamp keeps the tangent finite, as it has no bound near 90.
        const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * kDeg2Rad);
        dir = Vector3(disc.x * spread, disc.y * spread, 1).normalized();
        break;
      }
      case ParticleShape::box:
        pos = Vector3((r.value() - 0.5f) * shape.box.x, (r.value() - 0.5f) * shape.box.y,
                      (r.value() - 0.5f) * shape.box.z);
        break;
    }
  }
  p.position = pos;
  p.velocity = dir * speed;
  // World particles take the emitter's pose once, at birth, and do not follow it afterwards; local
  // ones stay in its space and move with it. The velocity is only rotated, so scale does not
  // change the speed.
  if (space == ParticleSpace::world) {
    const Transform* t = transform();
    p.position = t->transform_point(pos);
    p.velocity = t->rotation() * p.velocity;
  }
  particles_.push_back(p);
}

Vector3 ParticleSystem::gravity_in_space() const {
  Vector3 g(0, -kGravity * gravity, 0);
  // Local particles are carried along by the emitter's rotation, so world down has to be expressed
  // in its axes as they are now.
  if (space == ParticleSpace::local) g = transform()->inverse_transform_direction(g);
  return g;
}

Vector3 ParticleSystem::extra_velocity_in_space() const {
  if (!velocity_over_lifetime.enabled) return {};
  Vector3 v = velocity_over_lifetime.velocity;
  // No conversion is needed when the module and the system use the same space; the two cases below
  // cover the mixed ones.
  if (velocity_over_lifetime.space == space) return v;
  if (space == ParticleSpace::world) return transform()->rotation() * v;
  return transform()->inverse_transform_direction(v);
}

std::vector<ParticleSystem::ParticleState> ParticleSystem::particle_states() const {
  std::vector<ParticleState> out;
  out.reserve(particles_.size());
  // Gravity and extra velocity are read now, not stored at birth, so changing them reshapes the
  // path of live particles from their birth on.
  const Vector3 g = gravity_in_space(), extra = extra_velocity_in_space();
  const int frames = sheet_tiles(texture_sheet.tiles_x) * sheet_tiles(texture_sheet.tiles_y);
  for (const Particle& p : particles_) {
    const float age = static_cast<float>(time_ - p.birth);
    const float life = p.life > 0 ? std::clamp(age / p.life, 0.0f, 1.0f) : 1.0f;
    ParticleState s;
    // Evaluated from the birth record without accumulating steps. For a birth at the origin with
    // an upward velocity of 5 and gravity 1, an age of 1 gives 5 - 4.905 = 0.095 up and a velocity
    // of -4.81.
    s.position = p.position + (p.velocity + extra) * age + g * (0.5f * age * age);
    s.velocity = p.velocity + extra + g * age;
    s.size = p.size * (size_over_lifetime.enabled ? std::max(0.0f, evaluate_curve(size_over_lifetime.curve, life)) : 1.0f);
    s.rotation = p.rotation + p.spin * age;
    Color c = p.color;
    if (color_over_lifetime.enabled) {
      Color k = evaluate_gradient(color_over_lifetime.gradient, life);
      c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    s.color = c;
    s.age = life;
    s.frame = 0;
    if (texture_sheet.enabled && frames > 1) {
      const float f = life * std::clamp(texture_sheet.cycles, 0.0f, 1e6f) * static_cast<float>(frames);
      // Wraps around so that several cycles repeat the grid. With 4 frames and 2 cycles, a quarter
      // of the life gives f = 2 and frame 2, and five eighths gives f = 5 and frame 1.
      s.frame = static_cast<int>(std::fmod(std::floor(f), static_cast<float>(frames)));
    }
    out.push_back(s);
  }
  return out;
}

bool ParticleSystem::world_bounds(Bounds& out) const {
  if (particles_.empty()) return false;
  const auto states = particle_states();
  const Matrix4x4 m = transform()->local_to_world();
  bool first = true;
  float biggest = 0;
  for (const auto& s : states) {
    Vector3 p = space == ParticleSpace::local ? m.multiply_point3x4(s.position) : s.position;
    // The first point replaces whatever the caller passed in; growing it instead would keep that
    // old box inside the result.
    if (first) out = Bounds(p, Vector3::zero());
    else out.grow_to_include(p);
    first = false;
    biggest = std::max(biggest, s.size * std::max(1.0f, s.velocity.magnitude()));
  }
  // Room for the quads around their centres (stretched ones included).
  out.extents += Vector3::one() * biggest;
  return true;
}

// ---- drawing -----------------------------------------------------------------------------

Bounds ParticleRenderer::bounds() const {
  Bounds b;
  // Without a system or live particles, the result is an empty box at the object's position.
  if (!draw_bounds(b)) b = Bounds(transform()->position(), Vector3::zero());
  return b;
}

bool ParticleRenderer::draw_bounds(Bounds& out) const {
  const auto* system = get_component<ParticleSystem>();
  return system && system->world_bounds(out);
}

void ParticleRenderer::collect_draws(const detail::CameraView& view, std::vector<detail::DrawItem>& out) {
  auto* system = get_component<ParticleSystem>();
  Material* material = materials_.empty() ? nullptr : materials_[0].get();
  if (!system || !material || system->count() == 0) return;
  auto states = system->particle_states();
  const bool local = system->space == ParticleSpace::local;
  const Matrix4x4 to_world = transform()->local_to_world();
  const Quaternion rotation = transform()->rotation();
  for (auto& s : states) {
    // The quads are built in world space, against the camera's axes, so local states are converted
    // before sorting and building.
    if (local) {
      s.position = to_world.multiply_point3x4(s.position);
      s.velocity = rotation * s.velocity;
    }
  }
  // Back to front along the view.
  std::vector<size_t> order(states.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices, leaving the states in place. Equal depths keep their particle order, so such
  // quads do not swap from frame to frame.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return dot(states[a].position - view.eye, view.forward) > dot(states[b].position - view.eye, view.forward);
  });

  const auto& sheet = system->texture_sheet;
  const int tx = sheet.enabled ? sheet_tiles(sheet.tiles_x) : 1, ty = sheet.enabled ? sheet_tiles(sheet.tiles_y) : 1;
  std::vector<Vector3> vertices;
  std::vector<Color> colours;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> triangles;
  vertices.reserve(states.size() * 4);
  colours.reserve(states.size() * 4);
  uvs.reserve(states.size() * 4);
  triangles.reserve(states.size() * 6);
  for (size_t i : order) {
    const auto& s = states[i];
    const float half = s.size * 0.5f;
    Vector3 ax, ay;  // half extents of the quad along its two sides
    switch (render_mode) {
      case ParticleRenderMode::billboard: {
        const float c = std::cos(s.rotation * kDeg2Rad), sn = std::sin(s.rotation * kDeg2Rad);
        // Turns the camera's right and up axes within the view plane. At 90 degrees ax points
        // along up and ay along minus right.
        ax = (view.right * c + view.up * sn) * half;
        ay = (view.up * c - view.right * sn) * half;
        break;
      }
      case ParticleRenderMode::horizontal: {
        const float c = std::cos(s.rotation * kDeg2Rad), sn = std::sin(s.rotation * kDeg2Rad);
        // Uses fixed world axes, so the quad lies flat in the XZ plane wherever the camera is.
        ax = Vector3(c, 0, -sn) * half;
        ay = Vector3(sn, 0, c) * half;
        break;
      }
      case ParticleRenderMode::stretched: {
        const float speed = s.velocity.magnitude();
        const Vector3 along = speed > 1e-6f ? s.velocity / speed : view.up;
        // Perpendicular to both the motion and the line of sight, which turns the quad's face
        // towards the eye. The product vanishes for a particle moving straight at or away from the
        // eye, hence the fallback to view.right.
        Vector3 side = cross(along, s.position - view.eye).normalized();
        if (side == Vector3::zero()) side = view.right;
        // With size 1, length_scale 2, speed 5 and velocity_scale 0.1, the half length is 0.5 * (2
        // + 0.5) = 1.25. The particle's rotation plays no part in this mode.
        ay = along * (0.5f * (s.size * length_scale + speed * velocity_scale));
        ax = side * half;
        break;
      }
    }
    const auto base = static_cast<uint32_t>(vertices.size());
    // The corners go lower left, upper left, upper right, lower right; the texture coordinates and
    // triangle indices below rely on this order.
    vertices.push_back(s.position - ax - ay);
    vertices.push_back(s.position - ax + ay);
    vertices.push_back(s.position + ax + ay);
    vertices.push_back(s.position + ax - ay);
    // Frames run left to right from the top row; v = 0 is the bottom.
    const int fx = s.frame % tx, fy = s.frame / tx;
    const float u0 = static_cast<float>(fx) / static_cast<float>(tx), u1 = static_cast<float>(fx + 1) / static_cast<float>(tx);
    const float v1 = 1.0f - static_cast<float>(fy) / static_cast<float>(ty), v0 = 1.0f - static_cast<float>(fy + 1) / static_cast<float>(ty);
    uvs.insert(uvs.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    for (int k = 0; k < 4; ++k) colours.push_back(s.color);
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // The mesh is created at the first draw and refilled by each later call.
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>();
    mesh_->set_name("Particles");
    mesh_->set_dynamic(true);
  }
  mesh_->clear();
  mesh_->set_vertices(std::move(vertices));
  mesh_->set_colors(std::move(colours));
  mesh_->set_uv(std::move(uvs));
  mesh_->set_triangles(std::move(triangles));
  detail::DrawItem item;
  // The item holds a plain pointer; mesh_ stays owned by this renderer, and the next call replaces
  // its contents.
  item.mesh = mesh_.get();
  item.material = material;
  item.renderer = this;
  out.push_back(item);
}

}  // namespace engine
