#include "ui/realm/ResourceExchange.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/CompositeFormat.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/RealmState.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/realm/IconTypeInfo.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;

template <class W>
W* WidgetAt(engine::Transform* node) {
  return node ? node->scene_object()->get_component<W>() : nullptr;
}

void ShowNode(engine::Transform* node, bool show) {
  if (node && node->scene_object()->self_active() != show) node->scene_object()->set_active(show);
}

void Reposition(engine::Transform* grid) {
  if (auto* layout = WidgetAt<UIGridExtended>(grid)) layout->Reposition();
}

std::string ResourceName(ResourceType type) { return std::string(engine::EnumNames<ResourceType>::name(type)); }

const engine::Color kGreyText{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

ResourceExchangeLayout::ResourceExchangeLayout(GamePanel& parent, bool marketExchange,
                                               std::span<const ResourceType> sources,
                                               std::span<const ResourceType> targets, LocalizedStringID titleId)
    : m_parentPanel(parent), m_marketExchange(marketExchange) {
  auto items = [this](std::span<const ResourceType> list, const char* kind, std::vector<ResourceItem>& out,
                      bool target) {
    for (size_t i = 0; i < list.size(); ++i) {
      ResourceItem item;
      item.Type = list[i];
      engine::Transform* node = Find(std::to_string(i) + kind + ResourceName(list[i]));
      item.Transform = node;
      if (node) {
        item.IconSprite = WidgetAt<engine::ui::Sprite>(TransformHelpers::FindIncludingInactive(node, "Icon"));
        item.BorderSprite = WidgetAt<engine::ui::Sprite>(node);
        item.Button = WidgetAt<engine::ui::Button>(node);
        if (auto* click = node->scene_object()->get_component<UIButtonClick>()) {
          const ResourceType type = list[i];
          if (target) {
            click->OnClicked = [this, type](engine::SceneObject&) { OnTargetClicked(type); };
            click->OnClickedDisabled = [this](engine::SceneObject& b) { OnTargetClickedDisabled(b); };
          } else {
            click->OnClicked = [this, type](engine::SceneObject&) { OnSourceClicked(type); };
          }
        }
      }
      out.push_back(item);
    }
  };
  m_sourceResourceGrid = Find("InitialResourceGrid");
  m_targetResourceGrid = Find("DesiredResourceGrid");
  items(sources, "Initial", m_sourceResources, false);
  items(targets, "Desired", m_targetResources, true);
  if (auto* title = WidgetAt<engine::ui::Label>(Find("InitialResourceTitle"))) title->set_text(Localize(titleId));
  if (auto* title = WidgetAt<engine::ui::Label>(Find("DesiredResourceTitle")))
    title->set_text(Localize(L::Market_Header_ChooseDesired));
  if (auto* title = WidgetAt<engine::ui::Label>(Find("ReceivingTitle")))
    title->set_text(Localize(L::Market_Header_YouReceive));
  m_amountLabel = WidgetAt<engine::ui::Label>(Find("ExchangeAmountLabel"));
  m_infoLabel = WidgetAt<engine::ui::Label>(Find("ExchangeInfoLabel"));
  m_exchangePercentageLabel = WidgetAt<engine::ui::Label>(Find("ExchangePercentageLabel"));
  m_receivingSection = Find("Receiving");
  m_receivingIcon = WidgetAt<engine::ui::Sprite>(Find("ReceivingIcon"));
  m_receivingLabel = WidgetAt<engine::ui::Label>(Find("ReceivingValueLabel"));
  auto hook = [this](std::string_view name, UIButtonClick::Clicked clicked, UIButtonClick::Clicked disabled) {
    engine::Transform* node = Find(name);
    if (!node) return static_cast<engine::ui::Button*>(nullptr);
    if (auto* click = node->scene_object()->get_component<UIButtonClick>()) {
      click->OnClicked = std::move(clicked);
      click->OnClickedDisabled = std::move(disabled);
    }
    return WidgetAt<engine::ui::Button>(node);
  };
  m_lessButton = hook(
      "LessButton", [this](engine::SceneObject&) { OnLessClicked(); },
      [this](engine::SceneObject&) { OnLessClickedDisabled(); });
  m_moreButton = hook(
      "MoreButton", [this](engine::SceneObject&) { OnMoreClicked(); },
      [this](engine::SceneObject& b) { OnMoreClickedDisabled(b); });
  m_exchangeButton = hook(
      "ExchangeButton", [this](engine::SceneObject&) { OnExchangeClicked(); },
      [this](engine::SceneObject& b) { OnExchangeClickedDisabled(b); });
  if (auto* label = WidgetAt<engine::ui::Label>(Find("ExchangeButtonLabel")))
    label->set_text(Localize(L::Exchange_ConfirmExchange));
}

engine::Transform* ResourceExchangeLayout::Find(std::string_view name) const {
  engine::Transform* root = m_parentPanel.Transform();
  return root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
}

VorudizovEdade::RealmState* ResourceExchangeLayout::Model() const { return m_parentPanel.ClientRealmState(); }

int32_t ResourceExchangeLayout::Stock(ResourceType type) const {
  const VorudizovEdade::RealmState* model = Model();
  return model && type != None ? model->GetResourceAmount(type) : 0;
}

int32_t ResourceExchangeLayout::StepForRatio(double ratio) {
  const float asFloat = static_cast<float>(ratio);
  if (!(asFloat > 0)) return 1;
  const float step = std::ceil(1.0f / asFloat);
  return step >= static_cast<float>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                          : std::max(1, static_cast<int32_t>(step));
}

double ResourceExchangeLayout::Ratio() const {
  const VorudizovEdade::RealmState* model = Model();
  if (!model) return 0;
  if (!m_marketExchange) return model->GoldToCommonResourceExchangeRate();
  return model->CalculateResourceExchangeRatio(nullptr, m_sourceResource, true);
}

int32_t ResourceExchangeLayout::MinimumFor(ResourceType source) const {
  const VorudizovEdade::RealmState* model = Model();
  if (!m_marketExchange || !model || source == None) return 1;
  return StepForRatio(model->CalculateResourceExchangeRatio(nullptr, source, true));
}

int32_t ResourceExchangeLayout::Yield(int32_t amount) const {
  const VorudizovEdade::RealmState* model = Model();
  if (!model || amount <= 0 || m_sourceResource == None) return 0;
  if (m_marketExchange) return model->CalculateResourceExchangeAmount(nullptr, m_sourceResource, amount, true);
  const int64_t yield = static_cast<int64_t>(amount) * model->GoldToCommonResourceExchangeRate();
  return static_cast<int32_t>(std::min<int64_t>(yield, std::numeric_limits<int32_t>::max()));
}

bool ResourceExchangeLayout::LimitedByCap(ResourceType target, int32_t amount) const {
  const VorudizovEdade::RealmState* model = Model();
  if (!model || target == None || amount <= 0) return false;
  return static_cast<int64_t>(Stock(target)) + Yield(amount) >= model->GetResourceLimit(target);
}

bool ResourceExchangeLayout::CanExchange() const {
  return m_sourceResource != None && m_targetResource != None && Yield(m_exchangeAmount) >= 1 &&
         Stock(m_sourceResource) >= m_minimumExchangeAmount && !LimitedByCap(m_targetResource, m_exchangeAmount);
}

void ResourceExchangeLayout::RefreshMinimum() { m_minimumExchangeAmount = MinimumFor(m_sourceResource); }

void ResourceExchangeLayout::TrySetInitialResourceSelection(bool goldExchange) {
  m_sourceResource = goldExchange ? ResourceType::Gold : ResourceType::Food;
  m_targetResource = None;
  bool chosen = false;
  for (const ResourceItem& item : m_sourceResources) {
    const bool affordable = Stock(item.Type) >= MinimumFor(item.Type);
    ShowNode(item.Transform.get(), affordable);
    if (affordable && !chosen) {
      m_sourceResource = item.Type;
      chosen = true;
    }
  }
  Reposition(m_sourceResourceGrid.get());
  RefreshMinimum();
  m_exchangeAmount = m_minimumExchangeAmount;
}

void ResourceExchangeLayout::FrameStepUpdate(const std::string& infoText) {
  RefreshMinimum();
  const int32_t sourceStock = Stock(m_sourceResource);
  if (engine::ui::Label* label = m_amountLabel.get()) {
    label->set_text(std::to_string(m_exchangeAmount));
    label->set_color(sourceStock < m_minimumExchangeAmount ? kGreyText : engine::Color::white());
  }
  const bool several = m_sourceResources.size() >= 2;
  for (const ResourceItem& item : m_sourceResources)
    if (engine::ui::Sprite* border = item.BorderSprite.get())
      border->set_overbright(several && item.Type == m_sourceResource ? 1.0f : 0.0f);
  for (const ResourceItem& item : m_targetResources) {
    if (engine::ui::Sprite* border = item.BorderSprite.get())
      border->set_overbright(item.Type == m_targetResource ? 1.0f : 0.0f);
    if (engine::ui::Button* button = item.Button.get())
      button->set_is_enabled(sourceStock >= m_exchangeAmount && !LimitedByCap(item.Type, m_exchangeAmount));
    ShowNode(item.Transform.get(), item.Type != m_sourceResource);
  }
  Reposition(m_targetResourceGrid.get());
  if (engine::ui::Label* rate = m_exchangePercentageLabel.get()) {
    const VorudizovEdade::RealmState* model = Model();
    int32_t percent = 0;
    if (model)
      percent = m_marketExchange ? model->MarketCountExchangeRatePercentage(nullptr, m_sourceResource, true)
                                 : model->GoldToCommonResourceExchangeRate() * 100;
    rate->set_text(std::to_string(percent) + "%");
  }
  if (engine::ui::Label* info = m_infoLabel.get()) info->set_text(infoText);
  for (const ResourceItem& item : m_sourceResources)
    ShowNode(item.Transform.get(), m_sourceResources.size() == 1 || Stock(item.Type) >= MinimumFor(item.Type));
  Reposition(m_sourceResourceGrid.get());
  if (engine::ui::Button* less = m_lessButton.get()) less->set_is_enabled(m_exchangeAmount > m_minimumExchangeAmount);
  const int64_t next = static_cast<int64_t>(m_exchangeAmount) + m_minimumExchangeAmount;
  if (engine::ui::Button* more = m_moreButton.get())
    more->set_is_enabled(next <= sourceStock && !LimitedByCap(m_targetResource, static_cast<int32_t>(next)));
  const bool hasTarget = m_targetResource != None;
  if (hasTarget) {
    if (engine::ui::Label* value = m_receivingLabel.get()) value->set_text(std::to_string(Yield(m_exchangeAmount)));
    if (engine::ui::Sprite* icon = m_receivingIcon.get()) {
      icon->set_sprite_name(IconTypeInfo::GetIconSpriteName(m_targetResource));
    }
  }
  ShowNode(m_receivingSection.get(), hasTarget);
  const bool canExchange = CanExchange();
  if (engine::ui::Button* exchange = m_exchangeButton.get()) {
    ShowNode(&exchange->scene_object()->transform(), true);
    exchange->set_is_enabled(canExchange);
  }
}

void ResourceExchangeLayout::OnSourceClicked(ResourceType resource) {
  m_sourceResource = resource;
  m_targetResource = None;
  RefreshMinimum();
  m_exchangeAmount = m_minimumExchangeAmount;
}

void ResourceExchangeLayout::OnTargetClicked(ResourceType resource) {
  m_targetResource = resource;
  if (!LimitedByCap(resource, m_exchangeAmount)) return;
  // The most the store still takes: the largest amount whose yield stays
  // below the limit (an amount that reaches it is refused by the cap rule),
  // never below the smallest amount.
  const VorudizovEdade::RealmState* model = Model();
  const int64_t room = static_cast<int64_t>(model->GetResourceLimit(resource)) - Stock(resource) - 1;
  const double ratio = Ratio();
  int32_t amount = room > 0 && ratio > 0 ? static_cast<int32_t>(std::min<double>(
                                               std::floor(static_cast<double>(room) / ratio), m_exchangeAmount))
                                         : 0;
  while (amount > 0 && LimitedByCap(resource, amount)) --amount;
  m_exchangeAmount = std::max(amount, m_minimumExchangeAmount);
}

void ResourceExchangeLayout::OnTargetClickedDisabled(engine::SceneObject&) {
  if (Stock(m_sourceResource) < m_minimumExchangeAmount) return;
  if (auto* state = m_parentPanel.ClientRealmState()) state->ShowMessage(L::SC_Cap_Market, false, 0.0f, true);
}

void ResourceExchangeLayout::OnLessClicked() {
  m_exchangeAmount = std::max(m_minimumExchangeAmount, m_exchangeAmount - m_minimumExchangeAmount);
}

void ResourceExchangeLayout::OnMoreClicked() {
  const int64_t next = static_cast<int64_t>(m_exchangeAmount) + m_minimumExchangeAmount;
  if (next <= Stock(m_sourceResource) && !LimitedByCap(m_targetResource, static_cast<int32_t>(next)))
    m_exchangeAmount = static_cast<int32_t>(next);
}

void ResourceExchangeLayout::OnLessClickedDisabled() {
  if (auto* state = m_parentPanel.ClientRealmState())
    state->ShowMessage(L::Exchange_Message_LowerAmount, false, 0.0f, true);
}

void ResourceExchangeLayout::OnMoreClickedDisabled(engine::SceneObject& button) {
  const int64_t next = static_cast<int64_t>(m_exchangeAmount) + m_minimumExchangeAmount;
  if (m_targetResource != None && LimitedByCap(m_targetResource, static_cast<int32_t>(std::min<int64_t>(
                                                                     next, std::numeric_limits<int32_t>::max())))) {
    if (auto* state = m_parentPanel.ClientRealmState()) state->ShowMessage(L::SC_Cap_Market, false, 0.0f, true);
    return;
  }
  ShowInsufficientResources(button);
}

void ResourceExchangeLayout::OnExchangeClicked() {
  if (!CanExchange()) return;
  if (auto* state = m_parentPanel.ClientRealmState())
    state->IssueCurrencyExchange(m_sourceResource, m_targetResource, m_exchangeAmount);
  m_exchangeAmount = m_minimumExchangeAmount;
  m_targetResource = None;
  if (engine::ui::Label* label = m_amountLabel.get()) label->set_text(std::to_string(m_exchangeAmount));
}

void ResourceExchangeLayout::OnExchangeClickedDisabled(engine::SceneObject& button) { ShowInsufficientResources(button); }

void ResourceExchangeLayout::ShowInsufficientResources(engine::SceneObject& button) {
  if (m_sourceResource == ResourceType::Gold) {
    if (OnGoldShortage) OnGoldShortage(button, m_exchangeAmount + 1);
    return;
  }
  if (auto* state = m_parentPanel.ClientRealmState())
    state->ShowMessage(L::Cost_Message_InsufficientFunds, false, 0.0f, true);
}

// ---- the panels ------------------------------------------------------------------------------

GoldExchangePanel::GoldExchangePanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::GoldExchangePanel),
      m_exchangeLayout(*this, false, SourceResources, TargetResources, L::GoldExchange_Title) {
  SetTitle(L::GoldExchange_Title);
  m_exchangeLayout.OnGoldShortage = [this](engine::SceneObject& button, int32_t gold) {
    ShowInsufficientResourcesMessage(&button, gold, false);
  };
  InitialiseLabel("InfoTitle", L::GoldExchange_Header_SelectGoldAmount);
  InitialiseButton("Exit", [this](engine::SceneObject&) { HideCurrentPanel(); }, nullptr, std::nullopt);
}

