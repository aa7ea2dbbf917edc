#pragma once
// A layout of the child widgets of a node in one of eleven arrangements:
// fixed cells in rows or columns (plain or centred), items of different
// sizes one after the other, even spreads across the node's own widget, and
// two spreads inside that widget used by reward lists. Panels fill the node
// with item objects and call Reposition; nothing happens per frame.
//
// Beside it, small components of the interface: a shadow text effect that
// redraws only for a new colour, and a component that removes its object
// after a delay of game time.
#include <functional>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/layout.h"

namespace engine::ui {
class Panel;
class Widget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

// clang-format off
#define ZARIZADIR_GRID_EXTENDED_ARRANGEMENT_VALUES(V, A) \
  A(Horizontal, 0) A(HorizontalCentered, 1) A(HorizontalVariableSizedItems, 2) \
  A(HorizontalUniformDistribution, 3) A(Vertical, 4) A(VerticalCentered, 5) A(VerticalVariableSizedItems, 6) \
  A(VerticalUniformDistribution, 7) A(VerticalVariableSizedItemsCentered, 8) \
  A(UniformDistributionInsideWidget, 9) A(CelebrationVoucherRewardsDistribution, 10)
// clang-format on
ENGINE_ENUM(UIGridExtendedArrangement, int32_t, ZARIZADIR_GRID_EXTENDED_ARRANGEMENT_VALUES)

class UIGridExtended : public engine::ui::WidgetContainer {
 public:
  using Arrangement = UIGridExtendedArrangement;
  using SortFunction = std::function<int(engine::Transform*, engine::Transform*)>;

  SortFunction CustomSort;
  std::vector<engine::Transform*> OrderedItems;
  Arrangement arrangement = Arrangement::Horizontal;
  int32_t maxPerLine = 0;
  float cellWidth = 200, cellHeight = 200;
  bool animateSmoothly = false;
  bool sorted = false;
  bool hideInactive = true;
  bool keepWithinPanel = false;
  bool invertOrder = false;
  std::function<void()> onReposition;
  engine::Vector2 Bounds;

  void Init();
  void Reposition();
  void reposition() override { Reposition(); }
  // The place of one item (see Reposition for the counters and sums).
  engine::Vector3 GetPosition(Arrangement arr, const engine::ui::Widget* parent, const engine::ui::Widget& item,
                              int32_t index, int32_t count, int32_t column, int32_t row, float offsetX,
                              float offsetY, float widthSum, float heightSum, float depth) const;
  // Ordinal comparison of the two objects' names.
  static int SortByName(engine::Transform* a, engine::Transform* b);

  void on_start() override;
  void on_update() override {}

  template <class V>
  void visit(V& v) {
    v("arrangement", arrangement);
    v("maxPerLine", maxPerLine);
    v("cellWidth", cellWidth);
    v("cellHeight", cellHeight);
    v("animateSmoothly", animateSmoothly);
    v("sorted", sorted);
    v("hideInactive", hideInactive);
    v("keepWithinPanel", keepWithinPanel);
    v("invertOrder", invertOrder);
  }

 private:
  engine::Handle<engine::ui::Panel> mPanel;
  bool mInitDone = false;
};

// The label's shadow colour, written only when it changes so that an
// unchanged colour does not rebuild the text.
class BetterShadow : public engine::Behaviour {
 public:
  engine::Color betterEffectColor() const;
  void setBetterEffectColor(engine::Color colour);
  template <class V>
  void visit(V&) {}
};

// Removes its object once TimeLeft seconds of game time have passed (it
// waits while the game is paused).
class DelayedDestroy : public engine::Behaviour {
 public:
  float TimeLeft = 6;
  void on_update() override;
  template <class V>
  void visit(V& v) {
    v("TimeLeft", TimeLeft);
  }
};

// A marker the scenes put on objects; it does nothing.
class OnEnabledScript : public engine::Behaviour {
 public:
  template <class V>
  void visit(V&) {}
};

}  // namespace ZarizadirEzoder
