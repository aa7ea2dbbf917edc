#pragma once
// Particle systems: a ParticleSystem emits and simulates (in the animation
// phase of every frame), a ParticleRenderer on the same object draws its
// particles as quads sorted back to front.
//
// Every particle is born at an exact time (rate births at k / rate within a
// cycle, bursts at their times) and moves on a closed-form path from its
// birth, so a system advanced by t in one call is in the same state as one
// stepped frame by frame to t. Its random draws come from its own generator,
// seeded from `seed` at every restart (0: a seed drawn from the shared
// generator), so one seed always gives the same particles.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/render/curve.h"
#include "engine/render/renderer.h"

namespace engine {

#define ENGINE_PARTICLE_SPACE_VALUES(V, A) V(local) V(world)
ENGINE_ENUM(ParticleSpace, int, ENGINE_PARTICLE_SPACE_VALUES)
#define ENGINE_PARTICLE_SHAPE_VALUES(V, A) V(sphere) V(hemisphere) V(cone) V(box)
ENGINE_ENUM(ParticleShape, int, ENGINE_PARTICLE_SHAPE_VALUES)
#define ENGINE_PARTICLE_RENDER_MODE_VALUES(V, A) V(billboard) V(stretched) V(horizontal)
ENGINE_ENUM(ParticleRenderMode, int, ENGINE_PARTICLE_RENDER_MODE_VALUES)

// A value drawn anew for every particle between min and max.
struct MinMax {
  float min = 0;
  float max = 0;
  template <class V>
  void visit(V& v) {
    v("min", min);
    v("max", max);
  }
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  template <class V>
  void visit(V& v) {
    v("time", time);
    v("count", count);
  }
};

struct EmissionModule {
  bool enabled = true;
  float rate = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  template <class V>
  void visit(V& v) {
    v("enabled", enabled);
    v("rate", rate);
    v("bursts", bursts);
  }
};

// Where particles are born and where they head, in the emitter's space:
// spheres and hemispheres (+z half) outwards, cones along +z opening by
// `angle` degrees from a disc of `radius`, boxes of `box` along +z.
struct ShapeModule {
  bool enabled = true;
  ParticleShape shape = ParticleShape::cone;
  float radius = 1;
  float angle = 25;
  Vector3 box{1, 1, 1};
  bool from_shell = false;  // on the surface (the disc's rim) rather than inside
  template <class V>
  void visit(V& v) {
    v("enabled", enabled);
    v("shape", shape);
    v("radius", radius);
    v("angle", angle);
    v("box", box);
    v("from_shell", from_shell);
  }
};

// A constant velocity added over the whole life.
struct VelocityOverLifetime {
  bool enabled = false;
  Vector3 velocity;
  ParticleSpace space = ParticleSpace::local;
  template <class V>
  void visit(V& v) {
    v("enabled", enabled);
    v("velocity", velocity);
    v("space", space);
  }
};

// The start colour times the gradient at the particle's age (0..1).
struct ColorOverLifetime {
  bool enabled = false;
  std::vector<ColorKey> gradient;
  template <class V>
  void visit(V& v) {
    v("enabled", enabled);
    v("gradient", gradient);
  }
};

// The start size times the curve at the particle's age (0..1).
struct SizeOverLifetime {
  bool enabled = false;
  std::vector<CurveKey> curve;
  template <class V>
  void visit(V& v) {
    v("enabled", enabled);
    v("curve", curve);
  }
};

struct RotationOverLifetime {
  bool enabled = false;
  MinMax angular_velocity;  // degrees per second
  template <class V>
  void visit(V& v) {
    v("enabled", enabled);
    v("angular_velocity", angular_velocity);
  }
};

// A grid of frames in the texture, played `cycles` times over the life
// (left to right, top row first).
struct TextureSheet {
  bool enabled = false;
  int tiles_x = 1;
  int tiles_y = 1;
  float cycles = 1;
  template <class V>
  void visit(V& v) {
    v("enabled", enabled);
    v("tiles_x", tiles_x);
    v("tiles_y", tiles_y);
    v("cycles", cycles);
  }
};

class ParticleSystem : public Behaviour {
 public:
  // ---- main
  float duration = 5;  // one cycle, seconds
  bool looping = true;
  bool prewarm = false;  // a looping system starts as if it had run one cycle
  float start_delay = 0;
  MinMax lifetime{5, 5};
  MinMax start_speed{5, 5};
  MinMax start_size{1, 1};
  MinMax start_rotation{0, 0};  // degrees
  // Each particle starts with a colour between these two.
  Color start_color = Color::white();
  Color start_color_2 = Color::white();
  float gravity = 0;  // times 9.81 world units per second squared, downwards
  ParticleSpace space = ParticleSpace::local;
  int max_count = 1000;
  bool auto_play = true;
  bool unscaled_time = false;
  uint32_t seed = 0;

