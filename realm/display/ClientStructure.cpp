#include "realm/display/ClientStructure.h"

#include <utility>

#include "realm/display/ClientGridCell.h"
#include "realm/rules/ClientHexGridSerializationToken.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace ZarizadirEzoder {

using VorudizovEdade::ClientHexGridSerializationToken;

namespace {

ClientStructure::UpgradeSecondsSource& UpgradeSecondsSourceSlot() {
  static ClientStructure::UpgradeSecondsSource source;
  return source;
}

}  // namespace

ClientStructure::ClientStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell)
    : SharedStructure(realmState, cell), m_view(*this) {}

ClientStructure::~ClientStructure() = default;

void ClientStructure::SetUpgradeSecondsSource(UpgradeSecondsSource source) {
  UpgradeSecondsSourceSlot() = std::move(source);
}

int32_t ClientStructure::UpgradeSeconds(int32_t tier) const {
  const auto& source = UpgradeSecondsSourceSlot();
  if (!source || !GridCell) return 0;
  return source(GridCell->CellType, tier + 1);
}

void ClientStructure::InitialiseStates(VorudizovEdade::RealmState* /*realmState*/, VorudizovEdade::GridCell* /*cell*/,
                                       TextReader& reader) {
  Dirty = true;
  for (;;) {
    const char32_t c = ParsingHelpers::ReadChar(reader);
    if (c == ParsingHelpers::EndOfTextChar) throw FormatError("structure states end before their end token \"E\"");
    const auto token = static_cast<ClientHexGridSerializationToken>(static_cast<int32_t>(c));
    if (token == ClientHexGridSerializationToken::StatesEnd) return;
    // Characters that open no component (including "D") are skipped.
    if (c >= 'F' && c <= 'O') ReadComponentEntry(token, reader);
  }
}

ClientMobile::ClientMobile(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell,
                           VorudizovEdade::MobileType type)
    : SharedMobile(realmState, cell, type), m_view(*this) {}

ClientMobile::~ClientMobile() = default;

void ClientMobile::InitialiseStates(VorudizovEdade::RealmState* /*realmState*/, VorudizovEdade::GridCell* /*cell*/,
                                    TextReader& reader) {
  // The shared reader takes F and P entries and consumes the token that ends
  // them; only "E" marks the herd for redisplay.
  if (ReadComponentStream(reader) == ClientHexGridSerializationToken::StatesEnd) Dirty = true;
}

bool HasStructureDisplay(::GridCellType type) {
  switch (type) {
    case ::GridCellType::None:
    case ::GridCellType::Clearing:
    case ::GridCellType::Barren:
    case ::GridCellType::Riverbed:
    case ::GridCellType::Grass:
    case ::GridCellType::DecidStumps:
    case ::GridCellType::PineStumps:
    case ::GridCellType::Ruins:
    case ::GridCellType::FishingBoat:
    case ::GridCellType::TownWall:
    case ::GridCellType::Sand:
    case ::GridCellType::Sea:
    case ::GridCellType::Tree:
    case ::GridCellType::Count:
      return false;
    default:
      return static_cast<int32_t>(type) > 0 && static_cast<int32_t>(type) < static_cast<int32_t>(::GridCellType::Count);
  }
}

std::unique_ptr<ClientStructure> StateOnlyDisplayFactory::CreateStructure(ClientGridCell& cell, ::GridCellType type,
                                                                          VorudizovEdade::RealmState* realmState) {
  if (!HasStructureDisplay(type)) return nullptr;
  return std::make_unique<ClientStructure>(realmState, &cell);
}

std::unique_ptr<ClientMobile> StateOnlyDisplayFactory::CreateMobile(ClientGridCell& cell, VorudizovEdade::MobileType type,
                                                                    VorudizovEdade::RealmState* realmState) {
  if (type != VorudizovEdade::MobileType::Sheep && type != VorudizovEdade::MobileType::Cattle) return nullptr;
  return std::make_unique<ClientMobile>(realmState, &cell, type);
}

}  // namespace ZarizadirEzoder
