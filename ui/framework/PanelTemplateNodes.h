#pragma once
// The nodes a panel class looks up in its panel's template, each with the
// widget the lookup expects on it. A panel class finds its nodes by the
// paths listed here, and the template check of the tests instantiates every
// template and resolves every path the way the class does (the first node
// of that name, depth first, inactive nodes included), so a template that
// drifts from its class fails the build rather than the player.
#include <span>
#include <string_view>

#include "ui/framework/GamePanelType.h"

namespace ZarizadirEzoder {

// Node: any node; Label, Sprite, Texture: the node carries that widget;
// Button: the node carries a box collider, a toolkit button and the game's
// click behaviour.
enum class PanelNodeKind { Node, Label, Sprite, Texture, Button };

struct PanelTemplateNode {
  std::string_view Path;
  PanelNodeKind Kind;
};

class PanelTemplateNodes {
 public:
  // The nodes of the type's class; empty for a type without a table.
  static std::span<const PanelTemplateNode> Of(GamePanelType type);
  // The types that have a table, in enumeration order.
  static std::span<const GamePanelType> Types();
  // The path of the panel base's title label.
  static constexpr std::string_view TitlePath = "Header/Title";
};

}  // namespace ZarizadirEzoder
