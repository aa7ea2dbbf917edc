#pragma once
// The concrete structure displays, one class per family of cell types, and
// what their constructors set. The behaviours of the camps, castles, tombs,
// harbours, fish, viking buildings, herds of deer, dams, crops, farms,
// deposits, digsites, workshops, blacksmiths, towers, roads, bridges and
// hunting grounds beyond the base display are their own; these classes carry
// their identity and starting values.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "realm/display/ClientHuntingDisplays.h"
#include "realm/display/ClientNaturalFoodDisplay.h"
#include "realm/display/ClientPathDisplays.h"
#include "realm/display/ClientStructure.h"
#include "realm/display/ClientVikingDisplays.h"

namespace ZarizadirEzoder {

class ClientCreatureSprites;
class ClientFishingBoat;
class IRealmCreatureSprites;

#define ZARIZADIR_PLAIN_STRUCTURE_(name, base)                                      \
  class name : public base {                                                        \
   public:                                                                          \
    name(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell)    \
        : base(realmState, cell) {}                                                 \
  };

// Town buildings other than the castle.
ZARIZADIR_PLAIN_STRUCTURE_(ClientTownResidenceStructure, ClientStructure)

class ClientTownVendorStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  // The vendor's production bonus in whole percent.
  virtual int32_t ProductionBonus() const { return 0; }
};

// A digsite whose ground moved re-makes its ambient creatures
// (ClientWorkBuildingDisplays.cpp).
class ClientDigsiteStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  void CreateDisplay() override;
  // The cell's world height at the last display; -1 before the first.
  float LastModelHeight = -1.0f;
};

// A copy of a curse effect at the structure's cell, under its model; none
// without a template.
engine::SceneObject* StartCurseEffect(ClientStructure& structure, const engine::AssetRef<engine::Prefab>& moldex);
// Destroys and forgets the effect once its first particle system has played
// its main duration, or at once when it has none.
void EndPlayedOutCurseEffect(engine::Handle<engine::SceneObject>& effect);
void DestroyCurseEffect(engine::Handle<engine::SceneObject>& effect);

// A tomb shows its curse while it curses a castle, and the start of a curse
// takes the camera from the tomb to the castle (ClientTombDisplay.cpp).
class ClientTombStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  void CreateDisplay() override;
  void FrameStepUpdate(float deltaTime) override;
  void DestroySelf() override;
  engine::SceneObject* CurseEffect() const { return m_curseEffect.get(); }

 private:
  engine::Handle<engine::SceneObject> m_curseEffect;
};

// Stone, coal, silver and gold deposits: one rock pile per tenth of the
// resource left (ClientFarmlandDisplays.cpp).
class ClientDepositStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  // The model's children ending "01" to "10": piles up to the level shown.
  void CreateDisplay() override;
  // Whole tenths of the resource left, 0 to 10; 0 without a full amount.
  int32_t PileLevel() const;
};
ZARIZADIR_PLAIN_STRUCTURE_(ClientForestStructure, ClientStructure)

// Crops show their decay through the section's batched wheat and sometimes
// a scarecrow (ClientFarmlandDisplays.cpp).
class ClientCropStructure : public ClientStructure {
 public:
  ClientCropStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell);
  // The scarecrow is drawn again from the cell's own random sequence.
  void CreateDisplay() override;
  void DestroySelf() override;
  // A new tenth of decay rebuilds the cell's batched scenery once.
  void UpdateProgressDisplay() override;
  // The decay level last drawn: whole tenths of the cell's decay, 0 to 10.
  int32_t DisplayDecayLevel = 0;
  engine::SceneObject* Scarecrow() const { return m_scarecrow.get(); }

 private:
  void DestroyScarecrow();
  engine::Handle<engine::SceneObject> m_scarecrow;
};

