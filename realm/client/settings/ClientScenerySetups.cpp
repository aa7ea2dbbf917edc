// Registration of the season's scenery settings components.
#include "realm/client/settings/ClientScenerySetups.h"

#include "engine/core/registry.h"

namespace ZarizadirEzoder {

// The string given for each class is the same as the class name.
ENGINE_COMPONENT(ClientVegetationSetup, "ClientVegetationSetup", engine::Component);
ENGINE_COMPONENT(ClientVegetationSetupQuality, "ClientVegetationSetupQuality", engine::Component);
ENGINE_COMPONENT(ClientBankContourSetup, "ClientBankContourSetup", engine::Component);
ENGINE_COMPONENT(ClientBankContourSetupQuality, "ClientBankContourSetupQuality", engine::Component);
ENGINE_COMPONENT(ClientPathSetupQuality, "ClientPathSetupQuality", engine::Component);

// Uses an explicit switch to turn the piece into a slot, then reads that slot only if the list
// reaches so far. With four entries, Middle at slot 2 gives its template and MiddleDisconnected at
// slot 4 gives null.
engine::Prefab* ClientPathSetupQuality::GetBridgeMoldex(BridgePieceType piece) const {
  size_t index = 0;
  switch (piece) {
    case BridgePieceType::OnePiece: index = 0; break;
    case BridgePieceType::Start: index = 1; break;
    case BridgePieceType::Middle: index = 2; break;
    case BridgePieceType::StartDisconnected: index = 3; break;
    case BridgePieceType::MiddleDisconnected: index = 4; break;
    case BridgePieceType::DoubleDisconnected: index = 5; break;
    // Returning here matters for None: index is still 0, and going on would hand out the OnePiece
    // template.
    default: return nullptr;
  }
  // A shorter list than six pieces gives none for the missing ones.
  return index < BridgeSections.size() ? BridgeSections[index].get() : nullptr;
}

}  // namespace ZarizadirEzoder
