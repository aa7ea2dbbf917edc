#include "ui/framework/PanelTemplateNodes.h"

#include <array>

namespace ZarizadirEzoder {

namespace {

using K = PanelNodeKind;

// The generic dialogs every part of the realm uses.
constexpr std::array kSimpleConfirmation{
    PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label}, PanelTemplateNode{"Message", K::Label},
    PanelTemplateNode{"Confirm", K::Button}, PanelTemplateNode{"Cancel", K::Button}};

constexpr std::array kAdvanceConfirmation{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                                          PanelTemplateNode{"Message", K::Label},
                                          PanelTemplateNode{"Unit", K::Node},
                                          PanelTemplateNode{"UnitNameLabel", K::Label},
                                          PanelTemplateNode{"UnitRankLabel", K::Label},
                                          PanelTemplateNode{"UnitSprite", K::Sprite},
                                          PanelTemplateNode{"Equipment", K::Node},
                                          PanelTemplateNode{"EquipmentLabel", K::Label},
                                          PanelTemplateNode{"IconSprite", K::Sprite},
                                          PanelTemplateNode{"Buttons/Confirm", K::Button},
                                          PanelTemplateNode{"Buttons/Confirm/Label", K::Label},
                                          PanelTemplateNode{"Buttons/Cancel", K::Button}};

constexpr std::array kWarning{PanelTemplateNode{PanelTemplateNodes::TitlePath, K::Label},
                              PanelTemplateNode{"Info", K::Label},
                              PanelTemplateNode{"Accept", K::Button},
                              PanelTemplateNode{"Accept/Label", K::Label},
                              PanelTemplateNode{"Cancel", K::Button},
                              PanelTemplateNode{"Cancel/Label", K::Label}};

constexpr std::array kReturnToRealm{
    PanelTemplateNode{"Title", K::Label}, PanelTemplateNode{"Message", K::Label},
    PanelTemplateNode{"Confirm", K::Button}, PanelTemplateNode{"Cancel", K::Button}};

constexpr std::array kTypes{GamePanelType::SimpleConfirmationPanel, GamePanelType::AdvanceConfirmationPanel,
                            GamePanelType::WarningPanel, GamePanelType::ReturnToRealmPanel};

}  // namespace

std::span<const PanelTemplateNode> PanelTemplateNodes::Of(GamePanelType type) {
  switch (type) {
    case GamePanelType::SimpleConfirmationPanel:
      return kSimpleConfirmation;
    case GamePanelType::AdvanceConfirmationPanel:
      return kAdvanceConfirmation;
    case GamePanelType::WarningPanel:
      return kWarning;
    case GamePanelType::ReturnToRealmPanel:
      return kReturnToRealm;
    default:
      return {};
  }
}

std::span<const GamePanelType> PanelTemplateNodes::Types() {
  return kTypes;
}

}  // namespace ZarizadirEzoder
