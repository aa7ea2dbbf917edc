/*
 * Lays out a node's child widgets, and implements two small components for label shadows and timed
 * removal. A layout first gathers the children that take part and sums their sizes, then sorts
 * them if asked, then places them one by one with running counters and offsets. The position
 * formula changes no state of the grid; it works from the counters handed to it, so they must
 * advance only after an item is placed. The ordered list and the bounds are rebuilt on each
 * layout.
 */
#include "ui/framework/UIGridExtended.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "engine/ui/tween.h"
#include "engine/ui/widget.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(UIGridExtended, "UIGridExtended", engine::ui::WidgetContainer);
ENGINE_COMPONENT(BetterShadow, "BetterShadow", engine::Behaviour);
ENGINE_COMPONENT(DelayedDestroy, "DelayedDestroy", engine::Behaviour);
ENGINE_COMPONENT(OnEnabledScript, "OnEnabledScript", engine::Behaviour);

namespace {

// Starts at the parent, so a panel on the grid's own node is not taken.
engine::ui::Panel* NearestPanelAbove(engine::Transform* node) {
  for (engine::Transform* t = node ? node->parent() : nullptr; t; t = t->parent())
    if (auto* panel = t->scene_object()->get_component<engine::ui::Panel>()) return panel;
  return nullptr;
}

// True means the child is left out of the layout. Only the child's own active flag counts, not
// that of its ancestors. Requiring a widget is what lets Reposition use the widget pointer without
// a test.
bool Leaves(engine::Transform* child, bool hideInactive) {
  return (hideInactive && !child->scene_object()->self_active()) ||
         !child->scene_object()->get_component<engine::ui::Widget>();
}

}  // namespace

// The panel is looked up once; a grid moved under another panel keeps the old one until Init is
// called again.
void UIGridExtended::Init() {
  mInitDone = true;
  mPanel = NearestPanelAbove(transform());
}

void UIGridExtended::on_start() {
  // Reposition may have been called before the start and done this already.
  if (!mInitDone) Init();
  Reposition();
}

// Names compare character by character, so "Item10" comes before "Item2".
int UIGridExtended::SortByName(engine::Transform* a, engine::Transform* b) {
  return a->scene_object()->name().compare(b->scene_object()->name());
}

void UIGridExtended::Reposition() {
  if (!mInitDone) Init();
  const engine::ui::Widget* parentWidget = scene_object()->get_component<engine::ui::Widget>();
  Bounds = {0, 0};
  OrderedItems.clear();
  float widthSum = 0, heightSum = 0;
  engine::Transform* node = transform();
  for (int i = 0; i < node->child_count(); ++i) {
    engine::Transform* child = node->get_child(i);
    if (Leaves(child, hideInactive)) continue;
    OrderedItems.push_back(child);
    const auto* w = child->scene_object()->get_component<engine::ui::Widget>();
    widthSum += static_cast<float>(std::abs(w->width()));
    heightSum += static_cast<float>(std::abs(w->height()));
  }
  const int32_t count = static_cast<int32_t>(OrderedItems.size());
  if (sorted) {
    // The conditional yields a temporary copy, which this reference keeps alive through the sort.
    const SortFunction& compare = CustomSort ? CustomSort : SortFunction(&UIGridExtended::SortByName);
    // Stable, so items that compare equal keep their child order. A custom function must give a
    // consistent order, with a negative result meaning "a first".
    std::stable_sort(OrderedItems.begin(), OrderedItems.end(),
                     [&](engine::Transform* a, engine::Transform* b) { return compare(a, b) < 0; });
    // Only a sorted list is reversed; without sorting, invertOrder changes just the sign of the
    // offsets below.
    if (invertOrder) std::reverse(OrderedItems.begin(), OrderedItems.end());
  }

  int32_t column = 0, row = 0;
  float offsetX = 0, offsetY = 0;
  for (int32_t i = 0; i < count; ++i) {
    engine::Transform* item = OrderedItems[static_cast<size_t>(i)];
    if (Leaves(item, hideInactive)) continue;
    const auto* w = item->scene_object()->get_component<engine::ui::Widget>();
    // The offsets still hold the sizes of the earlier items only: widths 50 and 80 put the third
    // item at offset 130. The item keeps its own z.
    const engine::Vector3 position = GetPosition(arrangement, parentWidget, *w, i, count, column, row, offsetX,
                                                 offsetY, widthSum, heightSum, item->local_position().z);
    if (animateSmoothly)
      engine::ui::PositionSpring::begin(*item->scene_object(), position, 15);
    else
      item->set_local_position(position);

    // With maxPerLine 3 the columns run 0, 1, 2 and then 0 on the next row; with 0 the line never
    // breaks. The vertical arrangements count columns downwards and rows sideways.
    if (maxPerLine > 0 && column + 1 >= maxPerLine) {
      column = 0;
      ++row;
    } else {
      ++column;
    }
    const float width = static_cast<float>(std::abs(w->width()));
    const float height = static_cast<float>(std::abs(w->height()));
    offsetX += invertOrder ? -width : width;
    offsetY += invertOrder ? -height : height;
    // Relies on the numeric order of the enumeration: 0 to 3 run sideways, 4 to 8 downwards, and 9
    // and 10 leave the bounds at zero. The last item placed decides the size across the run.
    const int a = static_cast<int>(arrangement);
    if (a <= 3)
      Bounds = {offsetX, height};
    else if (a <= 8)
      Bounds = {width, offsetY};
  }
  if (keepWithinPanel)
    if (engine::ui::Panel* panel = mPanel.get()) panel->constrain_target_to_bounds(*node, true);
  // Called last, when the list and bounds are final; with smooth animation the items may still be
  // moving.
  if (onReposition) onReposition();
}

