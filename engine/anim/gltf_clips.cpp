// The glTF animations of a model become clips: each channel a curve keyed by
// its node's path below the model's root (the root's own name left out), in
// the engine's axes (translations (x, y, -z), rotations (-x, -y, z, w)).
// With "animation": {"add": true, "wrap": "<mode>"} in the model's sidecar,
// the model's root gets an Animation with the clips, the first as default.
// With "on": ["<path below the root>", ...] as well, each of those nodes
// gets an Animation of its own instead, with the clips that move its
// subtree, keyed by paths below that node.
#include <tiny_gltf.h>

#include <string>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/render/gltf_import.h"

namespace engine {
namespace {

// Climbs from node to root, putting each parent's name in front: "Arm", then "Body/Arm". The root
// itself gives an empty path. For a node outside root the climb would end at the top of the
// hierarchy, so convert_animation tests is_within first.
std::string path_below(const SceneObject& root, const SceneObject* node) {
  std::string path;
  for (const Transform* t = &node->transform(); t && t != &root.transform(); t = t->parent())
    path = path.empty() ? t->scene_object()->name() : t->scene_object()->name() + "/" + path;
  return path;
}

// Mirrors z. A translation (1, 2, 3) becomes (1, 2, -3), and a rotation (0, 0.6, 0, 0.8) becomes
// (0, -0.6, 0, 0.8); scale runs along the axes and is unaffected. v must hold four floats for a
// rotation, three otherwise.
Vector4 convert(TransformProperty property, const float* v) {
  switch (property) {
    case TransformProperty::translation: return {v[0], v[1], -v[2], 0};
    case TransformProperty::rotation: return {-v[0], -v[1], v[2], v[3]};
    case TransformProperty::scale: return {v[0], v[1], v[2], 0};
  }
  return {};
}

// The base counts as within itself, so a channel that moves the base is kept, with an empty path.
bool is_within(const SceneObject& base, const SceneObject* node) {
  for (const Transform* t = &node->transform(); t; t = t->parent())
    if (t == &base.transform()) return true;
  return false;
}

// The channels that move the base's subtree (the whole model for the root).
std::shared_ptr<AnimationClip> convert_animation(const detail::ModelImport& in, const tinygltf::Animation& ga,
                                                 size_t index, const SceneObject& root) {
  auto clip = std::make_shared<AnimationClip>();
  clip->set_name(ga.name.empty() ? "animation" + std::to_string(index) : ga.name);
  for (const auto& channel : ga.channels) {
    const int node = channel.target_node;
    // A channel may name no node, and a node may have no scene object; either way there is nothing
    // to pose.
    if (node < 0 || static_cast<size_t>(node) >= in.node_objects.size() || !in.node_objects[static_cast<size_t>(node)])
      continue;
    if (!is_within(root, in.node_objects[static_cast<size_t>(node)])) continue;
    TransformCurve curve;
    const std::string& target = channel.target_path;
    if (target == "translation") curve.property = TransformProperty::translation;
    else if (target == "rotation") curve.property = TransformProperty::rotation;
    else if (target == "scale") curve.property = TransformProperty::scale;
    else {
      if (target == "weights") log::warning("{}: animation {}: morph target weights are ignored", in.file.string(), clip->name());
      continue;
    }
    if (channel.sampler < 0 || static_cast<size_t>(channel.sampler) >= ga.samplers.size()) continue;
    const auto& sampler = ga.samplers[static_cast<size_t>(channel.sampler)];
    // An unrecognised interpolation name falls back to linear.
    if (sampler.interpolation == "STEP") curve.interpolation = CurveInterpolation::step;
    else if (sampler.interpolation == "CUBICSPLINE") curve.interpolation = CurveInterpolation::cubic_spline;
    else curve.interpolation = CurveInterpolation::linear;
    std::vector<float> times, values;
    size_t n_times = 0, n_values = 0;
    // Both the width asked of the accessor and the stride used to step through values below.
    const int components = curve.property == TransformProperty::rotation ? 4 : 3;
    if (!detail::read_gltf_accessor(in.model, sampler.input, 1, times, n_times) ||
        !detail::read_gltf_accessor(in.model, sampler.output, components, values, n_values)) {
      log::warning("{}: animation {}: a channel that cannot be read is skipped", in.file.string(), clip->name());
      continue;
    }
    curve.times = std::move(times);
    // Cubic splines have three entries per key, kept in file order as evaluate expects. convert
    // only flips signs, so it suits tangents as well as values.
    for (size_t i = 0; i < n_values; ++i)
      curve.values.push_back(convert(curve.property, &values[i * static_cast<size_t>(components)]));
    // Checked before add_curve, so a rejected channel cannot lengthen the clip.
    if (!curve.valid()) {
      log::warning("{}: animation {}: a channel whose keys do not match its values is skipped", in.file.string(),
                   clip->name());
      continue;
    }
    // Relative to the root passed in: the same channel is "Body/Arm" for the model's root and
    // "Arm" for a clip made for Body.
    curve.path = path_below(root, in.node_objects[static_cast<size_t>(node)]);
    clip->add_curve(std::move(curve));
  }
  return clip;
}

void import_clips(detail::ModelImport& in) {
  // With at least one animation, clips is not empty, which clips.front() at the end relies on.
  if (in.model.animations.empty() || !in.prefab.root()) return;
  std::vector<std::shared_ptr<AnimationClip>> clips;
  for (size_t i = 0; i < in.model.animations.size(); ++i)
    clips.push_back(convert_animation(in, in.model.animations[i], i, *in.prefab.root()));

  const auto anim = in.sidecar.find("animation");
  if (anim == in.sidecar.end() || !anim->is_object()) return;
  AnimationWrap wrap = AnimationWrap::once;
  if (auto w = anim->find("wrap"); w != anim->end()) {
    // A value that is not a string, or not a known mode, is logged and leaves the mode at once.
    auto parsed = w->is_string() ? EnumNames<AnimationWrap>::parse(w->get<std::string>()) : std::nullopt;
    if (parsed) wrap = *parsed;
    else log::warning("{}: animation/wrap: expected once, loop, ping_pong or clamp_forever", in.file.string());
  }
  for (auto& c : clips) c->wrap_mode = wrap;
  // Only a JSON true attaches anything; 1 or "true" counts as no, without a warning.
  const auto add = anim->find("add");
  if (add == anim->end() || !add->is_boolean() || !add->get<bool>()) return;
  // The presence of "on" alone rules out an Animation on the root, even if the list is empty or
  // none of its paths match.
  if (const auto on = anim->find("on"); on != anim->end()) {
    if (!on->is_array()) {
      log::warning("{}: animation/on: expected a list of node paths", in.file.string());
      return;
    }
    for (const auto& path : *on) {
      // Entries that are not strings take the same route as unknown paths; dump can print either.
      Transform* node = path.is_string() ? in.prefab.root()->transform().find(path.get<std::string>()) : nullptr;
      if (!node) {
        log::warning("{}: animation/on: no node {}", in.file.string(), path.dump());
        continue;
      }
      std::vector<std::shared_ptr<AnimationClip>> own;
      for (size_t i = 0; i < in.model.animations.size(); ++i) {
        // Converted anew for each node, since both the choice of channels and their paths depend
        // on the base. These are new clips, so the wrap mode has to be set again.
        auto clip = convert_animation(in, in.model.animations[i], i, *node->scene_object());
        clip->wrap_mode = wrap;
        // Animations that leave this subtree alone are dropped, so the default is the first that
        // moves it. Unnamed clips keep their index in the file: "animation1" stays so even when
        // animation 0 is dropped.
        if (!clip->curves.empty()) own.push_back(std::move(clip));
      }
      if (own.empty()) continue;
      auto& a = node->scene_object()->add_component<Animation>();
      a.clips.assign(own.begin(), own.end());
      a.clip = own.front();
    }
    return;
  }
  // Unlike the clips made per node, those without curves are kept here, so the list matches the
  // file's animations one to one.
  auto& a = in.prefab.root()->add_component<Animation>();
  a.clips.assign(clips.begin(), clips.end());
  a.clip = clips.front();
}

// Initialising this constant is what registers import_clips; the comma expression discards the
// call's result and yields true.
[[maybe_unused]] const bool registered = (detail::add_model_import_step(import_clips), true);

}  // namespace
}  // namespace engine
