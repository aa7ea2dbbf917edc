/*
 * Holds default display values and offers each to a visitor under a text name, so that generic
 * code can read or fill them without knowing the fields. ClientDisplaySetup is the engine
 * component; its visit passes the nested small-screen struct on as a single entry. The
 * initialisers give the values that stay in force wherever a visitor writes nothing.
 */
#pragma once
// The display settings (the resource "ClientDisplaySettings"): the DPI scale
// threshold of the small-screen rule and the factors the interface applies on
// small screens.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ZarizadirEzoder {

// Plain values without range checks. A new field also needs a line in visit, or visitors will not
// see it.
struct SmallScreenSettings {
  float ModalPanelsYOffsetAvoidingTopPanel = -20;
  // A factor below 1 shrinks instead of enlarging: at 0.9, a size of 200 becomes 180, while the
  // 1.5 used further down makes it 300.
  float LoginTitleLogoScale = 0.9f;
  int32_t LoginStartScreenGridButtonHeight = 160;
  // Zero means no shift by default, unlike the scale factors, whose neutral value is 1.
  int32_t LoginStartScreenGridOffsetY = 0;
  float LoginStartScreenScale = 1.5f;
  float RegistrationToggleScale = 1.5f;
  float BattleUIGlobalScale = 1.5f;
  float MessageBarScale = 1.2f;
  float ModalPanelsScale = 1.15f;
  float NonModalPanelsScale = 1.2f;
  float AdditionalGameMenuScale = 1.4f;
  float AdditionalGameOptionsScale = 1.5f;
  float AdditionalConstructionPopupScale = 1.5f;
  float AdditionalConstructionBonusesScale = 1.5f;
  int32_t AdditionalOptionsMenusButtonSpacing = 40;
  float AdditionalConstructionMenuScale = 0.985f;
  float AdditionalSetupRemoveButtonScale = 1.5f;
  float AdditionalMainPanelButtonsColliderScale = 1.5f;
  float AdditionalTrainWorkersPanelScale = 1.5f;
  // Only the x part is set, so the default offset is purely horizontal.
  engine::Vector2 TopPanelPixelOffset{60, 0};
  float AdditionalTopPanelScale = 1.2f;
  float AdditionalSeasonsWheelScale = 0.9f;
  engine::Vector2 SeasonsWheelPosition{-416, 4};
  float LargeAdvisorYOffset = -30;
  engine::Vector2 VerySmallAdvisorOffset{-375, 20};
  float AdditionalAdvisorScale = 1.2f;
  float AdditionalTOSHeadersScale = 2;
  float CellIconScale = 1.5f;
  float CellProgressBarScale = 1.5f;
  float DailyRewardPanelScale = 0.9f;
  float CraftingMenuPanelScale = 0.9f;

  // The fields are passed as modifiable lvalues, so a visitor taking references can write them. It
  // must accept float, int32_t and engine::Vector2. The names are separate string literals:
  // renaming a field does not change its key, and changing a key breaks matching with data stored
  // under the old one.
  template <class V>
  void visit(V& v) {
    v("ModalPanelsYOffsetAvoidingTopPanel", ModalPanelsYOffsetAvoidingTopPanel);
    v("LoginTitleLogoScale", LoginTitleLogoScale);
    v("LoginStartScreenGridButtonHeight", LoginStartScreenGridButtonHeight);
    v("LoginStartScreenGridOffsetY", LoginStartScreenGridOffsetY);
    v("LoginStartScreenScale", LoginStartScreenScale);
    v("RegistrationToggleScale", RegistrationToggleScale);
    v("BattleUIGlobalScale", BattleUIGlobalScale);
    v("MessageBarScale", MessageBarScale);
    v("ModalPanelsScale", ModalPanelsScale);
    v("NonModalPanelsScale", NonModalPanelsScale);
    v("AdditionalGameMenuScale", AdditionalGameMenuScale);
    v("AdditionalGameOptionsScale", AdditionalGameOptionsScale);
    v("AdditionalConstructionPopupScale", AdditionalConstructionPopupScale);
    v("AdditionalConstructionBonusesScale", AdditionalConstructionBonusesScale);
    v("AdditionalOptionsMenusButtonSpacing", AdditionalOptionsMenusButtonSpacing);
    v("AdditionalConstructionMenuScale", AdditionalConstructionMenuScale);
    v("AdditionalSetupRemoveButtonScale", AdditionalSetupRemoveButtonScale);
    v("AdditionalMainPanelButtonsColliderScale", AdditionalMainPanelButtonsColliderScale);
    v("AdditionalTrainWorkersPanelScale", AdditionalTrainWorkersPanelScale);
    v("TopPanelPixelOffset", TopPanelPixelOffset);
    v("AdditionalTopPanelScale", AdditionalTopPanelScale);
    v("AdditionalSeasonsWheelScale", AdditionalSeasonsWheelScale);
    v("SeasonsWheelPosition", SeasonsWheelPosition);
    v("LargeAdvisorYOffset", LargeAdvisorYOffset);
    v("VerySmallAdvisorOffset", VerySmallAdvisorOffset);
    v("AdditionalAdvisorScale", AdditionalAdvisorScale);
    v("AdditionalTOSHeadersScale", AdditionalTOSHeadersScale);
    v("CellIconScale", CellIconScale);
    v("CellProgressBarScale", CellProgressBarScale);
    v("DailyRewardPanelScale", DailyRewardPanelScale);
    v("CraftingMenuPanelScale", CraftingMenuPanelScale);
  }
};

class ClientDisplaySetup : public engine::Component {
 public:
  float ScaleThresholdDPI = 150;
  // The type is written with its namespace because the member has the same name, which hides the
  // type inside this class.
  ZarizadirEzoder::SmallScreenSettings SmallScreenSettings;

  template <class V>
  void visit(V& v) {
    v("ScaleThresholdDPI", ScaleThresholdDPI);
    // Passed as a whole struct, so the visitor must handle a nested type, for instance by calling
    // its visit in turn.
    v("SmallScreenSettings", SmallScreenSettings);
  }
};

}  // namespace ZarizadirEzoder
