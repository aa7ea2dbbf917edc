#pragma once
// What a script (engine/script) may ask of this game beyond the engine's own
// conditions:
//
//   panel NAME            the panel is shown and its fade is done: NAME is a
//                         panel type ("CellInfoPanel") or a node name or path
//   overlay hidden|shown  the loading overlay
//   camera                the realm camera's height and pitch lie within the
//                         range from its nearest view (the camera settings'
//                         minimum distance and angle) to its farthest (the
//                         realm scene's camera as it is made)
//   structures PERCENT    structure models cover at least that share of the
//                         realm's picture
//   realm-drawn [PERCENT] the realm is drawn: at least that share of the
//                         frame (90 by default) shows something other than
//                         the realm camera's clear colour
//   ground [PERCENT]      the battlefield is drawn under the soldiers: at that
//                         share of the soldiers' feet (90 by default) the
//                         frame shows something other than the battle
//                         camera's clear colour
//   text-inside NODE      every text below the node lies inside the node's
//                         background (its largest sprite)
//   label TEXT            a shown text holds TEXT
//   message               a message bar shows a text
//   battle-step N         the battle has computed at least N steps
//   order-given TEXT      the battle took the order (a battle order text,
//                         as the player's touches make it) and queued it for
//                         the battle server; it holds once the order is
//                         given, so "assert order-given ..." gives it
//
// Script nodes may also name a realm cell, "cell:X,Y": its centre on the
// screen, where a pointer reaches the realm (no interface over it).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/player.h"

namespace ZarizadirEzoder {

class ScriptGameState final : public engine::script::ScriptGame {
 public:
  std::vector<std::string> conditions() const override;
  engine::script::Check check(std::string_view condition, const std::vector<std::string>& arguments,
                              engine::script::FrameSource& frame) override;
  // A script node's point on the screen: a realm cell, or an interface node.
  static std::optional<engine::Vector2> Locate(std::string_view node, std::string& why);

 private:
  engine::script::Check Panel(const std::vector<std::string>& arguments) const;
  engine::script::Check Overlay(const std::vector<std::string>& arguments) const;
  engine::script::Check Camera();
  engine::script::Check Structures(const std::vector<std::string>& arguments) const;
  engine::script::Check RealmDrawn(const std::vector<std::string>& arguments,
                                   engine::script::FrameSource& frame) const;
  engine::script::Check Ground(const std::vector<std::string>& arguments, engine::script::FrameSource& frame) const;
  engine::script::Check TextInside(const std::vector<std::string>& arguments) const;
  engine::script::Check Label(const std::vector<std::string>& arguments) const;
  engine::script::Check Message() const;
  engine::script::Check BattleStep(const std::vector<std::string>& arguments) const;
  engine::script::Check OrderGiven(const std::vector<std::string>& arguments) const;

  // The realm camera's farthest view (height, pitch), once read.
  std::optional<std::pair<float, float>> m_farthestView;
};

}  // namespace ZarizadirEzoder