  // ---- modules
  EmissionModule emission;
  ShapeModule shape;
  VelocityOverLifetime velocity_over_lifetime;
  ColorOverLifetime color_over_lifetime;
  SizeOverLifetime size_over_lifetime;
  RotationOverLifetime rotation_over_lifetime;
  TextureSheet texture_sheet;

  template <class V>
  void visit(V& v) {
    v("duration", duration);
    v("looping", looping);
    v("prewarm", prewarm);
    v("start_delay", start_delay);
    v("lifetime", lifetime);
    v("start_speed", start_speed);
    v("start_size", start_size);
    v("start_rotation", start_rotation);
    v("start_color", start_color);
    v("start_color_2", start_color_2);
    v("gravity", gravity);
    v("space", space);
    v("max_count", max_count);
    v("auto_play", auto_play);
    v("unscaled_time", unscaled_time);
    v("seed", seed);
    v("emission", emission);
    v("shape", shape);
    v("velocity_over_lifetime", velocity_over_lifetime);
    v("color_over_lifetime", color_over_lifetime);
    v("size_over_lifetime", size_over_lifetime);
    v("rotation_over_lifetime", rotation_over_lifetime);
    v("texture_sheet", texture_sheet);
  }

  // ---- playback. "Children" are the particle systems of the descendants.
  // Starts emitting: from the beginning when stopped, from where it was when paused.
  void play(bool with_children = true);
  // Stops emitting; the particles alive live out their lives.
  void stop(bool with_children = true);
  // Removes every particle.
  void clear(bool with_children = true);
  // Holds time and particles where they are.
  void pause(bool with_children = true);
  // Runs ahead by t seconds at once (from the beginning when `restart`),
  // then holds there, paused, until play().
  void advance(float t, bool with_children = true, bool restart = true);
  // n particles now, whether playing or not.
  void emit(int n);

  // Emitting and advancing (not while paused).
  bool is_playing() const { return playing_ && !paused_; }
  bool is_paused() const { return paused_; }
  // Particles alive or more to come.
  bool has_live_particles(bool with_children = true) const;
  // Seconds into the current cycle.
  float time() const;
  int count() const { return static_cast<int>(particles_.size()); }

  // A particle as it is now.
  struct ParticleState {
    Vector3 position;  // in the system's space
    Vector3 velocity;
    float size;
    float rotation;  // degrees
    Color color;
    float age;       // 0..1 of its life
    int frame;       // texture-sheet frame
  };
  std::vector<ParticleState> particle_states() const;
  // World space box around every particle; false when there is none.
  bool world_bounds(Bounds& out) const;

  void on_enable() override;
  void on_disable() override;

  // Engine use: one frame of simulation for every live system.
  static void step_all();

 private:
  struct Particle {
    double birth;
    float life;
    Vector3 position;  // at birth, in the system's space
    Vector3 velocity;  // at birth
    float size;
    float rotation;
    float spin;  // degrees per second
    Color color;
  };

  std::vector<ParticleSystem*> children() const;
  void restart();
  void simulate(double dt);
  // Particles whose life ended by time t leave.
  void expire(double t);
  void spawn(double birth);
  Vector3 gravity_in_space() const;
  Vector3 extra_velocity_in_space() const;

  std::vector<Particle> particles_;
  RandomGenerator random_;
  double time_ = 0;   // the system's clock; births and deaths are on it
  double start_ = 0;  // the clock at the last restart
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
};

// Draws the ParticleSystem on its object with its first material.
class ParticleRenderer : public Renderer {
 public:
  ParticleRenderMode render_mode = ParticleRenderMode::billboard;
  float length_scale = 2;    // stretched: length in sizes
  float velocity_scale = 0;  // stretched: extra length per unit of speed

  template <class V>
  void visit(V& v) {
    v("render_mode", render_mode);
    v("length_scale", length_scale);
    v("velocity_scale", velocity_scale);
  }

  Bounds bounds() const override;
  bool draw_bounds(Bounds& out) const override;
  void collect_draws(const detail::CameraView& view, std::vector<detail::DrawItem>& out) override;

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
