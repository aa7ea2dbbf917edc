#pragma once
// The water sources as an outpost realm draws them: each source is an island
// floating at the surface of its pool, with the particle effects its model's
// markers name. A normal realm draws nothing for them. The islands follow the
// realm state's water sources (a source that goes takes its island) and are
// made anew after a season change, as the island model is the season's.
#include <memory>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientGridCell;
class ClientRealmState;

class ClientWaterSource {
 public:
  // In an outpost realm the island is made from the season's structure
  // loader; without the loader or its model there is none.
  ClientWaterSource(ClientGridCell& cell, bool outpost);
  ~ClientWaterSource();
  ClientWaterSource(const ClientWaterSource&) = delete;
  ClientWaterSource& operator=(const ClientWaterSource&) = delete;

  void Destroy();
  // The island of the current season (none outside an outpost realm).
  void UpdateSeason(bool outpost);
  // Floats the island at its pool's surface.
  void Update();

  engine::SceneObject* Island() const { return m_model.get(); }
  ClientGridCell& Cell() const { return *m_clientGridCell; }

 private:
  void CreateIsland();

  engine::Handle<engine::SceneObject> m_model;
  ClientGridCell* m_clientGridCell;
};

// The displays of the realm state's water sources, by cell.
class ClientWaterSources {
 public:
  // Every frame of an outpost realm: sources the state no longer holds lose
  // their islands, new ones get theirs, and every island floats at its pool.
  void Update(const ClientRealmState& state);
  // A season change: the islands are made again from the new season's model.
  void UpdateSeason(const ClientRealmState& state);
  void Clear() { m_sources.clear(); }
  const ClientWaterSource* Find(const VorudizovEdade::GridCell& cell) const;
  size_t Count() const { return m_sources.size(); }

 private:
  tsl::ordered_map<const VorudizovEdade::GridCell*, std::unique_ptr<ClientWaterSource>> m_sources;
};

}  // namespace ZarizadirEzoder
