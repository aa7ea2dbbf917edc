#pragma once
// The realm state's long press: a finger held on a collecting building or a
// castle collects every pickup in its reach at once, the pickups flying to
// the building.
#include "realm/model/GridCell.h"

namespace ZarizadirEzoder {

class ClientRealmState;

class ClientRealmLongPress {
 public:
  // Asks the held cell, the pickups and the tutorial through the state's
  // services.
  explicit ClientRealmLongPress(ClientRealmState& state) : m_state(state) {}
  ClientRealmLongPress(const ClientRealmLongPress&) = delete;
  ClientRealmLongPress& operator=(const ClientRealmLongPress&) = delete;

  // Every frame: a finger held on a cell for 0.5 s collects its reach once.
  void HandleMagneticPickups();
  void ClearFingerHeldCell();
  // A long press on the cell completed: a collector collects its range, a
  // castle its town; a tutorial waiting for this held cell goes on.
  void CellHeldCompleted(VorudizovEdade::GridCell& cell);
  void TakeAllCollectorsPickups(VorudizovEdade::GridCell& collector);
  void TakeAllTownPickups(VorudizovEdade::GridCell& castle);

 private:
  ClientRealmState& m_state;
};

}  // namespace ZarizadirEzoder
