#pragma once
// One row of the portrait or crest setup: an attribute's title, the name of
// its current choice, previous/next arrows that step through the choices
// with wrap-around, and a buy button for a choice locked behind a price.
// The panel tells the row what a choice costs, what it is called and how a
// purchase goes out; the row keeps the index and picks random choices.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "tuning/GatedContentType.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class HeraldryChoiceRow {
 public:
  // What the unlock test answers for a choice.
  struct Unlock {
    bool Unlocked = true;
    int32_t Price = 0;
    GatedContentType RequiredContent = GatedContentType::None;
  };
  struct Hooks {
    std::function<Unlock(int32_t index)> UnlockOf;
    std::function<std::string(int32_t index)> ChoiceName;
    // The buy button's price text and whether the realm can pay it.
    std::function<std::string(int32_t price)> PriceText;
    std::function<bool(int32_t price)> CanAfford;
    std::function<void(HeraldryChoiceRow& row)> Buy;
    std::function<void(HeraldryChoiceRow& row, engine::SceneObject& button)> BuyDisabled;
    // Whether the arrows may stop on a choice locked only by a price.
    std::function<bool()> ArrowsAllowBuyables;
  };

  // `fallbackHighest` is the highest index when the count is 0 or less.
  HeraldryChoiceRow(engine::Transform* root, int32_t attribute, int32_t count, bool canBeOff,
                    int32_t fallbackHighest, const std::string& title, Hooks hooks, int32_t value);

  int32_t Attribute() const { return m_attribute; }
  int32_t Index() const { return m_index; }
  int32_t Count() const { return m_count; }
  int32_t Lowest() const { return m_canBeOff && m_count >= 1 ? -1 : 0; }
  int32_t Highest() const { return m_count <= 0 ? m_fallbackHighest : m_count - 1; }
  engine::Transform* Root() const { return m_root.get(); }
  bool Shown() const;
  void Show(bool show);

  // A different index rewrites the choice's name and the buy button at once.
  void SetIndex(int32_t index);
  Unlock CurrentUnlock() const { return UnlockOf(m_index); }
  Unlock UnlockOf(int32_t index) const;
  // Unlocked, or locked only by a price when buyables are allowed.
  bool Available(int32_t index, bool allowBuyables) const;
  // A random available choice that is not excluded; the preferred one when
  // it is a candidate; the lowest index when there is none. Marks the row
  // dirty and answers the index.
  int32_t Randomise(bool allowBuyables, const std::vector<int32_t>& exclusions = {},
                    std::optional<int32_t> preferred = std::nullopt);
  // One step (+1 or -1) to the next available choice, at most 100 tries;
  // nothing changes when none is found.
  void Step(int32_t direction, bool allowBuyables);
  void RefreshName();
  void RefreshBuyButton();

  bool Dirty = false;

 private:
  void OnArrowClicked(engine::SceneObject& arrow, int32_t direction);

  engine::Handle<engine::Transform> m_root;
  int32_t m_attribute;
  int32_t m_count;
  bool m_canBeOff;
  int32_t m_fallbackHighest;
  int32_t m_index = 0;
  Hooks m_hooks;
  engine::Handle<engine::ui::Label> m_nameLabel;
  engine::Handle<engine::Transform> m_buy;
  engine::Handle<engine::ui::Button> m_buyButton;
  engine::Handle<engine::ui::Label> m_buyLabel;
  engine::Handle<engine::ui::Label> m_priceLabel;
};

}  // namespace ZarizadirEzoder
