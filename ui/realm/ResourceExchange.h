#pragma once
// The resource exchange: gold into the four common resources at the gold
// rate, and the common resources among themselves at the rate of the
// player's markets. Both panels share one layout object, which keeps the
// chosen source, target and amount and sends the exchange order; the
// server applies it and the new stock arrives with the next realm state.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <array>

#include "engine/core/object.h"
#include "tuning/ResourceType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui
namespace VorudizovEdade {
class RealmState;
}

namespace ZarizadirEzoder {

class UIGridExtended;

class ResourceExchangeLayout {
 public:
  static constexpr ResourceType None = ResourceType::Count;

  ResourceExchangeLayout(GamePanel& parent, bool marketExchange, std::span<const ResourceType> sources,
                         std::span<const ResourceType> targets, LocalizedStringID titleId);

  // The step (and smallest amount) of a market ratio: one step always
  // yields at least one unit.
  static int32_t StepForRatio(double ratio);

  void FrameStepUpdate(const std::string& infoText);
  void TrySetInitialResourceSelection(bool goldExchange);

  ResourceType SourceResource() const { return m_sourceResource; }
  ResourceType TargetResource() const { return m_targetResource; }
  int32_t ExchangeAmount() const { return m_exchangeAmount; }
  int32_t MinimumExchangeAmount() const { return m_minimumExchangeAmount; }

  // ---- the rates and the storage cap, on the realm's current state
  int32_t MinimumFor(ResourceType source) const;
  double Ratio() const;
  int32_t Yield(int32_t amount) const;
  bool LimitedByCap(ResourceType target, int32_t amount) const;
  bool CanExchange() const;

  // ---- clicks
  void OnSourceClicked(ResourceType resource);
  void OnTargetClicked(ResourceType resource);
  void OnTargetClickedDisabled(engine::SceneObject& button);
  void OnLessClicked();
  void OnMoreClicked();
  void OnLessClickedDisabled();
  void OnMoreClickedDisabled(engine::SceneObject& button);
  void OnExchangeClicked();
  void OnExchangeClickedDisabled(engine::SceneObject& button);

  struct ResourceItem {
    ResourceType Type = ResourceType::Count;
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::ui::Sprite> IconSprite;
    engine::Handle<engine::ui::Sprite> BorderSprite;
    engine::Handle<engine::ui::Button> Button;
  };
  // Gold short for an exchange: the panel offers the shop (button, gold cost).
  std::function<void(engine::SceneObject&, int32_t)> OnGoldShortage;

  const std::vector<ResourceItem>& SourceItems() const { return m_sourceResources; }
  const std::vector<ResourceItem>& TargetItems() const { return m_targetResources; }

 private:
  VorudizovEdade::RealmState* Model() const;
  int32_t Stock(ResourceType type) const;
  void ShowInsufficientResources(engine::SceneObject& button);
  void RefreshMinimum();
  engine::Transform* Find(std::string_view name) const;

  GamePanel& m_parentPanel;
  bool m_marketExchange;
  int32_t m_exchangeAmount = 0;
  int32_t m_minimumExchangeAmount = 1;
  ResourceType m_sourceResource = None;
  ResourceType m_targetResource = None;
  std::vector<ResourceItem> m_sourceResources;
  std::vector<ResourceItem> m_targetResources;
  engine::Handle<engine::ui::Label> m_amountLabel, m_exchangePercentageLabel, m_receivingLabel, m_infoLabel;
  engine::Handle<engine::ui::Button> m_exchangeButton, m_moreButton, m_lessButton;
  engine::Handle<engine::ui::Sprite> m_receivingIcon;
  engine::Handle<engine::Transform> m_receivingSection, m_sourceResourceGrid, m_targetResourceGrid;
};

// The exchange tab of the finances group: gold into the common resources.
class GoldExchangePanel : public GamePanel {
 public:
  static constexpr std::array SourceResources{ResourceType::Gold};
  static constexpr std::array TargetResources{ResourceType::Silver, ResourceType::Food, ResourceType::Stone,
                                              ResourceType::Wood};

  explicit GoldExchangePanel(::ZarizadirEzoder::PanelManager& manager);
  void Show(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;
  std::string DynamicInfoText() const { return {}; }
  ResourceExchangeLayout& Layout() { return m_exchangeLayout; }

 private:
  ResourceExchangeLayout m_exchangeLayout;
};

// A market's exchange among the common resources.
class MarketExchangePanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr std::array SourceResources{ResourceType::Silver, ResourceType::Food, ResourceType::Stone,
                                              ResourceType::Wood};
  static constexpr std::array TargetResources = SourceResources;

  explicit MarketExchangePanel(::ZarizadirEzoder::PanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* market);
  void PanelFrameStepUpdate(float deltaTime) override;
  void PostRealmDeserialization(int32_t ackID) override;
  // The markets' rate and, when their skilled workers add to it, that bonus.
  std::string DynamicInfoText() const;
  ResourceExchangeLayout& Layout() { return m_exchangeLayout; }

 private:
  ResourceExchangeLayout m_exchangeLayout;
};

}  // namespace ZarizadirEzoder
