#include "ui/realm/CelebrationPanel.h"

#include <cmath>
#include <exception>

#include "audio/SoundEngine.h"
#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/client/ClientLordDetails.h"
#include "quests/shared/PVPRank.h"
#include "quests/shared/PortraitConfig.h"
#include "realm/client/ClientGatedContent.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/display/ClientGridCellPickups.h"
#include "realm/model/GatedContent.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"
#include "shell/LocalizedText.h"
#include "tuning/GatedContentTypeInfo.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/ConstructionPanelUnlockAnimator.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/RealmPopupInitialisers.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using G = GatedContentType;

std::string Text(std::string_view key) {
  return std::string(Client::Instance().LanguageManager().GetLocalizedString(key));
}

bool IsGift(CelebrationType type) {
  return static_cast<int32_t>(type) >= static_cast<int32_t>(CelebrationType::RegistrationGift) &&
         static_cast<int32_t>(type) <= static_cast<int32_t>(CelebrationType::OutpostResults);
}

bool In(G content, G first, G last) {
  return static_cast<int32_t>(content) >= static_cast<int32_t>(first) &&
         static_cast<int32_t>(content) <= static_cast<int32_t>(last);
}

}  // namespace

CelebrationPanel::CelebrationPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::CelebrationPanel), m_buildingLayout(*this) {
  if (engine::ui::Button* confirm =
          InitialiseButton("Confirm", [this](engine::SceneObject&) { OnConfirmClicked(); }, nullptr, std::nullopt))
    m_button = engine::Handle<engine::Transform>(&confirm->scene_object()->transform());
  InitialiseButton("CelebrationPanel", [this](engine::SceneObject&) { OnBackgroundClicked(); }, nullptr,
                   std::nullopt);
  if (engine::Transform* glow = Component("RE_celebration_glow")) {
    m_glow = engine::Handle<engine::Transform>(glow);
    m_glowScale = glow->local_scale();
  }
}

bool CelebrationPanel::HideOptionsPanel() const {
  const auto* manager = dynamic_cast<const GamePanelManager*>(&PanelManager());
  return manager && manager->ActiveOptionsPanel() != nullptr;
}

bool CelebrationPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  // The interface manager's queue of fulfilled master demands hands its own record.
  if (const auto* master = dynamic_cast<const MastersCompleteInitialiser*>(&initialiser)) {
    Setup(master->Master);
    return GamePanelInitialiser::DoShow;
  }
  const auto* request = dynamic_cast<const CelebrationPanelInitialiser*>(&initialiser);
  if (!request) return GamePanelInitialiser::DontShow;
  const G content = request->m_unlockedContent;
  if (content == G::KingsPath || content == G::RateUs || GatedContentTypeInfo::IsRenown(content)) {
    if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueUnlockRewardsAcceptedOrder(content);
    return GamePanelInitialiser::DontShow;
  }
  ResetContent();
  m_celebrationType = request->m_celebrationType;
  m_contentType = G::Count;
  m_cellPickup = nullptr;
  m_goldOrHonourAmount = 0;
  switch (m_celebrationType) {
    case CelebrationType::Gated:
      m_contentType = content;
      break;
    case CelebrationType::QuestReward:
      m_questRewards = request->m_questRewards;
      m_questNameLabel = request->m_textOrQuestNameLabel;
      break;
    case CelebrationType::MasterComplete:
      Setup(request->m_masterType);
      return GamePanelInitialiser::DoShow;
    case CelebrationType::GoldPurchased:
      m_goldOrHonourAmount = request->m_goldAmount;
      m_purchaseType = request->m_purchaseType;
      break;
    default:
      if (IsGift(m_celebrationType)) {
        if (request->m_gift) Setup(m_celebrationType, *request->m_gift);
        return GamePanelInitialiser::DoShow;
      }
      m_cellPickup = request->m_cellPickup;
      m_goldOrHonourAmount = request->m_goldAmount;
      break;
  }
  Initialise();
  return GamePanelInitialiser::DoShow;
}

void CelebrationPanel::Setup(CelebrationType type, const ::Gift& gift) {
  // Initialised at the popup's first frame step.
  ResetContent();
  m_celebrationType = type;
  m_contentType = G::Count;
  m_gifterName = gift.GifterName;
  m_gifterValue = gift.GifterValue;
  m_giftElements.clear();
  if (gift.Elements)
    for (const auto& element : *gift.Elements)
      m_giftElements.push_back(element ? std::optional<::Gift::GiftElement>(*element) : std::nullopt);
  m_animState = State::Init;
}

