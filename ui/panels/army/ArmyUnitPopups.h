#pragma once
// The popup of the army setup panel that explains why a unit cannot battle
// because of its military building: the building is gone, or its rank is
// below the unit's.
#include "engine/core/object.h"
#include "tuning/MilitaryConfig.h"

namespace ZarizadirEzoder {

class ArmySetupPanel;
class ClientRealmState;

class DetachedUnitPopup {
 public:
  DetachedUnitPopup(ArmySetupPanel& parentPanel, engine::Transform* transform);
  bool Active() const;
  void Show(const ::MilitaryConfig::Unit& unit, const ClientRealmState* state);
  void Hide();
  void OnConfirmClicked();

 private:
  engine::Transform* m_transform;
  ArmySetupPanel& m_parentPanel;
};

}  // namespace ZarizadirEzoder
