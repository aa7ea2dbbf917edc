/*
 * Keeps the chosen index of one heraldry attribute and mirrors it in the row's name label and buy
 * button. The constructor binds the widgets and click handlers, then swaps a stored choice that is
 * not free for a free one. Arrow clicks run through Step and random draws through Randomise; both
 * change the index with SetIndex and raise Dirty, which this code sets but does not clear. What is
 * unlocked, named or affordable is asked from the hooks on each refresh, so RefreshName and
 * RefreshBuyButton must be called again when those answers change.
 */
#include "ui/panels/army/HeraldryChoiceRow.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"

namespace ZarizadirEzoder {

namespace {

using PanelNodes::ComponentAt;
using PanelNodes::Find;

// Looks at direct children only, in child order. A null node gives null, so a failed Find can be
// passed straight in.
engine::ui::Label* FirstChildLabel(engine::Transform* node) {
  if (!node) return nullptr;
  for (int i = 0; i < node->child_count(); ++i)
    if (auto* label = node->get_child(i)->scene_object()->get_component<engine::ui::Label>()) return label;
  return nullptr;
}

}  // namespace

HeraldryChoiceRow::HeraldryChoiceRow(engine::Transform* root, int32_t attribute, int32_t count, bool canBeOff,
                                     int32_t fallbackHighest, const std::string& title, Hooks hooks, int32_t value)
    : m_root(root),
      m_attribute(attribute),
      m_count(count),
      m_canBeOff(canBeOff),
      m_fallbackHighest(fallbackHighest),
      m_hooks(std::move(hooks)) {
  m_nameLabel = ComponentAt<engine::ui::Label>(root, "VariationName");
  m_buy = Find(root, "Buy");
  if (engine::Transform* buy = m_buy.get()) {
    m_buyButton = buy->scene_object()->get_component<engine::ui::Button>();
    m_buyLabel = FirstChildLabel(buy);
    m_priceLabel = FirstChildLabel(Find(buy, "Gold"));
  }
  m_index = value;
  // A row without choices is hidden and gets no click handlers below.
  Show(count >= 1);
  PanelNodes::SetText(ComponentAt<engine::ui::Label>(root, "Title"), title);
  RefreshName();
  RefreshBuyButton();
  if (count >= 1) {
    auto hook = [](engine::Transform* node, UIButtonClick::Clicked clicked, UIButtonClick::Clicked disabled) {
      auto* click = node ? node->scene_object()->get_component<UIButtonClick>() : nullptr;
      if (!click) return;
      click->OnClicked = std::move(clicked);
      click->OnClickedDisabled = std::move(disabled);
    };
    // The handlers capture this row by raw pointer, so the row must stay at the same address for
    // as long as its buttons can be clicked.
    hook(Find(root, "Next"), [this](engine::SceneObject& b) { OnArrowClicked(b, 1); }, nullptr);
    hook(Find(root, "Previous"), [this](engine::SceneObject& b) { OnArrowClicked(b, -1); }, nullptr);
    hook(m_buy.get(), [this](engine::SceneObject&) { if (m_hooks.Buy) m_hooks.Buy(*this); },
         [this](engine::SceneObject& b) { if (m_hooks.BuyDisabled) m_hooks.BuyDisabled(*this, b); });
  }
  // A stored choice that is no longer free is replaced by a free one.
  if (!Available(m_index, false)) Randomise(false);
  // Covers the row whose stored value was kept; Randomise has already set the flag otherwise.
  Dirty = true;
}

bool HeraldryChoiceRow::Shown() const {
  engine::Transform* root = m_root.get();
  return root && root->scene_object()->self_active();
}

void HeraldryChoiceRow::Show(bool show) { PanelNodes::ShowNode(m_root.get(), show); }

void HeraldryChoiceRow::SetIndex(int32_t index) {
  // No range check is made here, and Dirty stays untouched; callers that need a redraw must set it
  // themselves.
  if (index == m_index) return;
  m_index = index;
  RefreshName();
  RefreshBuyButton();
}

// Without a hook the default Unlock applies, so the choice counts as unlocked.
HeraldryChoiceRow::Unlock HeraldryChoiceRow::UnlockOf(int32_t index) const {
  return m_hooks.UnlockOf ? m_hooks.UnlockOf(index) : Unlock{};
}

bool HeraldryChoiceRow::Available(int32_t index, bool allowBuyables) const {
  const Unlock unlock = UnlockOf(index);
  // A choice gated by content stays unavailable even when buyables are allowed; only a pure price
  // lock can be passed over.
  return unlock.Unlocked || (allowBuyables && unlock.RequiredContent == GatedContentType::None);
}

int32_t HeraldryChoiceRow::Randomise(bool allowBuyables, const std::vector<int32_t>& exclusions,
                                     std::optional<int32_t> preferred) {
  std::vector<int32_t> candidates;
  // With a count of 5 and canBeOff set, this runs from -1 to 4, so "off" takes part in the draw
  // like any other choice.
  for (int32_t i = Lowest(); i <= Highest(); ++i)
    if (std::find(exclusions.begin(), exclusions.end(), i) == exclusions.end() && Available(i, allowBuyables))
      candidates.push_back(i);
  // Stays the result when there are no candidates, even if the lowest index is itself locked or
  // excluded.
  int32_t chosen = Lowest();
  if (preferred && std::find(candidates.begin(), candidates.end(), *preferred) != candidates.end())
    chosen = *preferred;
  else if (!candidates.empty())
    chosen = candidates[static_cast<size_t>(engine::Random::range(0, static_cast<int>(candidates.size())))];
  SetIndex(chosen);
  // SetIndex returns early when the draw lands on the current index, so the explicit refreshes
  // pick up a changed unlock or price in that case.
  RefreshName();
  RefreshBuyButton();
  Dirty = true;
  return chosen;
}

void HeraldryChoiceRow::Step(int32_t direction, bool allowBuyables) {
  const int32_t low = Lowest(), high = Highest();
  int32_t index = m_index;
  // With bounds -1 and 4, stepping +1 from 4 gives 5 and wraps to -1; stepping -1 from -1 gives -2
  // and wraps to 4. Locked choices are skipped. The cap ends the loop when nothing is available,
  // and a full circle may land on the starting index again.
  for (int32_t tries = 0; tries < 100; ++tries) {
    index += direction;
    if (index > high) index = low;
    if (index < low) index = high;
    if (!Available(index, allowBuyables)) continue;
    SetIndex(index);
    RefreshName();
    RefreshBuyButton();
    Dirty = true;
    return;
  }
}

void HeraldryChoiceRow::OnArrowClicked(engine::SceneObject& arrow, int32_t direction) {
  // An arrow without a Button component is let through; only a disabled one is ignored.
  if (auto* button = arrow.get_component<engine::ui::Button>(); button && !button->is_enabled()) return;
  Step(direction, m_hooks.ArrowsAllowBuyables ? m_hooks.ArrowsAllowBuyables() : true);
}

void HeraldryChoiceRow::RefreshName() {
  PanelNodes::SetText(m_nameLabel.get(), m_hooks.ChoiceName ? m_hooks.ChoiceName(m_index) : std::string());
}

void HeraldryChoiceRow::RefreshBuyButton() {
  const Unlock unlock = UnlockOf(m_index);
  // A locked choice with no content gate shows the button at a price of 0 or 200, but not at -1: a
  // negative price hides it.
  const bool shown = !unlock.Unlocked && unlock.RequiredContent == GatedContentType::None && unlock.Price >= 0;
  PanelNodes::ShowNode(m_buy.get(), shown);
  if (!shown) return;
  PanelNodes::SetText(m_buyLabel.get(), Localize(LocalizedStringID::UI_Action_Buy));
  PanelNodes::SetText(m_priceLabel.get(), m_hooks.PriceText ? m_hooks.PriceText(unlock.Price) : std::to_string(unlock.Price));
  // Without a CanAfford hook the button is shown but disabled.
  const bool affordable = m_hooks.CanAfford && m_hooks.CanAfford(unlock.Price);
  if (engine::ui::Button* button = m_buyButton.get(); button && button->is_enabled() != affordable)
    button->set_is_enabled(affordable);
}

}  // namespace ZarizadirEzoder