void CelebrationPanel::Setup(::MasterType master) {
  ResetContent();
  m_contentType = G::Count;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (state) state->IssueCompleteMasterOfferedOrder(master);
  SetText("PanelTitle", Text("Masters_Title_DemandFulfilled"));
  SetText("ContentTitle", Text("Masters_" + std::string(engine::EnumNames<::MasterType>::to_string(master)) + "_Name"));
  ShowComponent("ContentTitleBackground");
  m_displayedMasterType = master;
  m_celebrationType = CelebrationType::MasterComplete;
  Initialise();
}

// ---- components ------------------------------------------------------------------------------------

engine::Transform* CelebrationPanel::Component(const std::string& name) const {
  engine::Transform* root = Transform();
  if (!root) return nullptr;
  if (root->scene_object()->name() == name) return root;
  return TransformHelpers::FindIncludingInactive(root, name);
}

engine::Transform* CelebrationPanel::ShowComponent(const std::string& name) {
  engine::Transform* node = Component(name);
  if (node && !node->scene_object()->self_active()) node->scene_object()->set_active(true);
  return node;
}

engine::Transform* CelebrationPanel::HideComponent(const std::string& name) {
  engine::Transform* node = Component(name);
  if (node && node->scene_object()->self_active()) node->scene_object()->set_active(false);
  return node;
}

bool CelebrationPanel::Shows(const std::string& name) const {
  engine::Transform* node = Component(name);
  return node && node->scene_object()->self_active();
}

std::string CelebrationPanel::TextOf(const std::string& name) const {
  engine::Transform* node = Component(name);
  auto* label = node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
  return label ? label->text : std::string();
}

void CelebrationPanel::SetText(const std::string& node, const std::string& text) {
  if (engine::Transform* found = Component(node))
    if (auto* label = found->scene_object()->get_component<engine::ui::Label>()) label->set_localised_text(text);
}

void CelebrationPanel::SetDescriptionText(const std::string& text) { SetText("Description", text); }

void CelebrationPanel::SetStainedNumbers(int32_t number) {
  // Two digits at most: a larger number shows its last two.
  m_stainedNumber = number;
  const int32_t shown = number > 99 ? number % 100 : number;
  SetText("StainedNumber", std::to_string(shown));
}

// Each look clears the other look's title, which would overlap its own.
void CelebrationPanel::NormalTitleLook() {
  SetText("ContentTitleLevelUp", "");
  HideComponent("ContentTitleBackgroundLevelUp");
  ShowComponent("ContentTitleBackground");
}

void CelebrationPanel::LevelUpTitleLook() {
  SetText("ContentTitle", "");
  HideComponent("ContentTitleBackground");
  ShowComponent("ContentTitleBackgroundLevelUp");
}

void CelebrationPanel::ShowRewardLine(const std::string& icon, int32_t amount) {
  ShowComponent("Reward");
  HideComponent("StarterPackRewards");
  if (engine::Transform* node = Component("SpriteResource"))
    if (auto* sprite = node->scene_object()->get_component<engine::ui::Sprite>()) sprite->set_sprite_name(icon);
  SetText("RewardAmount", std::to_string(amount));
}

// ---- the popup's preparation --------------------------------------------------------------------------

// The panel is reused for every celebration: everything one of them may
// have written or shown goes back to the empty look, so that the next one
// shows nothing of it (a duel rank's number in a building's prize area, a
// quest's reward line under a gift).
void CelebrationPanel::ResetContent() {
  for (const char* label : {"PanelTitle", "ContentTitle", "ContentTitleLevelUp", "Description", "DescriptionPVP",
                            "RewardAmount", "GoldAmount", "SilverAmount", "AdvisorDuration"})
    SetText(label, "");
  m_stainedNumber = -1;
  SetText("StainedNumber", "");
  for (const char* group : {"BulletPoints", "Reward", "StarterPackRewards", "VoucherRewards",
                            "RE_honour_stained_glass"})
    HideComponent(group);
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "BulletPoint" + std::to_string(i);
    SetText(name, "");
    HideComponent(name);
  }
  if (engine::Transform* grid = Component("VoucherRewards"))
    for (int i = 0; i < grid->child_count(); ++i) {
      engine::Transform* line = grid->get_child(i);
      if (engine::Transform* value = TransformHelpers::FindIncludingInactive(line, "Value"))
        if (auto* label = value->scene_object()->get_component<engine::ui::Label>()) label->set_localised_text("");
      line->scene_object()->set_active(false);
    }
  HidePrizes();
  NormalTitleLook();
  if (engine::Transform* desc = Component("Desc")) desc->set_local_position({0, 0, 0});
  if (engine::SceneObject* building = m_sceneBuilding.get()) engine::destroy_now(building);
  m_sceneBuilding = {};
  m_prize.clear();
  m_backdropName.clear();
  m_itemAttributes.clear();
  m_questRewards.reset();
  m_questNameLabel.clear();
  m_gifterName.reset();
  m_gifterValue = 0;
  m_giftElements.clear();
  m_goldOrHonourAmount = 0;
  m_purchaseType = 0;
  m_hasRotation = true;
}