// The castle: a gatehouse matching the ground before it and floating icons
// when its worker pools change (ClientCastleDisplay.cpp).
class ClientCastleStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  // The first display takes the pools as they are: no icons for them.
  void CreateDisplay() override;
  void OnPostRealmDeserialize() override { SetGatehouse(); }
  // Worker changes since the last frame, shown outside camera sequences;
  // losses only while the castle is being cursed.
  void FrameStepUpdate(float deltaTime) override;
  // The high gate when the south-west neighbour stands higher.
  void SetGatehouse();
  int32_t AvailableWorkers() const;
  int32_t AvailableSkilledWorkers() const;
  // -1 none yet, 0 the middle gate, 1 the high gate.
  int32_t LastGatehouseHeight = -1;
  int32_t LastWorkerCount = -1;
  int32_t LastSkilledWorkerCount = -1;
  // The plague over a cursed castle, until its particles have played out.
  engine::SceneObject* CurseEffect() const { return m_curseEffect.get(); }
  void DestroySelf() override;

 private:
  engine::Handle<engine::SceneObject> m_curseEffect;
};

// A finished farm redraws the crops around it from level 0.
class ClientFarmStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  void OnConstructionComplete() override;
};
ZARIZADIR_PLAIN_STRUCTURE_(ClientWoodCutterStructure, ClientStructure)

class ClientQuarryStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  // Deposits: the season's quarry modifier times the deposit type's
  // extraction seconds; other types 0.
  float ExtractionTime(SeasonType season, ::GridCellType depositType) const override;
  // The season's digsite prospecting seconds.
  float ProspectTime(SeasonType season) const override;
};

ZARIZADIR_PLAIN_STRUCTURE_(ClientTavernStructure, ClientTownVendorStructure)

class ClientChurchStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  // The pledge count: church, abbey or (999) cathedral.
  int32_t ProgressIndex() const override;
};

class ClientMarketStructure : public ClientTownVendorStructure {
 public:
  using ClientTownVendorStructure::ClientTownVendorStructure;
  // The full-skilled-workers exchange bonus over the active markets.
  int32_t ProductionBonus() const override;
};

class ClientBlacksmithStructure : public ClientTownVendorStructure {
 public:
  using ClientTownVendorStructure::ClientTownVendorStructure;
  // The crafting reminder over a blacksmith whose item waits between stages
  // (ClientWorkBuildingDisplays.cpp).
  void FrameStepUpdate(float deltaTime) override;
  bool ReminderShown() const { return m_reminderShown; }
  int32_t LastQualityBarFlashed = -10;

 private:
  void RemoveReminder();
  bool m_reminderShown = false;
};

ZARIZADIR_PLAIN_STRUCTURE_(ClientSlumsStructure, ClientTownResidenceStructure)
ZARIZADIR_PLAIN_STRUCTURE_(ClientHousesStructure, ClientTownResidenceStructure)
ZARIZADIR_PLAIN_STRUCTURE_(ClientMansionStructure, ClientTownResidenceStructure)
ZARIZADIR_PLAIN_STRUCTURE_(ClientSheepFarmStructure, ClientStructure)
ZARIZADIR_PLAIN_STRUCTURE_(ClientCattleFarmStructure, ClientStructure)
ZARIZADIR_PLAIN_STRUCTURE_(ClientBarrackStructure, ClientStructure)
ZARIZADIR_PLAIN_STRUCTURE_(ClientArcheryRangeStructure, ClientStructure)
ZARIZADIR_PLAIN_STRUCTURE_(ClientStableStructure, ClientStructure)
ZARIZADIR_PLAIN_STRUCTURE_(ClientKnightsQuarterStructure, ClientStructure)
// A workshop shows the siege engine stationed in it.
class ClientWorkshopStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  // The engine nodes all hidden, then the stationed unit's node shown.
  void CreateDisplay() override;
};

// A dam drawn as six wall pieces around its cell, tinted like the dam model,
// each with a corner where the next dam round the ring stands at the same
// level (ClientDamDisplay.cpp).
class ClientDamStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  // The pieces are made once per model (a fresh model has exactly one
  // child); every rebuild updates their looks and corners.
  void CreateDisplay() override;
  // A piece whose name already records the wanted look is left alone.
  void SetWallModel(engine::SceneObject& piece, int32_t direction, bool active, bool tall, engine::Color colour);
  // The neighbour one step back round the ring is an active dam at this
  // dam's level.
  bool RequiresCornerPiece(int32_t direction) const;
  void PositionWallModel(engine::SceneObject& piece, int32_t direction);
  void SetCornerPiece(engine::SceneObject& piece, bool visible, bool tall);
  // One wall piece per side, by HexDirection; none until made.
  std::vector<engine::Handle<engine::SceneObject>> Walls = std::vector<engine::Handle<engine::SceneObject>>(6);
};

