/*
 * Walks the scene hierarchy by recursion over child lists and never asks whether a node is active,
 * so inactive nodes are found as well. A path lookup splits the name and chains one depth-first
 * search per part, each starting from the node the last one found. The collecting walks append to
 * one vector passed down the recursion, so the order of results is the order of the walk. Nothing
 * is cached: a call reads the tree as it stands.
 */
#include "ui/framework/TransformHelpers.h"

#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace ZarizadirEzoder {

namespace {

constexpr int kFindAllDepth = 999;
constexpr int kColourDepth = 99;

// The parts are views into the caller's characters and must not outlive them. "a//b/" gives "a"
// and "b".
std::vector<std::string_view> SplitPath(std::string_view name) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find(TransformHelpers::SplitPathChars[0], start);
    if (end == std::string_view::npos) end = name.size();
    if (end > start) parts.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Direct children are depth 1. A match does not end the descent, so a node of the same name below
// it is listed too.
void FindAllRecurse(engine::Transform& node, std::string_view name, int depth,
                    std::vector<engine::Transform*>& out) {
  if (depth > kFindAllDepth) return;
  for (int i = 0; i < node.child_count(); ++i) {
    engine::Transform* child = node.get_child(i);
    if (child->scene_object()->name() == name) out.push_back(child);
    FindAllRecurse(*child, name, depth + 1, out);
  }
}

// The factor is applied to the current colour, so calls compound: 0.5 twice leaves a quarter.
void MultiplyRecurse(engine::Transform& node, float factor, int depth) {
  engine::SceneObject& object = *node.scene_object();
  if (object.get_component<engine::MeshHolder>())
    if (auto* renderer = object.get_component<engine::MeshRenderer>())
      for (engine::Material* material : renderer->materials())
        if (material && material->has_property("_Color")) {
          engine::Color c = material->get_color("_Color");
          material->set_color("_Color", {c.r * factor, c.g * factor, c.b * factor, c.a * factor});
        }
  // Tested after the node's own materials are changed, so level 99 is still coloured and only its
  // children are left out.
  if (depth >= kColourDepth) return;
  for (int i = 0; i < node.child_count(); ++i) MultiplyRecurse(*node.get_child(i), factor, depth + 1);
}

}  // namespace

// A part may lie at any depth below the previous one. There is no going back: for "A/B", if the
// first A has no B below it the answer is null, even when a second A has one.
engine::Transform* TransformHelpers::FindIncludingInactive(engine::Transform* node, std::string_view name) {
  const std::vector<std::string_view> parts = SplitPath(name);
  if (parts.empty()) return FindIncludingInactiveRecurse(node, name, 0);
  engine::Transform* found = node;
  for (std::string_view part : parts) {
    found = FindIncludingInactiveRecurse(found, part, 0);
    if (!found) return nullptr;
  }
  return found;
}

engine::Transform* TransformHelpers::FindIncludingInactiveRecurse(engine::Transform* node,
                                                                  std::string_view name, int depth) {
  // Depth 0 tests the direct children, so the last call allowed, at depth 999, tests level 1000.
  // Each part of a path starts again at 0.
  if (!node || depth > MaxSearchDepth - 1) return nullptr;
  for (int i = 0; i < node->child_count(); ++i) {
    engine::Transform* child = node->get_child(i);
    if (child->scene_object()->name() == name) return child;
    if (engine::Transform* below = FindIncludingInactiveRecurse(child, name, depth + 1)) return below;
  }
  return nullptr;
}

bool TransformHelpers::HasParent(const engine::Transform* node, const engine::Transform* parent) {
  if (!node || !parent) return false;
  for (const engine::Transform* t = node->parent(); t; t = t->parent())
    if (t == parent) return true;
  return false;
}

bool TransformHelpers::HasParent(const engine::Transform* node, std::string_view parentName) {
  if (!node) return false;
  for (const engine::Transform* t = node->parent(); t; t = t->parent())
    if (t->scene_object()->name() == parentName) return true;
  return false;
}

std::vector<engine::Transform*> TransformHelpers::FindAllIncludingInactive(engine::Transform* node,
                                                                           std::string_view name) {
  std::vector<engine::Transform*> out;
  if (node) FindAllRecurse(*node, name, 1, out);
  return out;
}

// A false answer is passed up through every level of the recursion, so no later sibling or cousin
// is visited. An absent node counts as visited and does not stop the walk.
bool TransformHelpers::Visit(engine::Transform* node,
                             const std::function<bool(engine::Transform&)>& callback) {
  if (!node) return true;
  if (callback && !callback(*node)) return false;
  for (int i = 0; i < node->child_count(); ++i)
    if (!Visit(node->get_child(i), callback)) return false;
  return true;
}

void TransformHelpers::MultiplyMeshMaterialMainColour(engine::Transform* node, float factor) {
  if (node) MultiplyRecurse(*node, factor, 0);
}

// The component test comes in as a function, which lets the header's template stay a thin wrapper
// around this one body.
void TransformHelpers::CollectWithComponent(engine::Transform& node, std::vector<engine::Transform*>& out,
                                            const std::function<bool(const engine::SceneObject&)>& has) {
  for (int i = 0; i < node.child_count(); ++i) CollectWithComponent(*node.get_child(i), out, has);
  if (has(*node.scene_object())) out.push_back(&node);
}

}  // namespace ZarizadirEzoder