void CelebrationPanel::HidePrizes() {
  if (engine::Transform* prizes = Component("Prizes"))
    for (int i = 0; i < prizes->child_count(); ++i) prizes->get_child(i)->scene_object()->set_active(false);
}

void CelebrationPanel::Initialise() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (state && state->TutorialActive()) {
    m_timeShown = state->GameTime();
    m_tutorialAutoClicked = false;
  }
  if (engine::Transform* desc = Component("Desc")) desc->set_local_position({0, 0, 0});
  HideComponent("BulletPoints");
  HideComponent("VoucherRewards");
  HideComponent("Reward");
  HideComponent("StarterPackRewards");
  HidePrizes();
  SetText("DescriptionPVP", "");
  m_hasRotation = true;
  m_prize.clear();
  m_backdropName.clear();
  m_itemAttributes.clear();
  const bool regionUnlock = In(m_contentType, G::RegionUnlock2, G::RegionUnlock6);
  m_showLevelUp = false;
  if (!regionUnlock && state && state->ShowLevelUpPending) {
    m_showLevelUp = true;
    m_animState = State::StainedWait;
    ShowComponent("RE_honour_stained_glass");
    SetText("PanelTitle", Text("Honour_Title"));
    LevelUpTitleLook();
    SetText("ContentTitleLevelUp", Text("Honour_Description"));
    SetDescriptionText("");
    if (const ::ClientLordDetails* lord = state->LordDetails()) {
      // The rise is shown once: the level seen is the level now.
      const_cast<::ClientLordDetails*>(lord)->SetLastLevel(lord->Level());
      SetStainedNumbers(lord->Level());
    }
    if (engine::Transform* button = m_button.get()) button->scene_object()->set_active(false);
  } else {
    HideComponent("RE_honour_stained_glass");
    if (engine::Transform* button = m_button.get()) button->scene_object()->set_active(true);
    m_animState = State::LoopInit;
  }
  m_stateAfterGlass = State::LoopInit;
  ContentStep();
  m_time = 0;
  // Collapsed until the popup's loop opens it.
  if (engine::Transform* glow = m_glow.get()) glow->set_local_scale({0.0001f, 0.0001f, 0.0001f});
  ShowNumberWhereItBelongs();
}

// The digits belong to the level-up window and to the duel rank's prize:
// they go with the window when it shatters, and no other prize shows them.
void CelebrationPanel::ShowNumberWhereItBelongs() {
  if (engine::Transform* number = Component("StainedNumber")) {
    const bool shown = m_stainedNumber >= 0 && (m_animState == State::StainedWait || m_prize == "RE_pvp_rank");
    if (number->scene_object()->self_active() != shown) number->scene_object()->set_active(shown);
  }
}

const ::Gift::GiftElement* CelebrationPanel::FirstElement() const {
  return !m_giftElements.empty() && m_giftElements.front() ? &*m_giftElements.front() : nullptr;
}

std::string CelebrationPanel::GiftText(const std::string& key) const {
  const ::Gift::GiftElement* first = FirstElement();
  return FormatLocalizedText(Text(key), m_gifterName.value_or(""), m_gifterValue, first ? first->Value : 0);
}

// A content step that sets a state of its own skips the text setup; with
// the level-up window in front, the window leads to that state when it
// shatters, and the shatter shows the confirm button.
#define CELEBRATION_DIRECT_STATE(s)                               \
  do {                                                            \
    if (m_animState == State::StainedWait)                        \
      m_stateAfterGlass = (s);                                    \
    else                                                          \
      m_animState = (s);                                          \
  } while (false)

