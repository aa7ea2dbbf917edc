#pragma once
// The two pages of the seasons: what the current season does to the realm
// (up to nine lines and the time it has left), and the fortune teller, where
// the player picks one of four season cards and buys a change of season with
// gold. Both work as tabs of the seasons group and shown on their own.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "tuning/SeasonType.h"
#include "tuning/ConstructionCost.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class Button;
}
namespace VorudizovEdade {
class RealmState;
}

namespace ZarizadirEzoder {

// The fortune teller.
class SetSeasonPanel : public GamePanel {
 public:
  static constexpr int32_t CardCount = 4;

  explicit SetSeasonPanel(::ZarizadirEzoder::PanelManager& manager);

  void Show(bool fade) override;
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  static LocalizedStringID GetSeasonStringID(SeasonType season);
  // A cost of gold only: the card's price in the tuning.
  VorudizovEdade::ConstructionCost SetSeasonCost() const;
  void UpdateSeasonLabel();
  static void SetButtonGlow(engine::SceneObject* button, bool on);

  // The selected card's season; None without a selection.
  SeasonType SelectedSeason() const;
  engine::SceneObject* Card(int32_t index) const { return m_cards[static_cast<size_t>(index)].get(); }

  // ---- clicks
  void OnCardClicked(engine::SceneObject& card);
  void OnBuyClicked();
  void OnBuyClickedDisabled(engine::SceneObject& button);
  void OnExitClicked();

 private:
  bool CanBuy() const;

  engine::Handle<engine::SceneObject> m_selectedSeasonButton;
  engine::Handle<engine::ui::Button> m_buyButton;
  std::array<engine::Handle<engine::SceneObject>, CardCount> m_cards;
};

// The current season's effects.
class SeasonInfoPanel : public GamePanel {
 public:
  static constexpr int32_t MaxDisplayedEffects = 9;
  static constexpr int32_t NoEffect = 2147483647;
  static constexpr int32_t DecayEffect = 2147483646;
  static constexpr int32_t StopGrowingEffect = 2147483645;

  explicit SeasonInfoPanel(::ZarizadirEzoder::PanelManager& manager);

  void Show(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  // The value of effect line i (from 0) of the season: a modifier in whole
  // percent, or one of the markers above; timeBased tells whether less is
  // better (a time) or more is (an amount).
  static int32_t GetSeasonEffectValue(const VorudizovEdade::RealmState& realm, SeasonType season, int32_t line,
                                      bool& timeBased);
  static std::string DescriptionFromSeasonalPercentage(int32_t value, bool timeBased);
  // Whether a value is good for the player.
  static bool IsGoodValue(int32_t value, bool timeBased);

  // ---- clicks
  void OnExitClicked();

 private:
  void FillEffectLines(SeasonType season);
};

// Tints the group's header and highlight with the season's colour pair.
void TintSeasonHeader(engine::Transform* root, SeasonType season);

}  // namespace ZarizadirEzoder