// A harbour with its three fishing boats (ClientHarbourStructure.cpp).
class ClientHarbourStructure : public ClientStructure {
 public:
  // Boats per harbour, berths 0, 1 and 2.
  static constexpr int32_t MaxFishingBoats = 3;

  ClientHarbourStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell);
  ~ClientHarbourStructure() override;

  // Gives the running fishing actions to the boats (not while ruined).
  void OnPostRealmDeserialize() override;
  // The model turned to the harbour's direction, the berths looked up and
  // three boats made (none while ruined).
  void CreateDisplay() override;
  // Also forgets the boats' remembered fish cells.
  void DestroySelf() override;
  void FrameStepUpdate(float deltaTime) override;
  bool IsHarbourDisplay() const override { return true; }

  // The model's berth nodes "RE_harbour_boat_position_01" to "_03"; an
  // entry is none when the model lacks it.
  const std::array<engine::Handle<engine::Transform>, 3>& ParkingTransforms() const { return m_parkingTransforms; }
  const std::vector<std::unique_ptr<ClientFishingBoat>>& FishingBoats() const { return m_fishingBoats; }

  // Remembered boats keep their fish cells while reachable; the others take
  // the remaining actions in order; boats left without one dock.
  void AssignBoatActions();
  // Under way while the timer has run less than 4 s per path cell (the fish
  // cell is then remembered for the boat), else circling at once.
  void GoBoatGo(int32_t boatIndex, const VorudizovEdade::CellAction& action,
                std::vector<VorudizovEdade::GridCell*> path);
  // The stored preference that remembers a boat's fish cell.
  static std::string BoatPreferenceKey(uint32_t harbourKey, int32_t boatIndex);

 private:
  void DestroyBoats();

  std::array<engine::Handle<engine::Transform>, 3> m_parkingTransforms;
  std::vector<std::unique_ptr<ClientFishingBoat>> m_fishingBoats;
};

class ClientFishStructure : public ClientStructure {
 public:
  // The rotation is drawn by the engine's shared generator seeded with the
  // cell's key, so cells of the same key turn alike.
  ClientFishStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell);
  // The school's height is fixed at the next frame step.
  void CreateDisplay() override;
  // Outside winter the school turns one degree a second.
  void FrameStepUpdate(float deltaTime) override;
  // Degrees about the vertical axis.
  float Rotation = 0.0f;

 private:
  bool m_pendientOffset = false;
};

ZARIZADIR_PLAIN_STRUCTURE_(ClientIncompleteEnemyTowerStructure, ClientStructure)
// A complete enemy tower: its body and flag drawn after the scene, and the
// first time it is connected to the castle it takes the camera to itself,
// selects itself and tells the server it has been inspected
// (ClientEnemyTowerDisplay.cpp).
class ClientEnemyTowerStructure : public ClientStructure {
 public:
  // Render queue of the body and flag, and of a flag that carries particles.
  static constexpr int BodyQueue = 4011;
  static constexpr int ParticleFlagQueue = 4012;

  // Render queue of the tower's own soldier sprites.
  static constexpr int SpriteQueue = 4012;

  ClientEnemyTowerStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell);
  ~ClientEnemyTowerStructure() override;

  // With one cloud slice the tower's soldiers draw in a batch of their own,
  // after the scene like the tower.
  void CreateDisplay() override;
  void DestroySelf() override;
  // The inspection pan, when the tower is connected, not yet inspected and
  // nothing else holds the player's attention; then the soldiers' batch is
  // drawn from this frame's sprites.
  void FrameStepUpdate(float deltaTime) override;
  // The tower becomes the selection; a frozen or flooded tower says so.
  void OnCameraPanComplete();
  // The region's name plate while the tower is complete.
  void UpdateIcons() override;
  // The plate's icon id; empty when none is shown.
  const std::string& RegionNameplateIcon() const { return m_regionNameplateIcon; }
  IRealmCreatureSprites* ClientSprites() const;

 private:
  void DestroySprites();

  std::string m_regionNameplateIcon;
  std::unique_ptr<ClientCreatureSprites> m_clientSprites;
};
ZARIZADIR_PLAIN_STRUCTURE_(ClientBanditCampStructure, ClientStructure)
// An invader camp's terms, packed in its cell's Invader value
// (ClientCampDisplays.cpp): bits 0-11 the tribute, 16-23 the percentage,
// 24-31 the mission number.
class ClientInvaderCampStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  // The tribute after the political advisor's reduction, truncated.
  int32_t TributeCost() const;
  int32_t Percentage() const;
  std::string Mission() const;
};