void CelebrationPanel::ContentStep() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  switch (m_celebrationType) {
    case CelebrationType::Gated:
      GatedContentStep();
      break;
    case CelebrationType::RewardDailyGold:
    case CelebrationType::RewardDailyHonour:
    case CelebrationType::RewardDailySkilledWorker:
    case CelebrationType::RewardDailySilver: {
      static constexpr const char* kIcons[] = {"RE_resource_gold", "RE_resource_honour", "RE_icon_worker_skilled",
                                               "RE_resource_silver"};
      const int32_t index = static_cast<int32_t>(m_celebrationType) - 1;
      ShowRewardLine(kIcons[index], m_goldOrHonourAmount);
      m_prize = "RE_celebration_chest_closed";
      break;
    }
    case CelebrationType::QuestReward:
      QuestRewardStep();
      CELEBRATION_DIRECT_STATE(State::Loop);
      break;
    case CelebrationType::PVP:
      DuelRankStep();
      CELEBRATION_DIRECT_STATE(State::LoopPVP);
      break;
    case CelebrationType::MasterComplete:
      m_prize = "RE_celebration_banner";
      HideComponent("ContentTitleBackgroundLevelUp");
      if (engine::Transform* desc = Component("Desc")) desc->set_local_position({0, -50, 0});
      CELEBRATION_DIRECT_STATE(State::Loop);
      break;
    case CelebrationType::GoldPurchased:
      PurchaseStep();
      break;
    case CelebrationType::VoucherGift:
      VoucherStep();
      break;
    case CelebrationType::ZEVAGift: {
      const ::Gift::GiftElement* first = FirstElement();
      int32_t gold = 0;
      const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
      if (first && setup &&
          (first->Type == GiftElementType::ZEVADuelPrize || first->Type == GiftElementType::ZEVAPledgePrize))
        gold = setup->ZEVAPositionGoldReward(first->Value - 1);
      ShowRewardLine("RE_resource_gold", gold);
      m_prize = "RE_celebration_coins_stack";
      break;
    }
    case CelebrationType::OutpostResults: {
      const ::Gift::GiftElement* first = FirstElement();
      const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
      ShowRewardLine("RE_resource_gold", first ? OutpostShare(setup ? setup->OutpostSettings.get() : nullptr,
                                                              first->Type, first->Value)
                                               : 0);
      m_prize = "RE_celebration_coins_stack";
      break;
    }
    default: {  // the gold gifts
      const ::Gift::GiftElement* first = FirstElement();
      ShowRewardLine("RE_resource_gold", first ? first->Value : 0);
      m_prize = "RE_celebration_coins_stack";
      break;
    }
  }
}

#undef CELEBRATION_DIRECT_STATE

void CelebrationPanel::UseBuildingBackdrop(::GridCellType type, int tier, bool cathedral) {
  engine::SceneObject* model = nullptr;
  m_backdropName = m_buildingLayout.CreateBuildingScene(type, tier, cathedral, model);
  m_sceneBuilding = engine::Handle<engine::SceneObject>(model);
  m_prize = m_backdropName;
}

void CelebrationPanel::GatedContentStep() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ClientGatedContent* gates = state ? state->ClientGatedContentRecord() : nullptr;
  if (state) {
    state->IssueUnlockRewardsOfferedOrder(m_contentType == G::Masters && gates ? gates->FirstMasterUnlock()
                                                                                 : m_contentType);
    if (gates) gates->RemoveLastUnlocked(m_contentType);
  }
  const G c = m_contentType;
  if (In(c, G::Slums, G::VikingBarracks)) {
    UseBuildingBackdrop(VorudizovEdade::GatedContent::ContentTypeToCell(c), 0, false);
  } else if (In(c, G::Missions, G::VikingOutpost)) {
    m_prize = "RE_celebration_backframe";
    m_hasRotation = false;
  } else if (In(c, G::RegionUnlock2, G::RegionUnlock6)) {
    SetText("PanelTitle", Text("Unlock_Title_NewRegion"));
    LevelUpTitleLook();
    SetText("ContentTitleLevelUp", Text("Unlock_Description_ConqueredRegion"));
    SetDescriptionText("");
    m_prize = "RE_celebration_map";
    m_animState = State::LoopMap;
  } else if (c == G::Castle) {
    UseBuildingBackdrop(::GridCellType::Base, 0, false);
  } else if (c == G::Cathedral) {
    UseBuildingBackdrop(::GridCellType::Church, 0, true);
  } else if (auto portrait = PortraitItemAttributes(c, ClientRealm::AvatarPortraitConfig())) {
    m_itemAttributes = std::move(*portrait);
    m_prize = "RE_celebration_backframe";
    m_hasRotation = false;
  } else if (c == G::GoldReward) {
    m_prize = "RE_celebration_coins_stack";
  } else if (c == G::Masters) {
    m_prize = "RE_celebration_banner";
  } else if (In(c, G::MasterOverseer, G::MasterShepherd)) {
    m_prize = "RE_celebration_masterframe";
    m_hasRotation = false;
  } else if (c == G::Crafting) {
    m_prize = "RE_celebration_crafting";
  } else if (c == G::Tracking) {
    m_prize = "RE_celebration_bow_and_arrow";
  }
}

