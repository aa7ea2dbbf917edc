#pragma once
// The full-screen popup that marks a moment of progress: an unlock, a quest
// reward, a new duel rank, a fulfilled master demand, a daily reward, a
// purchase or a gift. A rise of the lord level is shown first as a window of
// glass that shatters when touched. Only the confirm button closes it; the
// confirm sends the acknowledgement the celebration calls for.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "shell/DynamicTexture.h"
#include "quests/shared/Gift.h"
#include "quests/shared/QuestReward.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/GatedContentType.h"
#include "tuning/GridCellType.h"
#include "tuning/MasterType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/realm/UIBuildingLayout.h"

struct PortraitConfig;

namespace ZarizadirEzoder {

class CelebrationPanel : public GamePanel, public IInitialisedPanel {
 public:
  enum class State { Init = 0, StainedWait = 1, LoopInit = 2, Loop = 3, LoopMap = 4, LoopPVP = 5 };

  explicit CelebrationPanel(::ZarizadirEzoder::PanelManager& manager);
  ~CelebrationPanel() override;

  bool UserMustClose() const override { return true; }
  bool HideOptionsPanel() const override;
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  void Initialise();
  void Setup(::MasterType master);
  void Setup(CelebrationType type, const ::Gift& gift);

  void OnBackgroundClicked();
  void OnConfirmClicked();

  // "<BULLET>" + the element's text (a crest's name, or the value) + the
  // resource's icon markup.
  static std::string GetVoucherRewardString(GiftElementType type, int32_t value);
  // The gold an outpost place earns: its percentage of the value, truncated.
  static int32_t OutpostShare(const BattleSystemSetup::OutpostSetup* outposts, GiftElementType place, int32_t value);
  // The building a content unlocks, None for a content that is no building.
  static ::GridCellType GetContentPrimaryCellType(GatedContentType content);
  // The pictures that stand for a content: one name, two for the masters
  // (the priest's and the overseer's), none for a content without one.
  static std::optional<std::vector<std::string>> GetContentImageSpriteNames(GatedContentType content);
  // The player's portrait wearing the unlocked item; none for a content that
  // is no portrait item.
  static std::optional<std::vector<int32_t>> PortraitItemAttributes(GatedContentType content,
                                                                    const ::PortraitConfig& player);

  State AnimState() const { return m_animState; }
  CelebrationType Type() const { return m_celebrationType; }
  GatedContentType Content() const { return m_contentType; }
  bool ShowsLevelUp() const { return m_showLevelUp; }
  // The number the digit slots show, -1 before any.
  int32_t StainedNumber() const { return m_stainedNumber; }
  // The name of the backdrop shown, empty when none.
  const std::string& BackdropName() const { return m_backdropName; }
  bool HasBuildingModel() const { return m_sceneBuilding.get() != nullptr; }
  engine::SceneObject* BuildingModel() const { return m_sceneBuilding.get(); }
  // The prize model shown, none when the celebration shows none (or its
  // asset is missing).
  engine::Transform* SceneModel() const { return m_sceneModel.get(); }
  // The glass window, once loaded, and its pieces' spin vectors.
  engine::Transform* StainedGlass() const { return m_stained.get(); }
  const std::vector<engine::Vector3>& StainedVelocities() const { return m_stainedVel; }
  float StainedRadius() const { return m_stainedRadius; }
  // The rendered crest or portrait of the item shown, none otherwise.
  const DynamicTexture* ItemTexture() const { return m_dynamicTexture; }
  // The queue the popup's models draw in: the one the prizes' panel keeps free.
  int ModelQueue() const;

  // Loads the template "Realm/CelebrationComponents/" + folder + name and
  // places a copy named `modelName` under the parent, at the template's own
  // local position and scale; none when there is no such template.
  static engine::SceneObject* LoadAsset(const std::string& folder, const std::string& modelName,
                                        engine::Transform* parent);
  // A node of the panel by name; else the glass window or a prize, loaded on
  // first use and kept with its designed location.
  engine::Transform* GetCelebrationSceneComponent(const std::string& name);
  const std::vector<int32_t>& ItemAttributes() const { return m_itemAttributes; }
  // The named component is active.
  bool Shows(const std::string& name) const;
  std::string TextOf(const std::string& name) const;

 private:
  engine::Transform* Component(const std::string& name) const;
  void ResetContent();
  void HidePrizes();
  void ShowNumberWhereItBelongs();
  engine::Transform* ShowComponent(const std::string& name);
  engine::Transform* HideComponent(const std::string& name);
  void SetText(const std::string& node, const std::string& text);
  void SetDescriptionText(const std::string& text);
  void SetStainedNumbers(int32_t number);
  void NormalTitleLook();
  void LevelUpTitleLook();
  void ShowRewardLine(const std::string& icon, int32_t amount);

