#pragma once
// The Animation component plays clips on its object's hierarchy. Each clip
// has a state (time, speed, weight, layer, wrap mode); in the animation
// phase of every frame the enabled states advance in game time and their
// poses are blended onto the nodes, higher layers first. A node no enabled
// state animates keeps its pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

#define ENGINE_ANIMATION_PLAY_MODE_VALUES(V, A) V(stop_same_layer) V(stop_all)
ENGINE_ENUM(AnimationPlayMode, int, ENGINE_ANIMATION_PLAY_MODE_VALUES)
#define ENGINE_ANIMATION_CULLING_VALUES(V, A) V(always_animate) V(based_on_renderers)
ENGINE_ENUM(AnimationCulling, int, ENGINE_ANIMATION_CULLING_VALUES)
#define ENGINE_ANIMATION_BLEND_MODE_VALUES(V, A) V(blend)
ENGINE_ENUM(AnimationBlendMode, int, ENGINE_ANIMATION_BLEND_MODE_VALUES)

class Animation;

class AnimationState {
 public:
  bool enabled = false;
  float weight = 0;
  float speed = 1;
  // Never wrapped: a looping state counts on past its length; sampling wraps.
  float time = 0;
  int layer = 0;
  AnimationWrap wrap_mode = AnimationWrap::once;
  AnimationBlendMode blend_mode = AnimationBlendMode::blend;

  const std::string& name() const { return name_; }
  AnimationClip* clip() const { return clip_.get(); }
  float length() const { return clip_ ? clip_->length : 0; }
  float normalized_time() const { return length() > 0 ? time / length() : 0; }
  void set_normalized_time(float t) { time = t * length(); }

  // Restricts the state to the nodes of a subtree (its root alone when not
  // recursive): curves of other nodes are left out of the blend, so an
  // upper-body clip on a higher layer moves only the upper body. Each call
  // adds a subtree; clear_restriction animates every node again.
  void restrict_to_subtree(Transform& root, bool recursive = true);
  void clear_restriction();

 private:
  friend class Animation;
  std::string name_;
  AssetRef<AnimationClip> clip_;
  // A cross-fade under way: the weight moves to `fade_target` at
  // `fade_speed` per second; a state faded out to 0 stops.
  bool fading_ = false;
  float fade_target_ = 0;
  float fade_speed_ = 0;
  std::vector<Handle<Transform>> bindings_;  // per curve of the clip
  std::vector<bool> allowed_;                // per curve: inside the restriction
  bool bound_ = false;
  struct Subtree {
    Handle<Transform> root;
    bool recursive;
  };
  std::vector<Subtree> restriction_;
};

class Animation : public Behaviour {
 public:
  // The clip play() without a name plays, and the one auto_play starts.
  AssetRef<AnimationClip> clip;
  std::vector<AssetRef<AnimationClip>> clips;
  bool auto_play = true;
  AnimationCulling culling = AnimationCulling::always_animate;

  template <class V>
  void visit(V& v) {
    v("clip", clip);
    v("clips", clips);
    v("auto_play", auto_play);
    v("culling", culling);
  }

  // ---- clips
  // A state named `name` for the clip (replacing one of that name).
  void add_clip(AssetRef<AnimationClip> c, std::string_view name);
  void remove_clip(std::string_view name);
  AnimationState* state(std::string_view name);
  // In the order the clips were added.
  std::vector<AnimationState*> states();

  // ---- playback
  // Enables the state at weight 1 (from time 0 unless it was playing) and
  // stops the others of its layer, or all of them. False without that state.
  bool play(std::string_view name, AnimationPlayMode mode = AnimationPlayMode::stop_same_layer);
  // The default clip.
  bool play();
  // Stops every state and rewinds it.
  void stop();
  void stop(std::string_view name);
  bool is_playing() const;
  bool is_playing(std::string_view name) const;
  // Fades the state in to weight 1 over `seconds` and the others of its
  // layer (or all) out, stopping them once they reach 0.
  void cross_fade(std::string_view name, float seconds = 0.3f,
                  AnimationPlayMode mode = AnimationPlayMode::stop_same_layer);

  // Advances the states by dt seconds and writes the blended pose (unless culled).
  void advance(float dt);

  void on_create() override;
  void on_enable() override;
  void on_disable() override;

  // Engine use: one frame for every enabled animation, in game time.
  static void step_all();

 private:
  void ensure_states();
  void bind(AnimationState& s);
  bool culled() const;
  void write_pose();

  std::vector<std::unique_ptr<AnimationState>> states_;
  bool states_built_ = false;
};

// The clip of a clip file: a model among the resources (a path without its
// suffix) whose root's Animation holds the clip. Null when there is no such
// model or its root plays no clip.
AssetRef<AnimationClip> load_clip_file(std::string_view path);

}  // namespace engine