void CelebrationPanel::GatedTextSetup() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ClientGatedContent* gates = state ? state->ClientGatedContentRecord() : nullptr;
  if (!gates) return;
  const GatedContentUnlockDetails details = gates->GetUnlockDetails(m_contentType);
  SetText("PanelTitle", details.Title);
  SetText("ContentTitle", details.Header);
  SetDescriptionText(details.Description);
  ShowComponent("BulletPoints");
  if (engine::Transform* node = Component("Description"))
    if (auto* label = node->scene_object()->get_component<engine::ui::Label>())
      label->set_height(details.BulletPoints.empty() ? 75 : 100);
  for (std::size_t i = 1; i <= 5; ++i) {
    const std::string name = "BulletPoint" + std::to_string(i);
    if (details.BulletPoints.size() >= i) {
      ShowComponent(name);
      SetText(name, "<BULLET> " + Text(details.BulletPoints[i - 1]));
    } else {
      HideComponent(name);
    }
  }
}

void CelebrationPanel::QuestRewardStep() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  SetDescriptionText(Text("QuestComplete_RealmQuest"));
  if (state) {
    state->ActiveRewardsQuestNameLabelText = m_questNameLabel;
    state->IssueQuestRewardsOfferedOrder(m_questNameLabel);
  }
  QuestReward reward;
  if (m_questRewards && !m_questRewards->empty()) {
    reward = m_questRewards->front();
  } else {
    reward.RewardType = QuestRewardType::Honor;
    const BattleSystemSetup* setup = state ? state->BattleSystemSettings() : nullptr;
    // The honour comes from the level table: a quest name or a table the
    // settings cannot answer for shows no amount rather than ending the frame.
    try {
      reward.Amount = setup ? setup->CalcHonorRewardForRealmQuest(m_questNameLabel) : 0;
    } catch (const std::exception& error) {
      engine::log::warning("Quest reward of \"{}\": no honour amount ({})", m_questNameLabel, error.what());
      reward.Amount = 0;
    }
  }
  SetText("PanelTitle", Text("QuestComplete_Title"));
  NormalTitleLook();
  SetText("ContentTitle", Text(m_questNameLabel));
  ShowRewardLine(IconTypeInfo::GetIconSpriteName(reward.RewardType), reward.Amount);
  m_prize = reward.RewardType == QuestRewardType::Honor ? "RE_celebration_crown" : "RE_celebration_coins_stack";
}

void CelebrationPanel::DuelRankStep() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::PVPRank* rank = state ? state->DuelRank() : nullptr;
  const int32_t r = rank ? rank->Rank() : 0;
  const int32_t m = rank ? rank->MedalIndex() : 0;
  m_prize = "RE_pvp_rank";
  SetStainedNumbers(m == 0 ? r + 1 : r);
  LevelUpTitleLook();
  SetText("ContentTitleLevelUp", FormatLocalizedText(Text("Unlock_Header_DuelRank"), r));
  SetDescriptionText("");
  SetText("DescriptionPVP", Text(m != 0 ? "Unlock_Description_MedalGained" : "Unlock_Description_DuelRank"));
  SetText("PanelTitle", Text(m == 0 ? "Unlock_Title_DuelRank" : "Unlock_Title_MedalGained"));
}

void CelebrationPanel::PurchaseStep() {
  static constexpr const char* kPrizes[] = {"RE_starter_pack",    "RE_celebration_coins_stack",
                                            "RE_celebration_pouch", "RE_celebration_bag",
                                            "RE_celebration_box",   "RE_celebration_chest_open"};
  if (m_purchaseType == 0) {
    ShowComponent("StarterPackRewards");
    HideComponent("Reward");
    SetText("GoldAmount", std::to_string(m_goldOrHonourAmount));
    SetText("SilverAmount", "350");
  } else {
    ShowRewardLine("RE_resource_gold", m_goldOrHonourAmount);
  }
  if (m_purchaseType >= 0 && m_purchaseType < 6) m_prize = kPrizes[m_purchaseType];
}

void CelebrationPanel::VoucherStep() {
  m_prize = "RE_celebration_chest_closed";
  engine::Transform* grid = ShowComponent("VoucherRewards");
  if (!grid) return;
  const bool few = m_giftElements.size() < 3;
  for (int i = 0; i < grid->child_count(); ++i) {
    engine::Transform* line = grid->get_child(i);
    const bool used = static_cast<std::size_t>(i) < m_giftElements.size();
    line->scene_object()->set_active(used);
    if (!used) continue;
    engine::Transform* value = TransformHelpers::FindIncludingInactive(line, "Value");
    if (auto* label = value ? value->scene_object()->get_component<engine::ui::Label>() : nullptr) {
      label->set_width(few ? 185 : 125);
      const auto& element = m_giftElements[static_cast<std::size_t>(i)];
      label->set_localised_text(element ? GetVoucherRewardString(element->Type, element->Value) : "<BULLET>");
    }
  }
  // Lines shown or hidden above: the grid places the shown ones again.
  if (auto* layout = grid->scene_object()->get_component<UIGridExtended>()) {
    layout->arrangement = few ? UIGridExtended::Arrangement::VerticalCentered
                              : UIGridExtended::Arrangement::CelebrationVoucherRewardsDistribution;
    layout->Reposition();
  }
}

