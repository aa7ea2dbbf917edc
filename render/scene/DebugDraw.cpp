/*
 * Collects coloured debug lines and hands them to a drawing callback, and defines several small
 * scene components. Shapes are broken down into point pairs in one of two shared lists, one
 * emptied by each enabled Draw and one kept until Reset; a master switch and a list of enabled
 * groups decide what is recorded. The animated components mostly leave their on_update thin and
 * put the motion in a Step that takes the time as an argument. The two asset-replacing components
 * keep their nested lists at the sizes their counters ask for.
 */
#include "render/scene/DebugDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"

namespace ZarizadirEzoder {

// ---- DebugDraw ----

void DebugDraw::EnableGroup(int32_t group, bool enable) {
  // A group is stored at most once, however often it is enabled, so a single erase is enough to
  // disable it.
  auto it = std::find(ms_enabledGroups.begin(), ms_enabledGroups.end(), group);
  if (enable && it == ms_enabledGroups.end()) ms_enabledGroups.push_back(group);
  if (!enable && it != ms_enabledGroups.end()) ms_enabledGroups.erase(it);
}

// The master switch overrides the groups: with it off, no group counts as enabled.
bool DebugDraw::IsEnabled(int32_t group) {
  return ms_enabled && std::find(ms_enabledGroups.begin(), ms_enabledGroups.end(), group) != ms_enabledGroups.end();
}

// The overloads that take a list append without checking any group; the caller has done that.
// Points go in as pairs, and Draw relies on this to find where each line begins.
void DebugDraw::AddLine(std::vector<Point>& list, engine::Vector3 start, engine::Vector3 end,
                        engine::Vector4 colour) {
  list.emplace_back(start, colour);
  list.emplace_back(end, colour);
}

// The twelve edges are three from min, six between the other corners and three from max, so one
// box adds 24 points.
void DebugDraw::AddBox(std::vector<Point>& list, engine::Vector3 min, engine::Vector3 max, engine::Vector4 colour) {
  using V = engine::Vector3;
  AddLine(list, min, V{max.x, min.y, min.z}, colour);
  AddLine(list, min, V{min.x, max.y, min.z}, colour);
  AddLine(list, min, V{min.x, min.y, max.z}, colour);
  AddLine(list, V{max.x, min.y, min.z}, V{max.x, max.y, min.z}, colour);
  AddLine(list, V{max.x, min.y, min.z}, V{max.x, min.y, max.z}, colour);
  AddLine(list, V{min.x, max.y, min.z}, V{max.x, max.y, min.z}, colour);
  AddLine(list, V{min.x, max.y, min.z}, V{min.x, max.y, max.z}, colour);
  AddLine(list, V{min.x, min.y, max.z}, V{max.x, min.y, max.z}, colour);
  AddLine(list, V{min.x, min.y, max.z}, V{min.x, max.y, max.z}, colour);
  AddLine(list, max, V{min.x, max.y, max.z}, colour);
  AddLine(list, max, V{max.x, min.y, max.z}, colour);
  AddLine(list, max, V{max.x, max.y, min.z}, colour);
}

// The circle lies in the xz plane when horizontal and in the xy plane otherwise. With radius 2 it
// starts at the offset (2, 0, 0) and closes there at step 45, up to rounding.
void DebugDraw::AddCircle(std::vector<Point>& list, engine::Vector3 position, float radius, engine::Vector4 colour,
                          bool horizontal) {
  // 46 points 8 degrees apart, 0 to 360 inclusive: 45 lines.
  auto at = [&](int step) {
    const float a = static_cast<float>(step * 8) * 3.14159265358979f / 180.0f;
    return horizontal ? position + engine::Vector3{radius * std::cos(a), 0, radius * std::sin(a)}
                      : position + engine::Vector3{radius * std::cos(a), radius * std::sin(a), 0};
  };
  for (int step = 0; step < 45; ++step) AddLine(list, at(step), at(step + 1), colour);
}

// The check is made when the line is added, not when it is drawn, so disabling a group later does
// not remove lines already recorded.
void DebugDraw::AddLine(engine::Vector3 start, engine::Vector3 end, engine::Vector4 colour, int32_t group) {
  if (IsEnabled(group)) AddLine(ms_templines, start, end, colour);
}
void DebugDraw::AddRay(engine::Vector3 start, engine::Vector3 delta, engine::Vector4 colour, int32_t group) {
  if (IsEnabled(group)) AddLine(ms_templines, start, start + delta, colour);
}
void DebugDraw::AddBox(engine::Vector3 min, engine::Vector3 max, engine::Vector4 colour, int32_t group) {
  if (IsEnabled(group)) AddBox(ms_templines, min, max, colour);
}
void DebugDraw::AddCircle(engine::Vector3 position, float radius, engine::Vector4 colour, int32_t group) {
  if (IsEnabled(group)) AddCircle(ms_templines, position, radius, colour, true);
}
// A sphere is shown as two circles, one flat and one upright, 90 lines in all.
void DebugDraw::AddSphere(engine::Vector3 position, float radius, engine::Vector4 colour, int32_t group) {
  if (!IsEnabled(group)) return;
  AddCircle(ms_templines, position, radius, colour, true);
  AddCircle(ms_templines, position, radius, colour, false);
}

// This one belongs to no group and asks for the master switch alone.
void DebugDraw::AddForeverLine(engine::Vector3 start, engine::Vector3 end, engine::Vector4 colour) {
  if (ms_enabled) AddLine(ms_foreverlines, start, end, colour);
}
void DebugDraw::AddForeverRay(engine::Vector3 start, engine::Vector3 delta, engine::Vector4 colour, int32_t group) {
  if (IsEnabled(group)) AddLine(ms_foreverlines, start, start + delta, colour);
}
void DebugDraw::AddForeverBox(engine::Vector3 min, engine::Vector3 max, engine::Vector4 colour, int32_t group) {
  if (IsEnabled(group)) AddBox(ms_foreverlines, min, max, colour);
}
void DebugDraw::AddForeverCircle(engine::Vector3 position, float radius, engine::Vector4 colour, int32_t group) {
  if (IsEnabled(group)) AddCircle(ms_foreverlines, position, radius, colour, true);
}
void DebugDraw::AddForeverSphere(engine::Vector3 position, float radius, engine::Vector4 colour, int32_t group) {
  if (!IsEnabled(group)) return;
  AddCircle(ms_foreverlines, position, radius, colour, true);
  AddCircle(ms_foreverlines, position, radius, colour, false);
}

// Temporary lines are emptied even when no drawer is set, as they would otherwise pile up from
// frame to frame. The lasting ones are drawn again on every call.
void DebugDraw::Draw() {
  if (!ms_enabled) return;
  auto draw = [](const std::vector<Point>& list) {
    if (!ms_drawer) return;
    // Takes two points at a time. The colour of the first is enough, since AddLine stores the same
    // one in both.
    for (size_t i = 0; i + 1 < list.size(); i += 2) ms_drawer(list[i].Pos, list[i + 1].Pos, list[i].Colour);
  };
  draw(ms_templines);
  ms_templines.clear();
  draw(ms_foreverlines);
}

// Returns to the starting state with group 0 enabled. The drawer is dropped too and must be set
// again before anything shows.
void DebugDraw::Reset() {
  ms_enabled = true;
  ms_enabledGroups = {0};
  ms_templines.clear();
  ms_foreverlines.clear();
  ms_drawer = nullptr;
}

// ---- SearchRotate ----

void SearchRotate::on_start() {
  // The start time is the zero point for the angle. The realm is looked for on the main camera's
  // object; if it is not there, on_update does nothing and leaves the renderers as they are.
  m_startTime = engine::Time::time();
  if (engine::Camera* camera = engine::Camera::main())
    if (auto* realm = camera->scene_object()->get_component<ClientRealm>()) m_clientRealm = realm;
}

void SearchRotate::on_update() {
  auto* realm = dynamic_cast<ClientRealm*>(m_clientRealm.get());
  ClientRealmState* state = realm ? realm->RealmState() : nullptr;
  if (!state) return;
  Step(state->HasActiveOpponentSearch, static_cast<float>(engine::Time::time() - m_startTime));
}

// Counts down from 360 over each RotateTime: with 4 seconds a turn, second 1 gives 270, and second
// 4 starts again at 360. Zero or a negative duration gives a fixed 0 instead of dividing by it.
float SearchRotate::Angle(float secondsSinceStart) const {
  if (RotateTime <= 0) return 0.0f;
  return 360.0f - 360.0f * std::fmod(secondsSinceStart, RotateTime) / RotateTime;
}

// The angle comes from the time since start, not from the previous angle, so a search that begins
// again shows the angle for that moment rather than going on from where it stopped.
void SearchRotate::Step(bool searching, float secondsSinceStart) {
  for (engine::Renderer* renderer : scene_object()->get_components<engine::Renderer>()) renderer->enabled = searching;
  if (searching) transform()->set_local_euler_angles({0, 0, Angle(secondsSinceStart)});
}

// ---- AnimationTransform ----

void AnimationTransform::on_start() {
  // Angle and Move are added to the transform as it stands at the start, so both are relative
  // changes in local space.
  m_rotationBegin = transform()->local_euler_angles();
  m_rotationEnd = m_rotationBegin + Angle;
  m_positionBegin = transform()->local_position();
  m_positionEnd = m_positionBegin + Move;
}

void AnimationTransform::on_update() { Step(static_cast<float>(engine::Time::delta_time())); }

void AnimationTransform::Step(float deltaTime) {
  // A zero duration finishes at once.
  m_time = Time > 0 ? m_time + deltaTime / Time : 1.0f;
  const float e = Easing::Function(Curve, std::min(1.0f, m_time), 0, 1, 1);
  // The unclamped blend lets a curve that swings outside 0 to 1 carry the object past its end
  // points.
  transform()->set_local_position(engine::lerp_unclamped(m_positionBegin, m_positionEnd, e));
  transform()->set_local_euler_angles(engine::lerp_unclamped(m_rotationBegin, m_rotationEnd, e));
}

// ---- RotateTransform ----

void RotateTransform::on_update() { transform()->rotate(rotationSpeed, engine::Space::self); }

// ---- RotationTest ----

void RotationTest::on_start() {
  auto* animation = scene_object()->get_component<engine::Animation>();
  std::vector<engine::AnimationState*> states = animation ? animation->states() : std::vector<engine::AnimationState*>{};
  // Without an animation or clips the length is left as it was, and Step checks it before
  // dividing.
  if (states.empty()) return;
  states.front()->wrap_mode = engine::AnimationWrap::loop;
  m_animationLength = states.front()->length();
}

void RotationTest::on_update() { Step(static_cast<float>(engine::Time::delta_time())); }

void RotationTest::Step(float deltaTime) {
  // Without a clip length there is no cycle to turn by.
  if (m_animationLength <= 0) return;
  // Spreads Angle evenly over one run of the clip: 90 degrees over 3 seconds turns 3 degrees in a
  // step of 0.1 seconds.
  transform()->rotate({0, Angle / m_animationLength * deltaTime, 0}, engine::Space::self);
}

// ---- ReplaceAssets ----

void ReplaceAssets::AlingItems() {
  // Brings each group to exactly Items entries: extra ones are cut from the end, missing ones are
  // added empty. A negative count is taken as 0, since converted to size_t it would become huge.
  for (auto& group : ReplaceAssetsGroup) group.Objects.resize(static_cast<size_t>(std::max(0, Items)));
}

void ReplaceAssets::AddGroup() {
  // The new group starts without entries, and the alignment gives it as many as the others have.
  ReplaceAssetsGroup.emplace_back();
  AlingItems();
}

void ReplaceAssets::SubGroup() {
  if (!ReplaceAssetsGroup.empty()) ReplaceAssetsGroup.pop_back();
  AlingItems();
}

void ReplaceAssets::AddItems() {
  ++Items;
  AlingItems();
}

void ReplaceAssets::SubItems() {
  // The counter stops at 0. Lowering it drops the last entry of every group along with its
  // content.
  if (Items > 0) --Items;
  AlingItems();
}

// Besides matching the entry count, this gives each entry at least one object slot, so new entries
// are never left without one.
void ReplaceAssets2::AlingItems() {
  for (auto& group : ReplaceAssetsGroup) {
    group.Objects.resize(static_cast<size_t>(std::max(0, Items)));
    for (auto& entry : group.Objects)
      if (entry.Objects.empty()) entry.Objects.resize(1);
  }
}

void ReplaceAssets2::AddGroup() {
  ReplaceAssetsGroup.emplace_back();
  AlingItems();
}

void ReplaceAssets2::SubGroup() {
  if (ReplaceAssetsGroup.empty()) return;
  ReplaceAssetsGroup.pop_back();
  if (!ReplaceAssetsGroup.empty()) AlingItems();
}

void ReplaceAssets2::AddItems() {
  ++Items;
  AlingItems();
}

void ReplaceAssets2::SubItems() {
  if (Items > 0) --Items;
  AlingItems();
}

// Adds one slot to entry k of group i and leaves Items alone. An index outside the lists is
// ignored.
void ReplaceAssets2::AddItems(int32_t i, int32_t k) {
  if (i < 0 || i >= static_cast<int32_t>(ReplaceAssetsGroup.size())) return;
  auto& entries = ReplaceAssetsGroup[static_cast<size_t>(i)].Objects;
  if (k < 0 || k >= static_cast<int32_t>(entries.size())) return;
  entries[static_cast<size_t>(k)].Objects.emplace_back();
}

void ReplaceAssets2::SubItems(int32_t i, int32_t k) {
  if (i < 0 || i >= static_cast<int32_t>(ReplaceAssetsGroup.size())) return;
  auto& entries = ReplaceAssetsGroup[static_cast<size_t>(i)].Objects;
  if (k < 0 || k >= static_cast<int32_t>(entries.size())) return;
  auto& objects = entries[static_cast<size_t>(k)].Objects;
  // This can take an entry's last slot; the next AlingItems puts an empty one back.
  if (!objects.empty()) objects.pop_back();
}

ENGINE_COMPONENT(SearchRotate, "SearchRotate", engine::Behaviour);
ENGINE_COMPONENT(AnimationTransform, "AnimationTransform", engine::Behaviour);
ENGINE_COMPONENT(RotateTransform, "RotateTransform", engine::Behaviour);
ENGINE_COMPONENT(RotationTest, "RotationTest", engine::Behaviour);
ENGINE_COMPONENT(ReplaceAssets, "ReplaceAssets", engine::Behaviour);
ENGINE_COMPONENT(ReplaceAssets2, "ReplaceAssets2", engine::Behaviour);

}  // namespace ZarizadirEzoder