// A raider camp: bits 0-12 the tribute, 13-15 the direction its siege
// engines face, 16-22 the percentage, 23 the wall flag, 24-31 the mission.
class ClientRaiderCampStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  int32_t TributeCost() const;
  int32_t Percentage() const;
  std::string Mission() const;
  // The camp attacks through a town wall.
  bool IsWall() const;
  // A HexDirection, 0 to 7 as packed.
  int32_t Orientation() const;

  // The siege engines turned to the camp's direction, their fire clips put
  // out of step, and the attacked neighbour found.
  void CreateDisplay() override;
  // A winter camp on water is lifted onto the ice on the next step.
  void FrameStepUpdate(float deltaTime) override;
  // The attacked cell: the neighbour whose Invader value is this cell's key.
  VorudizovEdade::GridCell* Target() const { return m_target; }
  // The model's direct children named as trebuchets or mangonels.
  std::vector<engine::SceneObject*> SiegeEngines() const;
  // The flying shots land; an engine whose fire clip has ended shoots again
  // at a fire point of the burning target.
  void UpdateProgressDisplay() override;
  // The shots go and the guard of the wall towards the target walks again.
  void DestroySelf() override;

  // A shot from a siege engine's arm to a fire point, in an arc 15 units high.
  class Projectile {
   public:
    static constexpr float WindUpSeconds = 0.2f;
    static constexpr float ArcHeight = 15.0f;
    static constexpr float TrailSeconds = 0.5f;
    // A copy of the settings' projectile under the parent, at the launch node.
    Projectile(engine::Transform& parent, engine::Transform& launchNode, engine::Vector3 endPoint, float flightSeconds);
    // Follows the arm during the wind-up, then flies; true on arrival.
    bool Update(float deltaTime);
    // The impact effect at the end point; the shot hides and goes once its
    // trail has faded.
    void Impact();
    void Destroy();
    engine::SceneObject* Object() const { return m_object.get(); }
    float Elapsed() const { return m_elapsed; }

   private:
    engine::Handle<engine::SceneObject> m_object;
    engine::Handle<engine::Transform> m_parent;
    engine::Handle<engine::Transform> m_launchNode;
    float m_flightSeconds;
    engine::Vector3 m_endPoint;
    engine::Vector3 m_startPoint{};
    float m_elapsed = -WindUpSeconds;
  };
  static constexpr float FlightSeconds = 1.125f;
  const std::vector<std::unique_ptr<Projectile>>& Projectiles() const { return m_projectiles; }

 private:
  std::vector<std::unique_ptr<Projectile>> m_projectiles;
  VorudizovEdade::GridCell* m_target = nullptr;
  bool m_pendientOffset = false;
};

// The tribute factor of the camps: 1, or less while the political advisor
// is active.
float CampTributeFactor(const VorudizovEdade::RealmState* realmState);

class ClientRaiseLowerStructure : public ClientStructure {
 public:
  ClientRaiseLowerStructure(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell, bool raising)
      : ClientStructure(realmState, cell), m_raising(raising) {}
  bool Raising() const { return m_raising; }
  void SetRaising(bool raising) { m_raising = raising; }
  bool IsRaiseLowerStructure() const override { return true; }

 private:
  bool m_raising;
};

// The natural food herd is in ClientNaturalFoodDisplay.h.

ZARIZADIR_PLAIN_STRUCTURE_(ClientNaturalWoodStructure, ClientStructure)
ZARIZADIR_PLAIN_STRUCTURE_(ClientNaturalStoneStructure, ClientStructure)
ZARIZADIR_PLAIN_STRUCTURE_(ClientNaturalSilverStructure, ClientStructure)

// The hunting grounds are in ClientHuntingDisplays.h.

// The viking barracks and outpost are in ClientVikingDisplays.h.

#undef ZARIZADIR_PLAIN_STRUCTURE_

}  // namespace ZarizadirEzoder