void CelebrationPanel::TextSetup() {
  switch (m_celebrationType) {
    case CelebrationType::Gated:
      GatedTextSetup();
      break;
    case CelebrationType::RewardDailyGold:
    case CelebrationType::RewardDailyHonour:
    case CelebrationType::RewardDailySkilledWorker:
    case CelebrationType::RewardDailySilver: {
      static constexpr const char* kHeaders[] = {"GoldTribute", "HonourTribute", "Craftsmen", "Silver"};
      static constexpr const char* kDescriptions[] = {"Gold", "Honour", "Craftsmen", "Silver"};
      const int32_t index = static_cast<int32_t>(m_celebrationType) - 1;
      SetText("PanelTitle", Text("DailyTribute_Title"));
      SetText("ContentTitle", Text(std::string("DailyTribute_Header_") + kHeaders[index]));
      SetDescriptionText(Text(std::string("DailyTribute_Description_") + kDescriptions[index]));
      break;
    }
    case CelebrationType::GoldPurchased: {
      const bool starter = m_purchaseType == 0;
      SetText("PanelTitle", Text(starter ? "Shop_Title_StarterPack" : "Shop_Title_TransactionComplete"));
      SetText("ContentTitle",
              Text(starter ? "Shop_Item_StarterPack" : "Shop_Item_GoldPack" + std::to_string(m_purchaseType - 1)));
      SetDescriptionText(
          Text(starter ? "Shop_Description_TransactionComplete_StarterPack" : "Shop_Description_TransactionComplete"));
      break;
    }
    case CelebrationType::RegistrationGift:
      SetText("PanelTitle", Text("Login_Message_GoldReward_Title"));
      SetText("ContentTitle", Text("GoldGift_Header_GoldBonus"));
      SetDescriptionText(GiftText("Login_Message_GoldReward_Core"));
      break;
    case CelebrationType::CrossPlatformGift:
      SetText("PanelTitle", Text("Login_Message_CrossPlatformReward_Title_Android"));
      SetText("ContentTitle", Text("GoldGift_Header_GoldBonus"));
      SetDescriptionText(GiftText("Login_Message_CrossPlatformReward_Core_Android"));
      break;
    case CelebrationType::PlayerGift:
      SetText("PanelTitle", Text("GoldGift_Title"));
      SetText("ContentTitle", Text("GoldGift_Header_GoldBonus"));
      SetDescriptionText(GiftText("GoldGift_Description_GoldBonus"));
      break;
    case CelebrationType::RealmResetCompensationGift:
      SetText("PanelTitle", Text("GoldRefund_Title"));
      SetText("ContentTitle", Text("GoldRefund_Header"));
      SetDescriptionText(GiftText("GoldRefund_Description"));
      break;
    case CelebrationType::VoucherGift:
      SetText("PanelTitle", Text("Unlock_Title_CodeRedeemed"));
      SetText("ContentTitle", Text("Unlock_Header_RedemptionRewards"));
      SetDescriptionText(Text("Unlock_Description_RedemptionReward"));
      break;
    case CelebrationType::ZEVAGift: {
      const ::Gift::GiftElement* first = FirstElement();
      const bool pledge = first && first->Type == GiftElementType::ZEVAPledgePrize;
      const std::string place = Text("Place_" + std::to_string(first ? first->Value : 0));
      SetText("PanelTitle", Text(pledge ? "SaintProtectorPrize_Title" : "ChampionPrize_Title"));
      SetText("ContentTitle", Text("GoldGift_Header_GoldBonus"));
      SetDescriptionText(
          FormatLocalizedText(Text(pledge ? "SaintProtectorPrize_Description" : "ChampionPrize_Description"), place));
      break;
    }
    case CelebrationType::OutpostResults: {
      static constexpr const char* kPlaces[] = {"Outpost_Place_1st", "Outpost_Place_2nd", "Outpost_Place_3rd",
                                                "Outpost_Place_Top10", "Outpost_Place_Top35"};
      const ::Gift::GiftElement* first = FirstElement();
      const int32_t index = first ? static_cast<int32_t>(first->Type) -
                                        static_cast<int32_t>(GiftElementType::VikingOutpostPrize1)
                                  : -1;
      const std::string place = index >= 0 && index < 5 ? Text(kPlaces[index]) : std::string();
      SetText("PanelTitle", Text("Outpost_Title_Results"));
      SetText("ContentTitle", place);
      SetDescriptionText(FormatLocalizedText(Text("Outpost_Description_Results"), place));
      break;
    }
    default:
      break;
  }
  NormalTitleLook();
}

