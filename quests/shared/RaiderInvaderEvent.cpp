/*
 * Turns raider and invader events into words and back. DeserializeEvents reads the fields shared
 * by every event, resolves the cell and builds the subclass that the type word selects; a
 * completed looting then reads its own loot entries from the same reader. SerializeState writes
 * the same fields in the same order, so the two sides must be changed together. Writing covers a
 * single event, without the event count that DeserializeEvents reads first.
 */
#include "quests/shared/RaiderInvaderEvent.h"

#include <utility>

#include "quests/shared/PlayerRecordWords.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "base/ParsingHelpers.h"
#include "tuning/ResourceType.h"

// Keeps the cell as a plain pointer without owning it, so the grid must outlive the event.
RaiderInvaderEvent::RaiderInvaderEvent(RaiderInvaderEventType eventType, std::string armyName,
                                       VorudizovEdade::GridCell* cell, bool isRaider, int32_t lootPercent)
    : EventType(eventType), GridCell(cell), LootPercent(lootPercent), IsRaider(isRaider), ArmyName(std::move(armyName)) {}

// The order is a contract with DeserializeEvents: raider flag, name, type, x, y, loot percent.
std::string RaiderInvaderEvent::SerializeState() const {
  std::string out;
  ParsingHelpers::WriteBool(out, IsRaider);
  // WriteName pairs with the ReadName in DeserializeEvents.
  PlayerRecordWords::WriteName(out, ArmyName);
  ParsingHelpers::WriteWord(out, engine::EnumNames<RaiderInvaderEventType>::to_string(EventType));
  // An event without a cell writes 0 for both coordinates, so the number of words stays the same.
  ParsingHelpers::WriteInt(out, GridCell ? GridCell->X : 0);
  ParsingHelpers::WriteInt(out, GridCell ? GridCell->Y : 0);
  ParsingHelpers::WriteInt(out, LootPercent);
  return out;
}

// Each subclass constructor fixes its own event type, so EventType agrees with the class when the
// event is built.
RaiderInvaderStartRaidingEvent::RaiderInvaderStartRaidingEvent(std::string armyName, VorudizovEdade::GridCell* cell,
                                                               bool isRaider, int32_t lootPercent)
    : RaiderInvaderEvent(RaiderInvaderEventType::StartsRaiding, std::move(armyName), cell, isRaider, lootPercent) {}

RaiderInvaderStartInvadingEvent::RaiderInvaderStartInvadingEvent(std::string armyName, VorudizovEdade::GridCell* cell,
                                                                 bool isRaider, int32_t lootPercent)
    : RaiderInvaderEvent(RaiderInvaderEventType::StartsInvading, std::move(armyName), cell, isRaider, lootPercent) {}

RaiderInvaderStartLootingEvent::RaiderInvaderStartLootingEvent(std::string armyName, VorudizovEdade::GridCell* cell,
                                                               bool isRaider, int32_t lootPercent)
    : RaiderInvaderEvent(RaiderInvaderEventType::StartsLooting, std::move(armyName), cell, isRaider, lootPercent) {}

// Leaves Loot as its default constructor makes it.
RaiderInvaderCompleteLootingEvent::RaiderInvaderCompleteLootingEvent(std::string armyName,
                                                                     VorudizovEdade::GridCell* cell, bool isRaider,
                                                                     int32_t lootPercent)
    : RaiderInvaderEvent(RaiderInvaderEventType::CompletesLooting, std::move(armyName), cell, isRaider, lootPercent) {}

// Loot is a value member, so the event keeps its own copy of the cost.
RaiderInvaderCompleteLootingEvent::RaiderInvaderCompleteLootingEvent(std::string armyName,
                                                                     VorudizovEdade::GridCell* cell, bool isRaider,
                                                                     const VorudizovEdade::ConstructionCost& loot,
                                                                     int32_t lootPercent)
    : RaiderInvaderEvent(RaiderInvaderEventType::CompletesLooting, std::move(armyName), cell, isRaider, lootPercent),
      Loot(loot) {}