void GoldExchangePanel::Show(bool fade) {
  m_exchangeLayout.TrySetInitialResourceSelection(true);
  GamePanel::Show(fade);
}

void GoldExchangePanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  m_exchangeLayout.FrameStepUpdate(DynamicInfoText());
}

MarketExchangePanel::MarketExchangePanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::MarketExchangePanel),
      m_exchangeLayout(*this, true, SourceResources, TargetResources, L::Market_Header_ChooseExchange) {
  InitialiseLabel("HeaderTitle", L::Market_Title_Exchange);
  m_exchangeLayout.OnGoldShortage = [this](engine::SceneObject& button, int32_t gold) {
    ShowInsufficientResourcesMessage(&button, gold, false);
  };
  InitialiseLabel("InfoTitle", L::Market_Header_SelectAmount);
  InitialiseButton("Exit", [this](engine::SceneObject&) { HideCurrentPanel(); }, nullptr, std::nullopt);
}

bool MarketExchangePanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* own = dynamic_cast<const MarketExchangePanelInitialiser*>(&initialiser);
  Setup(own ? own->m_cell : nullptr);
  return true;
}

void MarketExchangePanel::Setup(VorudizovEdade::GridCell*) {
  m_exchangeLayout.TrySetInitialResourceSelection(false);
  PanelFrameStepUpdate(0);
}

void MarketExchangePanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  m_exchangeLayout.FrameStepUpdate(DynamicInfoText());
}

void MarketExchangePanel::PostRealmDeserialization(int32_t) {
  const VorudizovEdade::RealmState* model = ClientRealmState();
  if (model && model->ActiveMarketCount() <= 0 && (IsVisible() || IsBeingShown())) HideCurrentPanel();
}

std::string MarketExchangePanel::DynamicInfoText() const {
  const VorudizovEdade::RealmState* model = ClientRealmState();
  if (!model) return {};
  const ResourceType source = m_exchangeLayout.SourceResource();
  const L rateText = source == ResourceType::Gold ? L::Exchange_MarketNumber : L::Exchange_MarketNumber_SoftCurrency;
  std::string text = "\u2022 " + StringFormat(Localize(rateText),
                                              model->MarketCountExchangeRatePercentage(nullptr, source, false),
                                              model->ActiveMarketCount());
  const int32_t bonus = model->MarketExchangeFullSkilledWorkersBonusPercent(nullptr);
  if (bonus >= 1)
    text += "\n\u2022 " + StringFormat(Localize(L::Exchange_SkilledWorkers), bonus,
                                       model->GlobalMarketsSkilledWorkerCount(nullptr));
  return text;
}

}  // namespace ZarizadirEzoder
