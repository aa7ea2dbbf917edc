/*
 * Plays clips by keeping one state per clip name and turning the enabled states into a single pose
 * each frame. A static registration hooks the step into the frame loop, and components enter and
 * leave a shared list as they are enabled and disabled. The step hands each live one the frame's
 * time: its states move their times and fades first, then their curves are sampled through cached
 * node bindings, sorted, blended and written to the transforms. Play, stop and cross-fade calls
 * only change states, so no node moves before the next advance. States are built on first need.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/frame.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace engine {

ENGINE_COMPONENT(Animation, "Animation", Behaviour);

namespace {

// A function-local static, so the list exists whenever the first component enlists, whatever the
// order of static initialisation.
std::vector<Handle<Animation>>& live_animations() {
  static std::vector<Handle<Animation>> list;
  return list;
}

[[maybe_unused]] const bool registered =
    (FrameLoop::add_system(FramePhase::animation, 0, "animation", [] { Animation::step_all(); }), true);

}  // namespace

// ---- states ------------------------------------------------------------------------------

void AnimationState::restrict_to_subtree(Transform& root, bool recursive) {
  // Dropping the binding makes the next pose work out again which curves are allowed; otherwise
  // the cached answers would stay in force.
  restriction_.push_back({Handle<Transform>(&root), recursive});
  bound_ = false;
}

void AnimationState::clear_restriction() {
  restriction_.clear();
  bound_ = false;
}

// ---- clips -------------------------------------------------------------------------------

void Animation::ensure_states() {
  if (states_built_) return;
  // Set before the clips are added, because add_clip calls back into this method and would recurse
  // without end.
  states_built_ = true;
  for (const auto& c : clips)
    if (c) add_clip(c, c->name());
  // The default clip often stands in `clips` too; it gets a state of its own only if none has its
  // name yet.
  if (clip && !state(clip->name())) add_clip(clip, clip->name());
}

void Animation::add_clip(AssetRef<AnimationClip> c, std::string_view name) {
  if (!c) return;
  ensure_states();
  auto s = std::make_unique<AnimationState>();
  s->name_ = std::string(name);
  s->clip_ = std::move(c);
  s->wrap_mode = s->clip_->wrap_mode;
  for (auto& existing : states_)
    if (existing->name_ == name) {
      // The new state takes the old one's place in the order but none of its settings: it starts
      // disabled, at time 0 and unrestricted. The old state is destroyed here, so pointers to it
      // from state() or states() dangle.
      existing = std::move(s);
      return;
    }
  states_.push_back(std::move(s));
}

void Animation::remove_clip(std::string_view name) {
  ensure_states();
  states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name_ == name; }),
                states_.end());
}

AnimationState* Animation::state(std::string_view name) {
  ensure_states();
  for (auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

std::vector<AnimationState*> Animation::states() {
  ensure_states();
  std::vector<AnimationState*> out;
  for (auto& s : states_) out.push_back(s.get());
  return out;
}

// ---- playback ----------------------------------------------------------------------------

bool Animation::play(std::string_view name, AnimationPlayMode mode) {
  AnimationState* s = state(name);
  if (!s) return false;
  for (auto& other : states_)
    if (other.get() != s && (mode == AnimationPlayMode::stop_all || other->layer == s->layer)) {
      other->enabled = false;
      other->weight = 0;
      other->time = 0;
      other->fading_ = false;
    }
  // A state that is already playing keeps its time, so calling play every frame does not restart
  // it; a fade under way is cut short at full weight.
  if (!s->enabled) s->time = 0;
  s->enabled = true;
  s->weight = 1;
  s->fading_ = false;
  return true;
}

bool Animation::play() {
  if (!clip) return false;
  // A default clip set after the states were made gets its state now.
  if (!state(clip->name())) add_clip(clip, clip->name());
  return play(clip->name());
}

void Animation::stop() {
  ensure_states();
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0;
    s->fading_ = false;
  }
}

void Animation::stop(std::string_view name) {
  if (AnimationState* s = state(name)) {
    s->enabled = false;
    s->time = 0;
    s->fading_ = false;
  }
}

// Being const, this cannot build the states; before they are built it answers false.
bool Animation::is_playing() const {
  for (auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool Animation::is_playing(std::string_view name) const {
  for (auto& s : states_)
    if (s->name_ == name) return s->enabled;
  return false;
}

void Animation::cross_fade(std::string_view name, float seconds, AnimationPlayMode mode) {
  AnimationState* s = state(name);
  if (!s) return;
  if (seconds <= 0) {
    play(name, mode);
    return;
  }
  // Weight per second for a full 0 to 1 move: 0.25 s gives 4, so a frame of 0.05 s moves a weight
  // by 0.2. A state fading out from 0.5 reaches 0 in half the time.
  const float speed = 1.0f / seconds;
  for (auto& other : states_)
    if (other.get() != s && other->enabled && (mode == AnimationPlayMode::stop_all || other->layer == s->layer)) {
      other->fading_ = true;
      other->fade_target_ = 0;
      other->fade_speed_ = speed;
    }
  // Only a stopped state starts from nothing. One still playing, even while fading out, turns
  // round from its present weight and time, without a jump.
  if (!s->enabled) {
    s->time = 0;
    s->weight = 0;
  }
  s->enabled = true;
  s->fading_ = true;
  s->fade_target_ = 1;
  s->fade_speed_ = speed;
}

// ---- the frame ---------------------------------------------------------------------------

void Animation::on_create() { ensure_states(); }

void Animation::on_enable() {
  live_animations().push_back(Handle<Animation>(this));
  // Disabling leaves the states as they are, so a component enabled again carries on with what was
  // playing instead of starting the default clip.
  if (auto_play && clip && !is_playing()) play();
}

void Animation::on_disable() {
  auto& list = live_animations();
  Handle<Animation> self(this);
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

void Animation::step_all() {
  auto& list = live_animations();
  list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<Animation>& h) { return !h; }), list.end());
  // The walk uses a copy, since enabling or disabling a component during it changes the list. One
  // disabled meanwhile is caught by the check below; one enabled meanwhile waits for the next
  // frame.
  auto animations = list;
  const float dt = static_cast<float>(Time::delta_time());
  for (auto& h : animations)
    if (Animation* a = h.get(); a && a->is_active_and_enabled() && !a->scene_object()->is_pending_destroy())
      a->advance(dt);
}

// Skips the pose only: times, fades and endings still advance. With no renderer found below the
// object, it counts as culled.
bool Animation::culled() const {
  if (culling != AnimationCulling::based_on_renderers) return false;
  for (Renderer* r : scene_object()->find_components_below<Renderer>())
    if (r->is_visible()) return false;
  return true;
}

// States that reach their end are collected first and stopped after the pose is written, so their
// last sample still shows. A state played backwards from time 0 goes negative on its first step
// and ends there; set its time to the length after play().
void Animation::advance(float dt) {
  ensure_states();
  std::vector<AnimationState*> ending;
  for (auto& s : states_) {
    if (!s->enabled) continue;
    s->time += dt * s->speed;
    if (s->fading_) {
      // Fades run in the time passed in, not scaled by the state's own speed. The clamping below
      // lands exactly on the target, which the equality test relies on.
      const float step = s->fade_speed_ * std::abs(dt);
      if (s->weight < s->fade_target_) s->weight = std::min(s->fade_target_, s->weight + step);
      else s->weight = std::max(s->fade_target_, s->weight - step);
      if (s->weight == s->fade_target_) {
        s->fading_ = false;
        if (s->fade_target_ <= 0) {
          s->enabled = false;
          s->time = 0;
        }
      }
    }
    // A state that plays once ends at its end (or its start, played backwards).
    if (s->enabled && s->wrap_mode == AnimationWrap::once && (s->time >= s->length() || s->time < 0))
      ending.push_back(s.get());
  }
  if (!culled()) write_pose();
  for (AnimationState* s : ending) {
    s->enabled = false;
    s->time = 0;
  }
}

// Fills two lists parallel to the clip's curves. A path that finds no node still gets an entry, so
// the indices stay aligned. The state must have a clip.
void Animation::bind(AnimationState& s) {
  s.bindings_.clear();
  s.allowed_.clear();
  Transform* root = transform();
  for (const TransformCurve& c : s.clip_->curves) {
    Transform* node = c.path.empty() ? root : root->find(c.path);
    s.bindings_.emplace_back(node);
    bool allowed = s.restriction_.empty();
    for (const auto& sub : s.restriction_) {
      const Transform* r = sub.root.get();
      // A destroyed restriction root matches nothing; if all the roots are gone, the state
      // animates no node, rather than every node.
      if (!r || !node) continue;
      if (node == r) allowed = true;
      else if (sub.recursive)
        for (const Transform* t = node->parent(); t && !allowed; t = t->parent()) allowed = t == r;
      if (allowed) break;
    }
    s.allowed_.push_back(allowed);
  }
  s.bound_ = true;
}

namespace {

// One state's value for one node and property.
struct Contribution {
  Transform* node;
  int property;
  int layer;
  int order;  // the state's place, so that equal layers keep the states' order
  float weight;
  Vector4 value;
};

void apply(Transform& node, int property, Vector4 sum) {
  switch (static_cast<TransformProperty>(property)) {
    case TransformProperty::translation: node.set_local_position({sum.x, sum.y, sum.z}); break;
    // The transform normalises what it is given.
    case TransformProperty::rotation: node.set_local_rotation(Quaternion{sum.x, sum.y, sum.z, sum.w}); break;
    case TransformProperty::scale: node.set_local_scale({sum.x, sum.y, sum.z}); break;
  }
}

}  // namespace

void Animation::write_pose() {
  // Every contribution of the enabled states, then grouped by node and
  // property with the higher layers first. The list is kept between calls:
  // this runs for every animated object every frame.
  static std::vector<Contribution> list;
  // Clearing keeps the capacity and drops the last object's node pointers. All components share
  // the list, so one call must finish before another begins.
  list.clear();
  int order = 0;
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled || s.weight <= 0 || !s.clip_) continue;
    // The size check catches a clip whose number of curves changed since binding, which would put
    // the indices below out of range.
    if (!s.bound_ || s.bindings_.size() != s.clip_->curves.size()) bind(s);
    const float t = s.clip_->wrap_time(s.time, s.wrap_mode);
    for (size_t i = 0; i < s.clip_->curves.size(); ++i) {
      if (!s.allowed_[i]) continue;
      Transform* node = s.bindings_[i].get();
      if (!node) {
        // The node may have appeared since; look again next time.
        s.bound_ = false;
        continue;
      }
      const TransformCurve& c = s.clip_->curves[i];
      list.push_back({node, static_cast<int>(c.property), s.layer, order, s.weight, c.evaluate(t)});
    }
    ++order;
  }
  if (list.empty()) return;
  // With a single state there is nothing to bring together from different places, so the curves'
  // own order serves.
  if (order > 1)
    std::sort(list.begin(), list.end(), [](const Contribution& a, const Contribution& b) {
      // std::less gives a total order even for unrelated pointers, which a plain < does not
      // promise.
      if (a.node != b.node) return std::less<>()(a.node, b.node);
      if (a.property != b.property) return a.property < b.property;
      if (a.layer != b.layer) return a.layer > b.layer;
      return a.order < b.order;
    });
  for (size_t g = 0; g < list.size();) {
    size_t end = g + 1;
    while (end < list.size() && list[end].node == list[g].node && list[end].property == list[g].property) ++end;
    // Each layer takes what its states weigh, up to what the layers above
    // left, shared among its states by weight.
    float remaining = 1, total = 0;
    Vector4 sum;
    bool have_reference = false;
    Vector4 reference;
    const bool rotation = list[g].property == static_cast<int>(TransformProperty::rotation);
    for (size_t i = g; i < end && remaining > 0;) {
      size_t j = i;
      float layer_weight = 0;
      while (j < end && list[j].layer == list[i].layer) layer_weight += list[j++].weight;
      // Example: a layer weighing 0.3 above one with two states at weight 1 each. The upper takes
      // 0.3; the lower takes min(2, 0.7) = 0.7, so each of its states gets 0.35.
      const float take = std::min(layer_weight, remaining);
      for (size_t k = i; k < j; ++k) {
        const float w = layer_weight > 0 ? list[k].weight / layer_weight * take : 0;
        Vector4 v = list[k].value;
        if (rotation) {
          // Quaternions on the same hemisphere as the first average cleanly.
          if (!have_reference) {
            // A quaternion and its negative are the same rotation, but summed they would cancel;
            // the first value, from the highest layer, sets the sign for the rest.
            reference = v;
            have_reference = true;
          } else if (v.x * reference.x + v.y * reference.y + v.z * reference.z + v.w * reference.w < 0) {
            v = v * -1.0f;
          }
        }
        sum = sum + v * w;
        total += w;
      }
      remaining -= take;
      i = j;
    }
    if (total > 0) {
      // Weights short of 1 are scaled up, not mixed with the node's present pose: a lone state at
      // weight 0.25 is multiplied by 4 and shows in full.
      if (total < 1) sum = sum * (1.0f / total);
      apply(*list[g].node, list[g].property, sum);
    }
    g = end;
  }
}

// Only the root's default clip counts; a model that merely lists clips in `clips` gives null.
AssetRef<AnimationClip> load_clip_file(std::string_view path) {
  auto model = Resources::load<Prefab>(path);
  if (!model || !model->root()) return nullptr;
  const Animation* animation = model->root()->get_component<Animation>();
  return animation ? animation->clip : nullptr;
}

}  // namespace engine
