#pragma once
// Layout checks over a shown interface, in screen pixels: where a widget
// lies on screen, how large a label's letters are drawn, whether a text
// stays inside its panel and whether two things overlap. A check gives the
// faults it found as readable lines (empty: none), so a test prints them:
//
//   EXPECT_EQ(layout_checks::SmallLabels(*panelNode, 12), Strings{});
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

namespace layout_checks {

// x to the right and y downward from the screen's top left, in pixels.
struct ScreenRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
};

inline std::string Describe(const ScreenRect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f,%.0f)-(%.0f,%.0f)", r.x0, r.y0, r.x1, r.y1);
  return text;
}

inline const engine::ui::Root* RootOf(const engine::SceneObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (const auto* root = t->scene_object()->get_component<engine::ui::Root>()) return root;
  return nullptr;
}

// The screen's size in pixels as the root sees it.
inline std::array<float, 2> ScreenSize(const engine::ui::Root&) {
  const float height = static_cast<float>(engine::Screen::height());
  const float width = static_cast<float>(engine::Screen::width());
  return {width, height};
}

// A world point on screen, through the corners the root's camera shows.
inline std::array<float, 2> ToScreen(const engine::ui::Root& root, const engine::Vector3& world) {
  const std::array<engine::Vector3, 4> screen = engine::ui::screen_corners_world(root);
  const auto [w, h] = ScreenSize(root);
  const float u = (world.x - screen[0].x) / (screen[2].x - screen[0].x);
  const float v = (world.y - screen[0].y) / (screen[2].y - screen[0].y);
  return {u * w, (1 - v) * h};
}

inline ScreenRect OnScreen(const engine::ui::Widget& widget) {
  const engine::ui::Root* root = RootOf(*widget.scene_object());
  if (!root) return {};
  ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Vector3& corner : widget.corners_world()) {
    const auto [x, y] = ToScreen(*root, corner);
    r.x0 = std::min(r.x0, x);
    r.y0 = std::min(r.y0, y);
    r.x1 = std::max(r.x1, x);
    r.y1 = std::max(r.y1, y);
  }
  return r;
}

// Screen pixels per unit of the widget's own space (vertically).
inline float PixelsPerUnit(const engine::ui::Widget& widget) {
  return widget.height() != 0 ? OnScreen(widget).Height() / static_cast<float>(std::abs(widget.height())) : 0.0f;
}

// The height of the label's letters as drawn, after any shrinking.
inline float FontPixels(engine::ui::Label& label) {
  label.printed_size();
  return label.final_font_size() * PixelsPerUnit(label);
}

// The rectangle the label's text covers: its printed size placed in its
// widget by the alignment (left, centred or right) and centred vertically.
inline ScreenRect TextOnScreen(engine::ui::Label& label) {
  const engine::Vector2 printed = label.printed_size();
  const ScreenRect box = OnScreen(label);
  const float scale = PixelsPerUnit(label);
  const float w = std::min(printed.x * scale, box.Width()), h = printed.y * scale;
  ScreenRect r = box;
  using A = engine::ui::Alignment;
  const A alignment = label.alignment;
  if (alignment == A::left || alignment == A::justified) {
    r.x1 = r.x0 + w;
  } else if (alignment == A::right) {
    r.x0 = r.x1 - w;
  } else {
    const float mid = (box.x0 + box.x1) / 2;
    r.x0 = mid - w / 2;
    r.x1 = mid + w / 2;
  }
  const float mid = (box.y0 + box.y1) / 2;
  r.y0 = std::min(r.y0, mid - h / 2);
  r.y1 = std::max(r.y1, mid + h / 2);
  if (h <= box.Height()) {
    r.y0 = mid - h / 2;
    r.y1 = mid + h / 2;
  }
  return r;
}

inline bool Overlap(const ScreenRect& a, const ScreenRect& b, float slack = 0) {
  return a.x0 + slack < b.x1 && b.x0 + slack < a.x1 && a.y0 + slack < b.y1 && b.y0 + slack < a.y1;
}

inline bool Inside(const ScreenRect& inner, const ScreenRect& outer, float slack = 0) {
  return inner.x0 >= outer.x0 - slack && inner.y0 >= outer.y0 - slack && inner.x1 <= outer.x1 + slack &&
         inner.y1 <= outer.y1 + slack;
}

// The labels below the node that are on view and show a text.
inline std::vector<engine::ui::Label*> ShownLabels(engine::Transform& node) {
  std::vector<engine::ui::Label*> shown;
  for (engine::ui::Label* label : node.scene_object()->find_components_below<engine::ui::Label>(false))
    if (label->scene_object()->active_in_tree() && label->enabled() && !label->text.empty() &&
        label->text.find_first_not_of(' ') != std::string::npos && label->alpha() > 0.01f)
      shown.push_back(label);
  return shown;
}

inline std::string Name(const engine::ui::Label& label) {
  return label.scene_object()->name() + " \"" + label.text + "\"";
}

// Shown labels whose letters are drawn smaller than minPixels.
inline std::vector<std::string> SmallLabels(engine::Transform& node, float minPixels) {
  std::vector<std::string> faults;
  for (engine::ui::Label* label : ShownLabels(node))
    if (const float px = FontPixels(*label); px + 0.01f < minPixels)
      faults.push_back(Name(*label) + " drawn at " + std::to_string(px) + " px");
  return faults;
}

// Shown labels whose text leaves the rectangle (a panel's background).
inline std::vector<std::string> LabelsOutside(engine::Transform& node, const ScreenRect& area, float slack = 1) {
  std::vector<std::string> faults;
  for (engine::ui::Label* label : ShownLabels(node))
    if (const ScreenRect text = TextOnScreen(*label); !Inside(text, area, slack))
      faults.push_back(Name(*label) + " at " + Describe(text) + " outside " + Describe(area));
  return faults;
}

// Shown labels whose text covers the rectangle (another widget, a bar).
inline std::vector<std::string> LabelsOver(engine::Transform& node, const ScreenRect& area, float slack = 1) {
  std::vector<std::string> faults;
  for (engine::ui::Label* label : ShownLabels(node))
    if (const ScreenRect text = TextOnScreen(*label); Overlap(text, area, slack))
      faults.push_back(Name(*label) + " at " + Describe(text) + " over " + Describe(area));
  return faults;
}

// Shown labels whose drawn lines hold a low line: a table text's "_" must
// reach the screen as its narrow no-break space.
inline std::vector<std::string> LowLinesDrawn(engine::Transform& node) {
  std::vector<std::string> faults;
  for (engine::ui::Label* label : ShownLabels(node)) {
    label->printed_size();
    for (const std::u32string& line : label->lines())
      if (line.find(U'_') != std::u32string::npos) {
        faults.push_back(Name(*label) + (label->localised ? "" : " (not localised)"));
        break;
      }
  }
  return faults;
}

// How many shown labels draw the narrow no-break space of a localised "_".
inline int NoBreakSpacesDrawn(engine::Transform& node) {
  int count = 0;
  for (engine::ui::Label* label : ShownLabels(node)) {
    label->printed_size();
    for (const std::u32string& line : label->lines())
      if (line.find(static_cast<char32_t>(engine::ui::kLocalisedNoBreakSpace)) != std::u32string::npos) {
        ++count;
        break;
      }
  }
  return count;
}

}  // namespace layout_checks
