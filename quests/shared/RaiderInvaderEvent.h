#pragma once
// Raider and invader events from the realm state's 'j' section: an enemy army
// starts raiding, starts invading, starts looting or has finished looting
// (with the resources taken). The realm state queues them for the raiders
// and invaders panel.
//
// Section text: the event count, then per event IsRaider, the army name ('_'
// for blanks), the event type name, the cell's x and y, the loot percent,
// and for a completed looting the loot entry count and (resource name,
// amount) pairs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quests/shared/RaiderInvaderEventType.h"
#include "tuning/ConstructionCost.h"

class TextReader;

namespace VorudizovEdade {
class GridCell;
class HexGrid;
class RealmState;
}  // namespace VorudizovEdade

class RaiderInvaderEvent {
 public:
  virtual ~RaiderInvaderEvent() = default;

  // The events of one section in text order. An event whose type number
  // names no event is read and dropped. Cells come from the realm's grid
  // (null outside it, or without a grid).
  static std::vector<std::unique_ptr<RaiderInvaderEvent>> DeserializeEvents(const VorudizovEdade::RealmState& realmState,
                                                                            TextReader& reader);
  static std::vector<std::unique_ptr<RaiderInvaderEvent>> DeserializeEvents(const VorudizovEdade::HexGrid* grid,
                                                                            TextReader& reader);

  RaiderInvaderEventType EventType{};
  // The cell concerned (the camp for the starting events); null outside the
  // grid.
  VorudizovEdade::GridCell* GridCell = nullptr;
  int32_t LootPercent = 0;
  // Raiders, else invaders.
  bool IsRaider = false;
  std::string ArmyName;

  // The event's words, each followed by a blank (the server's writer).
  virtual std::string SerializeState() const;

 protected:
  RaiderInvaderEvent(RaiderInvaderEventType eventType, std::string armyName, VorudizovEdade::GridCell* cell,
                     bool isRaider, int32_t lootPercent);
};

class RaiderInvaderStartRaidingEvent : public RaiderInvaderEvent {
 public:
  RaiderInvaderStartRaidingEvent(std::string armyName, VorudizovEdade::GridCell* cell, bool isRaider,
                                 int32_t lootPercent);
};

class RaiderInvaderStartInvadingEvent : public RaiderInvaderEvent {
 public:
  RaiderInvaderStartInvadingEvent(std::string armyName, VorudizovEdade::GridCell* cell, bool isRaider,
                                  int32_t lootPercent);
};

class RaiderInvaderStartLootingEvent : public RaiderInvaderEvent {
 public:
  RaiderInvaderStartLootingEvent(std::string armyName, VorudizovEdade::GridCell* cell, bool isRaider,
                                 int32_t lootPercent);
};

class RaiderInvaderCompleteLootingEvent : public RaiderInvaderEvent {
 public:
  RaiderInvaderCompleteLootingEvent(std::string armyName, VorudizovEdade::GridCell* cell, bool isRaider,
                                    int32_t lootPercent);
  RaiderInvaderCompleteLootingEvent(std::string armyName, VorudizovEdade::GridCell* cell, bool isRaider,
                                    const VorudizovEdade::ConstructionCost& loot, int32_t lootPercent);
  // Reads the loot entries: a resource named twice keeps the last amount; one
  // outside the cost's seven kinds is ignored.
  RaiderInvaderCompleteLootingEvent(std::string armyName, VorudizovEdade::GridCell* cell, bool isRaider,
                                    int32_t lootPercent, TextReader& reader);

  // The resources taken.
  VorudizovEdade::ConstructionCost Loot;

  std::string SerializeState() const override;
};