  void ContentStep();
  void TextSetup();
  void GatedContentStep();
  void GatedTextSetup();
  void QuestRewardStep();
  void DuelRankStep();
  void VoucherStep();
  void PurchaseStep();
  std::string GiftText(const std::string& key) const;
  const ::Gift::GiftElement* FirstElement() const;
  void UseBuildingBackdrop(::GridCellType type, int tier, bool cathedral);
  engine::Transform* UsePrize(const std::string& name);
  void ShowCrestItem(int32_t emblem, int32_t colour, const std::vector<int32_t>* attributes = nullptr);
  void ShowPortraitItem(std::vector<int32_t> attributes);
  void ShowItemTexture(const std::string& prize, bool crest);
  void SetArmySlotMode(int32_t slot);
  void SetupRegionMap();
  void PlaceModels();
  void RestoreGlass();
  void FlyGlass(float deltaTime);
  void UpdateRegionMap();
  void UpdateDuelRank();
  void DrawModelsInTheirQueue();
  void CoverScreen();
  void DestroyItemTexture();

  struct KeepLocation {
    engine::Vector3 m_position;
    engine::Quaternion m_rotation;
    engine::Vector3 m_scale{1, 1, 1};
  };
  static KeepLocation LocationOf(const engine::Transform& transform);
  static void Restore(engine::Transform& transform, const KeepLocation& location);

  CelebrationType m_celebrationType = CelebrationType::Gated;
  GatedContentType m_contentType = GatedContentType::Count;
  engine::Handle<engine::Transform> m_button;
  engine::Handle<engine::Transform> m_glow;
  // The glow's designed scale, which the loop restores.
  engine::Vector3 m_glowScale{1, 1, 1};
  engine::Handle<engine::SceneObject> m_sceneBuilding;
  float m_time = 0;
  bool m_hasRotation = true;
  std::vector<int32_t> m_itemAttributes;
  int32_t m_goldOrHonourAmount = 0;
  int32_t m_purchaseType = 0;
  GridCell* m_cellPickup = nullptr;
  std::optional<std::vector<QuestReward>> m_questRewards;
  std::string m_questNameLabel;
  // A copy of the gift shown: the realm state may replace its own before the
  // popup's first frame step reads it.
  std::optional<std::string> m_gifterName;
  int32_t m_gifterValue = 0;
  std::vector<std::optional<::Gift::GiftElement>> m_giftElements;
  float m_timeShown = 0;
  bool m_tutorialAutoClicked = false;
  bool m_showLevelUp = false;
  State m_animState = State::Init;
  // Where the content step sends a popup that skips the text setup; a
  // level-up window in front of it leads there when it shatters.
  State m_stateAfterGlass = State::LoopInit;
  ::MasterType m_displayedMasterType = ::MasterType::None;
  UIBuildingLayout m_buildingLayout;
  std::string m_backdropName;
  int32_t m_stainedNumber = -1;
  std::string m_prize;

  // The models: the glass window and its pieces, the prize shown and the
  // building standing in a backdrop.
  float m_stainedRadius = 0;
  engine::Handle<engine::Transform> m_stained;
  engine::AssetRef<engine::Material> m_stainedMaterial;
  std::vector<engine::Vector3> m_stainedVel;
  std::vector<KeepLocation> m_stainedLocation;
  engine::Handle<engine::Transform> m_sceneModel;
  engine::Handle<engine::Transform> m_buildingScene;
  engine::Vector3 m_modelEuler;
  engine::Vector3 m_modelScale{1, 1, 1};
  engine::Vector3 m_buildingOffset;
  float m_buildingScale = 1;
  engine::Handle<engine::Transform> m_modelMapCrest;
  engine::Handle<engine::Transform> m_modelMapBlank;
  engine::Color m_colorMapBlank;
  engine::Color m_colorMapCrest;
  engine::Color m_pvpMedalColorOn{0.4f, 0.4f, 0.4f, 1};
  engine::Color m_pvpMedalColorOff{0.1f, 0.1f, 0.1f, 0.125f};
  std::map<std::string, KeepLocation> m_modelsLocation;
  std::map<std::string, engine::Handle<engine::SceneObject>> m_cachedPrizeComponents;
  std::set<std::string> m_wouldShowComponents;
  DynamicTextureManager m_textureManager;
  DynamicTexture* m_dynamicTexture = nullptr;
};

}  // namespace ZarizadirEzoder