// The first switch needs only cells and offsets. The arrangements it does not handle fall through
// to the second, which measures the parent widget; without one they get a default vector and lose
// the item's depth.
engine::Vector3 UIGridExtended::GetPosition(Arrangement arr, const engine::ui::Widget* parent,
                                            const engine::ui::Widget& item, int32_t index, int32_t count,
                                            int32_t column, int32_t row, float offsetX, float offsetY,
                                            float widthSum, float heightSum, float depth) const {
  const float cw = cellWidth, ch = cellHeight;
  const int32_t m = maxPerLine;
  const float n = static_cast<float>(count);
  switch (arr) {
    case Arrangement::Horizontal:
      return {cw * column, -(ch * row), depth};
    case Arrangement::HorizontalCentered: {
      // The number of cells in a full line. With three cells of 200 the items stand at -200, 0 and
      // 200. A shorter last line starts at the same left edge as a full one.
      const float k = (m > 0 && m < count) ? static_cast<float>(m) : n;
      return {cw / 2 + cw * column - cw * k / 2, -(ch * row), depth};
    }
    case Arrangement::HorizontalVariableSizedItems:
      return {offsetX, -(ch * row), depth};
    case Arrangement::Vertical:
      return {cw * row, -(ch * column), depth};
    case Arrangement::VerticalCentered:
      // Three cells of 200 give 200, 0 and -200, top to bottom.
      return {cw * row, ch * n / 2 - ch * column - ch / 2, depth};
    case Arrangement::VerticalVariableSizedItems:
      return {cw * row, -offsetY, depth};
    default:
      break;
  }
  // The spreads inside the grid's own widget.
  if (!parent) return {};
  const float pw = static_cast<float>(parent->width()), ph = static_cast<float>(parent->height());
  const int32_t pwi = parent->width(), phi = parent->height();
  switch (arr) {
    case Arrangement::HorizontalUniformDistribution: {
      // A single item would divide by n - 1 = 0 below.
      if (count < 2) return {0, 0, depth};
      // The free width is shared between the items as equal gaps. A parent 400 wide with three
      // items of 100 has gaps of 50; with pivot offsets of 0.5 they stand at -150, 0 and 150.
      // Items wider in sum than the parent get a negative gap and overlap.
      const float x = engine::ui::pivot_offset(item.pivot).x * static_cast<float>(item.width()) -
                      engine::ui::pivot_offset(parent->pivot).x * pw + offsetX +
                      ((pw - widthSum) / (n - 1)) * static_cast<float>(index);
      return {x, 0, depth};
    }
    case Arrangement::VerticalUniformDistribution: {
      if (count >= 2) {
        // Whole-number division: a height of 400 with three items gives steps of 100, so y is 100,
        // 0 and -100.
        const float h = static_cast<float>(phi / (count + 1));
        return {0, h * (n - 1) / 2 - h * static_cast<float>(index), depth};
      }
      const engine::Vector4 p = parent->draw_rect(), c = item.draw_rect();
      const float parentMiddle = p.y + p.w / 2, itemMiddle = c.y + c.w / 2;
      return {0, parentMiddle - itemMiddle, depth};
    }
    case Arrangement::VerticalVariableSizedItemsCentered:
      return {cw * row, -offsetY - heightSum / 2 + ph / 2, depth};
    case Arrangement::UniformDistributionInsideWidget: {
      // Grids of these arrangements are laid out with a positive maxPerLine;
      // without one nothing sensible can be spread.
      if (m <= 0) return {0, 0, depth};
      const int32_t cw9 = pwi / m;
      int32_t r = count / m;
      // Fewer items than maxPerLine divide to 0, and r is a divisor below.
      if (r == 0) r = 1;
      const int32_t rh = phi / r;
      const float x = static_cast<float>((index % m) * cw9) - static_cast<float>(cw9 * (m - 1)) / 2;
      const float y = static_cast<float>((index / r) * rh) - static_cast<float>(rh * (r - 1)) / 2;
      return {x, y, depth};
    }
    case Arrangement::CelebrationVoucherRewardsDistribution: {
      if (m <= 0) return {0, 0, depth};
      const int32_t cw10 = pwi / m;
      // Rounds up, so a part-filled row counts: 7 items at 3 per line give 3.
      const int32_t r = std::max(1, (count + m - 1) / m);
      const int32_t rh = phi / r;
      const float x =
          m < 2 ? 0.0f : static_cast<float>((index % m) * cw10) - static_cast<float>(cw10 * (m - 1)) / 2;
      const float y =
          r < 2 ? 0.0f : -(static_cast<float>((index / r) * rh) - static_cast<float>(rh * (r - 1)) / 2);
      return {x, y, depth};
    }
    default:
      return {};
  }
}

// ---- small components ----------------------------------------------------------------------

engine::Color BetterShadow::betterEffectColor() const {
  // Without a label the answer is black, whatever colour was set before.
  const auto* label = scene_object()->get_component<engine::ui::Label>();
  return label ? label->effect_color : engine::Color::black();
}

void BetterShadow::setBetterEffectColor(engine::Color colour) {
  auto* label = scene_object()->get_component<engine::ui::Label>();
  if (label && !(label->effect_color == colour)) label->set_effect_color(colour);
}

void DelayedDestroy::on_update() {
  TimeLeft -= static_cast<float>(engine::Time::delta_time());
  // A TimeLeft of zero or less removes the object at its first update.
  if (TimeLeft <= 0) engine::destroy(scene_object());
}

}  // namespace ZarizadirEzoder