// ---- the frame step -------------------------------------------------------------------------------------

void CelebrationPanel::OnBackgroundClicked() {
  if (m_animState != State::StainedWait) return;
  m_animState = m_stateAfterGlass;
  // A popup that skips the text setup shows its confirm button here: the
  // text setup is where the others show theirs.
  if (m_animState != State::LoopInit)
    if (engine::Transform* button = m_button.get()) button->scene_object()->set_active(true);
  m_time = 0;
  SoundEngine::TriggerUISound(std::string_view("realm_ui_popup_glass_shatter"));
}

void CelebrationPanel::PanelFrameStepUpdate(float deltaTime) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (state && state->TutorialActive() && !m_tutorialAutoClicked && state->GameTime() >= m_timeShown + 2) {
    m_tutorialAutoClicked = true;
    OnBackgroundClicked();
  }
  switch (m_animState) {
    case State::Init:
      Initialise();
      break;
    case State::StainedWait:
      m_time += m_time <= 0.4f ? 0.5f * deltaTime : 3 * deltaTime;
      break;
    case State::LoopInit: {
      m_animState = State::Loop;
      TextSetup();
      if (m_celebrationType == CelebrationType::Gated) {
        if (!m_backdropName.empty() && VorudizovEdade::GatedContent::CanBeUnlocked(m_contentType))
          if (::ZarizadirEzoder::UIManager* ui = UIManager())
            ui->ShowConstructionPanelUnlocks({GetContentPrimaryCellType(m_contentType)});
        SoundEngine::TriggerUISound(std::string_view("realm_ui_new_building_available_popup"));
      }
      if (engine::Transform* button = m_button.get()) button->scene_object()->set_active(true);
      m_time = 0;
      break;
    }
    case State::Loop:
      if (engine::Transform* glow = m_glow.get()) glow->set_local_scale(m_glowScale);
      m_time += 0.5f * deltaTime;
      break;
    case State::LoopMap:
      m_time += 0.5f * deltaTime;
      break;
    case State::LoopPVP: {
      m_time += 1.5f * deltaTime;
      const ::PVPRank* rank = state ? state->DuelRank() : nullptr;
      if (rank && rank->MedalIndex() == 0 && m_time < 3 && m_time > 1.5f && m_stainedNumber != rank->Rank())
        SetStainedNumbers(rank->Rank());
      break;
    }
  }
  ShowNumberWhereItBelongs();
}

void CelebrationPanel::OnConfirmClicked() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // The daily reward's pickup waited for this confirm: its take animation
  // starts at the pickups' next update.
  if (m_cellPickup && state)
    if (auto* pickups = dynamic_cast<ClientGridCellPickups*>(state->Services() ? state->Services()->Pickups() : nullptr))
      pickups->RemovePickup(*m_cellPickup);
  m_cellPickup = nullptr;
  if (m_displayedMasterType != ::MasterType::None) {
    if (state) state->IssueCompleteMasterAcceptedOrder(m_displayedMasterType);
    m_displayedMasterType = ::MasterType::None;
  }
  if (state) {
    switch (m_celebrationType) {
      case CelebrationType::GoldPurchased:
        state->IssuePurchaseAcknowledgedOrder();
        break;
      case CelebrationType::PlayerGift:
      case CelebrationType::VoucherGift:
      case CelebrationType::ZEVAGift:
      case CelebrationType::OutpostResults:
        state->IssueGiftAcknowledgedOrder();
        break;
      default:
        break;
    }
  }
  m_animState = State::Init;
  HideCurrentPanel();
  if (state && m_contentType != G::Count) {
    ClientGatedContent* gates = state->ClientGatedContentRecord();
    state->IssueUnlockRewardsAcceptedOrder(m_contentType == G::Masters && gates ? gates->FirstMasterUnlock()
                                                                                : m_contentType);
  }
  if (m_showLevelUp) {
    m_showLevelUp = false;
    if (state) state->ShowLevelUpPending = false;
  }
  if (state) state->OnCelebrationPanelDismissed();
  if (::ZarizadirEzoder::UIManager* ui = UIManager()) ui->HideConstructionPanelUnlocks();
  // This celebration has ended: nothing of it stays for the next.
  ResetContent();
  if (m_contentType == G::CrestSetup)
    if (auto* manager = dynamic_cast<GamePanelManager*>(&PanelManager()))
      manager->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Crest);
}

// ---- contents ---------------------------------------------------------------------------------------------

