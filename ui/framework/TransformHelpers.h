#pragma once
// Finding nodes of the scene hierarchy by name or path, inactive nodes
// included, and walking subtrees. Searches never test the node they start
// from, only what lies below it, and stop at a fixed depth so a deep or
// malformed tree cannot exhaust the stack.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace ZarizadirEzoder {

class TransformHelpers {
 public:
  // The separator of node paths.
  static constexpr std::array<char, 1> SplitPathChars{'/'};
  // The deepest level below the start that a name search tests.
  static constexpr int MaxSearchDepth = 1000;

  // The name is a path: its parts, split at "/" with empty parts dropped,
  // are searched one after another, each below the node the previous part
  // found. A name with no parts ("" or "/") is searched as it is. None when
  // a part is not found or the node is absent.
  static engine::Transform* FindIncludingInactive(engine::Transform* node, std::string_view name);
  // Depth-first: each child is compared before its own subtree is searched.
  // None for an absent node or a depth above 999.
  static engine::Transform* FindIncludingInactiveRecurse(engine::Transform* node, std::string_view name,
                                                         int depth);
  // Whether `parent` is an ancestor of the node (the node itself does not
  // count). An absent node or parent has none.
  static bool HasParent(const engine::Transform* node, const engine::Transform* parent);
  // Whether some ancestor bears the name.
  static bool HasParent(const engine::Transform* node, std::string_view parentName);
  // Every descendant bearing the name, a node before its children, down to
  // 999 levels below the node.
  static std::vector<engine::Transform*> FindAllIncludingInactive(engine::Transform* node,
                                                                  std::string_view name);
  // Calls the callback on the node and then on each child's subtree in
  // order; stops at the first false and answers false. Without a callback
  // everything is visited and the answer is true.
  static bool Visit(engine::Transform* node, const std::function<bool(engine::Transform&)>& callback);
  // "_Color" of every material of every mesh (a mesh holder with a mesh
  // renderer) at the node and down to 99 levels below it, times the factor
  // in all four channels. The renderers' own material copies are changed.
  static void MultiplyMeshMaterialMainColour(engine::Transform* node, float factor);
  // Every node of the subtree, the parent included, whose object has a T,
  // children before their parent; inactive nodes included.
  template <class T>
  static std::vector<engine::Transform*> FindAllChildrenWithComponent(engine::Transform* parent) {
    std::vector<engine::Transform*> out;
    if (parent)
      CollectWithComponent(*parent, out,
                           [](const engine::SceneObject& o) { return o.get_component<T>() != nullptr; });
    return out;
  }

 private:
  static void CollectWithComponent(engine::Transform& node, std::vector<engine::Transform*>& out,
                                   const std::function<bool(const engine::SceneObject&)>& has);
};

}  // namespace ZarizadirEzoder