// The reader must stand just after the loot percent. The constructor consumes the entry count and
// that many pairs, leaving the reader at the next event.
RaiderInvaderCompleteLootingEvent::RaiderInvaderCompleteLootingEvent(std::string armyName,
                                                                     VorudizovEdade::GridCell* cell, bool isRaider,
                                                                     int32_t lootPercent, TextReader& reader)
    : RaiderInvaderEvent(RaiderInvaderEventType::CompletesLooting, std::move(armyName), cell, isRaider, lootPercent) {
  // A count of zero or less reads no entries.
  const int32_t count = ParsingHelpers::ReadInt(reader);
  for (int32_t i = 0; i < count; ++i) {
    const ResourceType type = ParsingHelpers::ReadToken<ResourceType>(reader, true);
    // The type was read in its own statement because C++ does not fix the order in which arguments
    // are evaluated; two reads within this call could swap name and amount.
    Loot.SetResourceAmount(type, ParsingHelpers::ReadInt(reader));
  }
}

std::string RaiderInvaderCompleteLootingEvent::SerializeState() const {
  // The qualified call runs the base version; a plain call would come back to this override
  // without end. The shared words come first because the reader needs the type before it can
  // expect loot.
  std::string out = RaiderInvaderEvent::SerializeState();
  const auto items = Loot.Items();
  // The count goes ahead of the pairs to tell the reading constructor how many follow: two entries
  // give 2, then name, amount, name, amount. No entries give just 0.
  ParsingHelpers::WriteInt(out, static_cast<int64_t>(items.size()));
  for (const auto& [type, amount] : items) {
    ParsingHelpers::WriteWord(out, engine::EnumNames<ResourceType>::to_string(type));
    ParsingHelpers::WriteInt(out, amount);
  }
  return out;
}

std::vector<std::unique_ptr<RaiderInvaderEvent>> RaiderInvaderEvent::DeserializeEvents(
    const VorudizovEdade::RealmState& realmState, TextReader& reader) {
  return DeserializeEvents(realmState.HexGrid(), reader);
}

// Works without a realm state, from the grid alone. A count of zero or less gives an empty list.
std::vector<std::unique_ptr<RaiderInvaderEvent>> RaiderInvaderEvent::DeserializeEvents(
    const VorudizovEdade::HexGrid* grid, TextReader& reader) {
  std::vector<std::unique_ptr<RaiderInvaderEvent>> events;
  const int32_t count = ParsingHelpers::ReadInt(reader);
  // One at a time: a count larger than the text fails at its end.
  for (int32_t i = 0; i < count; ++i) {
    // These six reads run for every type, before the switch, so a type that matches no case has
    // had its shared words consumed by then.
    const bool isRaider = ParsingHelpers::ReadBool(reader);
    std::string name = PlayerRecordWords::ReadName(reader);
    const auto type = ParsingHelpers::ReadToken<RaiderInvaderEventType>(reader, true);
    const int32_t x = ParsingHelpers::ReadInt(reader);
    const int32_t y = ParsingHelpers::ReadInt(reader);
    const int32_t lootPercent = ParsingHelpers::ReadInt(reader);
    // A null cell does not drop the event; it is still built and queued in the result.
    VorudizovEdade::GridCell* cell = grid ? grid->GetCell(x, y) : nullptr;
    switch (type) {
      case RaiderInvaderEventType::StartsRaiding:
        events.push_back(std::make_unique<RaiderInvaderStartRaidingEvent>(std::move(name), cell, isRaider, lootPercent));
        break;
      case RaiderInvaderEventType::StartsInvading:
        events.push_back(
            std::make_unique<RaiderInvaderStartInvadingEvent>(std::move(name), cell, isRaider, lootPercent));
        break;
      case RaiderInvaderEventType::StartsLooting:
        events.push_back(std::make_unique<RaiderInvaderStartLootingEvent>(std::move(name), cell, isRaider, lootPercent));
        break;
      case RaiderInvaderEventType::CompletesLooting:
        // Handing over the reader lets the event take its loot words before the loop goes on;
        // otherwise they would be read as the start of the next event.
        events.push_back(
            std::make_unique<RaiderInvaderCompleteLootingEvent>(std::move(name), cell, isRaider, lootPercent, reader));
        break;
      default:
        break;
    }
  }
  return events;
}