std::string CelebrationPanel::GetVoucherRewardString(GiftElementType type, int32_t value) {
  const int32_t index = static_cast<int32_t>(type);
  std::string text;
  std::string suffix;
  if (index <= static_cast<int32_t>(GiftElementType::HarnwickCrestEmblem)) {
    const std::string crest = index == 0 ? Text("CR_Crest_20")
                                         : std::string(Client::Instance().LanguageManager().GetLocalizedString(
                                               static_cast<LocalizedStringID>(1600 + index)));
    text = FormatLocalizedText(Text("Unlock_RedemptionReward_Crest"), crest);
  } else {
    switch (type) {
      case GiftElementType::Food: suffix = "<Food>"; break;
      case GiftElementType::Gold: suffix = "<Gold>"; break;
      case GiftElementType::Silver: suffix = "<Silver>"; break;
      case GiftElementType::Stone: suffix = "<Stone>"; break;
      case GiftElementType::Wood: suffix = "<Wood>"; break;
      case GiftElementType::CraftingMaterial: suffix = "<Craft>"; break;
      case GiftElementType::SilverBracelets: suffix = "<Bracelet>"; break;
      default: break;
    }
  }
  if (value > 0) text = text.empty() ? std::to_string(value) : FormatLocalizedText(text, value);
  return "<BULLET>" + text + suffix;
}

int32_t CelebrationPanel::OutpostShare(const BattleSystemSetup::OutpostSetup* outposts, GiftElementType place,
                                       int32_t value) {
  const int32_t index = static_cast<int32_t>(place) - static_cast<int32_t>(GiftElementType::VikingOutpostPrize1);
  if (!outposts || !outposts->RewardPercentages || index < 0 ||
      static_cast<std::size_t>(index) >= outposts->RewardPercentages->size())
    return 0;
  const float share = static_cast<float>((*outposts->RewardPercentages)[static_cast<std::size_t>(index)]) / 100.0f;
  return static_cast<int32_t>(share * static_cast<float>(value));
}

::GridCellType CelebrationPanel::GetContentPrimaryCellType(GatedContentType content) {
  using C = ::GridCellType;
  switch (content) {
    case G::Slums: return C::Slums;
    case G::Mansions: return C::Mansions;
    case G::Tavern: return C::Tavern;
    case G::ArcheryRange: return C::ArcheryRange;
    case G::Market: return C::Market;
    case G::Stable: return C::Stables;
    case G::Harbour: return C::Harbour;
    case G::Workshop: return C::Workshop;
    case G::SheepFarm: return C::SheepFarm;
    case G::KnightsManor: return C::KnightsQuarters;
    case G::CattleFarm: return C::CattleFarm;
    case G::VikingBarracks: return C::VikingBarracks;
    case G::Castle: return C::Base;
    default: return C::None;
  }
}

std::optional<std::vector<int32_t>> CelebrationPanel::PortraitItemAttributes(GatedContentType content,
                                                                             const ::PortraitConfig& player) {
  using A = VorudizovEdade::PortraitAttributeType;
  struct Item {
    G Content;
    A Attribute;
    int32_t Number;
  };
  static constexpr Item kItems[] = {
      {G::SkullCap, A::Helmet, 1},
      {G::PortraitFaceMale08, A::Face, 8},          {G::PortraitFaceMale09, A::Face, 9},
      {G::PortraitFaceFemale12, A::Face, 12},       {G::PortraitFaceFemale13, A::Face, 13},
      {G::PortraitHelmetMale04, A::Helmet, 4},      {G::PortraitHelmetMale05, A::Helmet, 5},
      {G::PortraitHelmetMale07, A::Helmet, 7},      {G::PortraitClothesMale03, A::Clothes, 3},
      {G::PortraitClothesMale06, A::Clothes, 6},    {G::PortraitClothesMale12, A::Clothes, 12},
      {G::PortraitHatFemale01, A::Helmet, 1},       {G::PortraitHatFemale05, A::Helmet, 5},
      {G::PortraitHatFemale07, A::Helmet, 7},       {G::PortraitClothesFemale11, A::Clothes, 11},
      {G::PortraitClothesFemale12, A::Clothes, 12}, {G::PortraitClothesFemale18, A::Clothes, 18}};
  for (const Item& item : kItems) {
    if (item.Content != content) continue;
    std::vector<int32_t> values = player.AttributeValues ? *player.AttributeValues : std::vector<int32_t>();
    const auto at = static_cast<std::size_t>(item.Attribute);
    if (values.size() <= at) values.resize(at + 1, -1);
    values[at] = item.Number - 1;
    return values;
  }
  return std::nullopt;
}

}  // namespace ZarizadirEzoder
