#pragma once
// A herd on a cell: where it came from, and for a grazer its kind and group
// size; the tuning of each herd kind; and the rules for what a herd is doing,
// what the player may order and where it may graze next.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "realm/model/MobileType.h"
#include "realm/rules/ClientHexGridSerializationToken.h"
#include "realm/rules/GrazerActionType.h"
#include "realm/rules/GrazerType.h"
#include "tuning/CellActionType.h"
#include "tuning/ResourceType.h"

class TextReader;
class ZidizadirStreamWriter;

namespace VorudizovEdade {

class GridCell;
class RealmState;

// The tuning of one herd kind; a concrete record overrides the answers.
class MobileSetup {
 public:
  static constexpr int32_t ActionEntryCount = 5;
  static constexpr int32_t TierCount = 3;

  MobileSetup() = default;
  virtual ~MobileSetup() = default;

  int32_t GrazeAmount() const { return 2; }
  int32_t BuySeconds() const { return 5; }

  virtual int32_t MaxGroupSize() const { return 1; }
  virtual int32_t InitialGroupSize() const { return 1; }
  virtual int32_t FreezeSeconds() const { return 0; }
  virtual int32_t GrazeIntervalSeconds() const { return 1; }
  virtual int32_t BaseAccelerationCost() const { return 1; }
  virtual int32_t MinorCollectionLockoutSeconds() const { return 1; }
  virtual int32_t ClearSeconds() const { return 10; }
  virtual int32_t GrazerCollectionSeconds(GrazerActionType /*collectionType*/) const { return 1; }
  virtual int32_t TierCollectionValue(GrazerActionType /*collectionType*/, int32_t /*collectorTier*/) const {
    return 1;
  }

  // The action count, then per action Skin..Clear: its name, the tier count
  // and a (value, seconds) pair per tier.
  void Serialize(std::string& out) const;
  void Serialize(ZidizadirStreamWriter& writer) const;
};

class CommonMobileSetup {
 public:
  explicit CommonMobileSetup(const MobileSetup& designersSettings) : m_designersSetup(&designersSettings) {}
  int32_t ClearSeconds() const { return m_designersSetup->ClearSeconds(); }

 private:
  const MobileSetup* m_designersSetup;
};

class GrazerSetup {
 public:
  explicit GrazerSetup(const MobileSetup& designersSettings) : m_designersSetup(&designersSettings) {}
  int32_t ClearSeconds() const { return m_designersSetup->ClearSeconds(); }
  int32_t GrazeAmount() const { return m_designersSetup->GrazeAmount(); }
  int32_t MaxGroupSize() const { return m_designersSetup->MaxGroupSize(); }
  int32_t InitialGroupSize() const { return m_designersSetup->InitialGroupSize(); }
  int32_t FreezeSeconds() const { return m_designersSetup->FreezeSeconds(); }
  int32_t GrazeIntervalSeconds() const { return m_designersSetup->GrazeIntervalSeconds(); }
  int32_t BaseAccelerationCost() const { return m_designersSetup->BaseAccelerationCost(); }
  int32_t MinorCollectionLockoutSeconds() const { return m_designersSetup->MinorCollectionLockoutSeconds(); }
  int32_t GrazerCollectionSeconds(GrazerActionType type) const { return m_designersSetup->GrazerCollectionSeconds(type); }
  int32_t TierCollectionValue(GrazerActionType actionType, int32_t collectorTier) const {
    return m_designersSetup->TierCollectionValue(actionType, collectorTier);
  }

 private:
  const MobileSetup* m_designersSetup;
};

class CommonMobileState {
 public:
  // The realm's game time when the previous cell last changed to a cell.
  float LastMoveTimeForClientOnly = 0.0f;

  GridCell* PreviousCell() const { return m_previousCell; }
  void SetPreviousCell(GridCell* cell);

  // Reads x and y; x < 0 or a position outside the grid gives no cell.
  void Initialise(RealmState* realmState, TextReader* reader, const CommonMobileSetup* setup);
  // A server save writes -1 -1.
  std::string Serialize(bool serverSave) const;

 private:
  GridCell* m_previousCell = nullptr;
  RealmState* m_realmState = nullptr;
};

class GrazerState {
 public:
  VorudizovEdade::GrazerType GrazerType = GrazerType::None;
  int32_t GroupSize = 0;
  int32_t MaxGroupSize = 0;

  void Initialise(RealmState* realmState, TextReader* reader, const GrazerSetup* setup);
  std::string Serialize(bool serverSave) const;
};

}  // namespace VorudizovEdade

class SharedMobile {
 public:
  SharedMobile(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell, VorudizovEdade::MobileType type);
  SharedMobile(const SharedMobile&) = delete;
  SharedMobile& operator=(const SharedMobile&) = delete;
  virtual ~SharedMobile();

  virtual void DestroySelf() = 0;
  virtual void Initialise(TextReader& reader);
  virtual void InitialiseStates(VorudizovEdade::RealmState* realmState, VorudizovEdade::GridCell* cell,
                                TextReader& reader) = 0;

  VorudizovEdade::MobileType Type;
  VorudizovEdade::GridCell* GridCell;
  VorudizovEdade::RealmState* RealmState;

  VorudizovEdade::GrazerState* Grazer() const { return m_grazerState.get(); }
  VorudizovEdade::CommonMobileState& Common() const { return *m_commonState; }

  bool IsGrazer() const { return m_grazerState != nullptr; }
  bool IsFreezing() const;
  bool IsGrazing() const;
  bool HasBeenSheared() const;
  bool IsBeingProcessed() const;
  bool IsBeingCleared() const;
  bool CanSpeedup() const { return IsGrazer() && IsBeingProcessed(); }
  int32_t GetSpeedupCost(ResourceType& costResource) const;
  bool CanBeProcessed(VorudizovEdade::GrazerActionType collectionType) const;

  static int32_t MinGrassLevel(VorudizovEdade::GrazerType type);
  static VorudizovEdade::GrazerActionType CellToGrazerAction(::CellActionType type);
  // std::out_of_range for a value without a cell action.
  static ::CellActionType GrazerToCellAction(VorudizovEdade::GrazerActionType type);
  static bool IsValidPastureCell(VorudizovEdade::GrazerType type, const VorudizovEdade::GridCell* targetCell);
  static std::vector<VorudizovEdade::GridCell*> ValidPastureCells(
      VorudizovEdade::GrazerType type, const VorudizovEdade::GridCell* startCell,
      const std::vector<VorudizovEdade::GridCell*>& areaCells);
  // The random source answers an integer in [0, bound).
  static VorudizovEdade::GridCell* NextPastureCell(VorudizovEdade::GrazerType type,
                                                   const VorudizovEdade::GridCell* startCell,
                                                   const std::vector<VorudizovEdade::GridCell*>& areaCells,
                                                   const std::function<int32_t(int32_t)>& random);

  // Reads the component stream: F and P entries up to the first other token,
  // which is consumed and answered. A P entry replaces the grazer component.
  VorudizovEdade::ClientHexGridSerializationToken ReadComponentStream(TextReader& reader);

 protected:
  std::unique_ptr<VorudizovEdade::GrazerState> m_grazerState;
  std::unique_ptr<VorudizovEdade::CommonMobileState> m_commonState;
};
