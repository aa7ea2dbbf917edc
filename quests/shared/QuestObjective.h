#pragma once
// One thing a quest asks of the player. The record holds the parameters that
// every kind of objective shares, their text form that travels inside the
// realm state, and a 64-bit checksum of them with which a reader notices a
// changed definition. Progress lives apart, in ActiveQuestObjective.
//
// Objectives are built by QuestObjective::Create from a type and a parameter
// list; each kind reads its parameters in its own order (see the factory).
// The rules that advance an objective (QuestObjectiveRules.cpp) run in the
// realm model on the server: each kind reads the game action records that
// concern it and leaves its count and complete flag in the player's
// ActiveQuestObjective.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quests/shared/QuestObjectiveType.h"
#include "realm/model/MobileType.h"
#include "tuning/BattleType.h"
#include "tuning/GridCellType.h"

class GameAction;
class TextReader;

namespace VorudizovEdade {

class GridCell;
class RealmState;
class ActiveQuestObjective;
class ActiveQuestObjectivesSet;

// The parameter list of the factory: integers and enumeration values taken as
// their numbers. A missing list (nullopt) differs from an empty one for a few
// kinds.
using QuestObjectiveParameters = std::optional<std::vector<int32_t>>;

// Builds a parameter list from integers and enumeration values.
template <class... Ts>
std::vector<int32_t> QuestParams(Ts... values) {
  return {static_cast<int32_t>(values)...};
}

class QuestObjective {
 public:
  virtual ~QuestObjective() = default;

  // The objective of that type with the instruction label and the parameters
  // read in the kind's order; none for FillLandfill and for values outside
  // the enumeration.
  static std::unique_ptr<QuestObjective> Create(const std::string& instructionLabel, QuestObjectiveType type,
                                                const QuestObjectiveParameters& parameters);

  // A deep copy of the same class.
  virtual std::unique_ptr<QuestObjective> Clone() const;

  // The rule of the objective's kind applied to one record (which may be
  // missing); changes only state (and, for a grazer purchase, the set's flow
  // type, when a set is given) and answers state's complete flag.
  virtual bool HandleGameAction(const ::GameAction* action, RealmState& realmState, ActiveQuestObjective& state,
                                ActiveQuestObjectivesSet* activeObjectivesSet);
  // Whether the objective is already complete when its quest becomes active:
  // the kinds measured from the realm judge it at once, the others answer
  // false.
  virtual bool OnBecameActive(RealmState& realmState, ActiveQuestObjective& state);

  // Eight words, each followed by one blank.
  virtual std::string Serialize(int32_t version) const;
  // Reads the eight words of Serialize; FormatError on a malformed word.
  virtual void Initialise(TextReader& reader, int32_t version);

  uint64_t ParamatersCheckSum() const;

  // None when X is below 1; otherwise the realm's cell at (X, Y).
  GridCell* ActionCell(const RealmState& realmState) const;

  // Instruction read as a signed decimal number (FormatError when it is not).
  int32_t HonorValue() const;
  void SetHonorValue(int32_t value);

  const std::optional<std::string>& Name() const { return m_name; }
  void SetName(std::optional<std::string> name) { m_name = std::move(name); }
  QuestObjectiveType Type() const { return m_type; }
  void SetType(QuestObjectiveType type) { m_type = type; }
  const std::string& Instruction() const { return m_instruction; }
  void SetInstruction(std::string instruction) { m_instruction = std::move(instruction); }
  int32_t X() const { return m_x; }
  void SetX(int32_t x) { m_x = x; }
  int32_t Y() const { return m_y; }
  void SetY(int32_t y) { m_y = y; }
  int32_t TargetCount() const { return m_targetCount; }
  void SetTargetCount(int32_t count) { m_targetCount = count; }
  VorudizovEdade::MobileType MobileType() const { return m_mobileType; }
  void SetMobileType(VorudizovEdade::MobileType type) { m_mobileType = type; }
  ::GridCellType CellType() const { return m_cellType; }
  void SetCellType(::GridCellType type) { m_cellType = type; }

  // The shared parameter under the name of its meaning for each kind; all
  // read and write the whole value.
  int32_t HandyVar() const { return m_handyVar; }
  void SetHandyVar(int32_t value) { m_handyVar = value; }
  int32_t ResourceType() const { return m_handyVar; }
  int32_t StatType() const { return m_handyVar; }
  int32_t MasterType() const { return m_handyVar; }
  int32_t DifficultyType() const { return m_handyVar; }
  int32_t TrackAttemptsLimit() const { return m_handyVar; }
  int32_t ArtilleryCount() const { return m_handyVar; }
  int32_t TargetRank() const { return m_handyVar; }
  int32_t TargetLength() const { return m_handyVar; }
  int32_t RegionIndex() const { return m_handyVar; }
  int32_t TargetLevel() const { return m_handyVar; }
  int32_t ExchangeAmount() const { return m_handyVar; }

  // The two halves: the mission difficulty in the upper 16 bits (read with
  // its sign) and a battle type in the lower 16 (read unsigned). Writing ORs
  // the value into its half; nothing is cleared first.
  int32_t MissionDifficulty() const { return m_handyVar >> 16; }
  void SetMissionDifficulty(int32_t value) {
    m_handyVar =
        static_cast<int32_t>(static_cast<uint32_t>(m_handyVar) | (static_cast<uint32_t>(value) << 16));
  }
  ::BattleType BattleType() const {
    return static_cast<::BattleType>(static_cast<int32_t>(static_cast<uint32_t>(m_handyVar) & 0xFFFFu));
  }
  void SetBattleType(int32_t value) {
    m_handyVar = static_cast<int32_t>(static_cast<uint32_t>(m_handyVar) | static_cast<uint32_t>(value));
  }

 protected:
  QuestObjective(std::string instructionLabel) : m_instruction(std::move(instructionLabel)) {}
  QuestObjective(const QuestObjective&) = default;
  QuestObjective& operator=(const QuestObjective&) = default;

 private:
  std::optional<std::string> m_name;
  QuestObjectiveType m_type = QuestObjectiveType::WinBattle;
  std::string m_instruction;
  int32_t m_x = -1;
  int32_t m_y = -1;
  int32_t m_targetCount = 0;
  VorudizovEdade::MobileType m_mobileType = VorudizovEdade::MobileType::Sheep;
  ::GridCellType m_cellType = ::GridCellType::None;
  int32_t m_handyVar = 0;
};

// An objective of any kind that adds nothing to the shared record. Every
// kind but WinNumberOfBattles is one of these, told apart by Type.
class QuestObjectiveBasic : public QuestObjective {
 public:
  explicit QuestObjectiveBasic(std::string instructionLabel) : QuestObjective(std::move(instructionLabel)) {}
  std::unique_ptr<QuestObjective> Clone() const override {
    return std::make_unique<QuestObjectiveBasic>(*this);
  }
};

// The placeholder objective of a quest whose definition is unknown.
class QuestObjectiveDummy final : public QuestObjective {
 public:
  explicit QuestObjectiveDummy(std::string instructionLabel = "Dummy")
      : QuestObjective(std::move(instructionLabel)) {}
  std::unique_ptr<QuestObjective> Clone() const override {
    return std::make_unique<QuestObjectiveDummy>(*this);
  }
  // Nothing counts towards an unknown quest.
  bool HandleGameAction(const ::GameAction*, RealmState&, ActiveQuestObjective&, ActiveQuestObjectivesSet*) override {
    return false;
  }
  bool OnBecameActive(RealmState&, ActiveQuestObjective&) override { return false; }
};

// Win a number of battles, of the listed battle types (an empty list: any).
// The version-0 text form carries the list after the shared words.
class QuestObjectiveWinNumberOfBattles final : public QuestObjective {
 public:
  QuestObjectiveWinNumberOfBattles(std::string instructionLabel, const QuestObjectiveParameters& parameters);

  std::unique_ptr<QuestObjective> Clone() const override {
    return std::make_unique<QuestObjectiveWinNumberOfBattles>(*this);
  }
  std::string Serialize(int32_t version) const override;
  void Initialise(TextReader& reader, int32_t version) override;
  // A won battle of a listed type (any, with an empty list) counts from
  // Normal difficulty on; a list naming raiders or invaders counts every
  // difficulty.
  bool HandleGameAction(const ::GameAction* action, RealmState& realmState, ActiveQuestObjective& state,
                        ActiveQuestObjectivesSet* activeObjectivesSet) override;

  const std::vector<::BattleType>& BattleTypes() const { return m_battleTypes; }

 private:
  std::vector<::BattleType> m_battleTypes;
};

}  // namespace VorudizovEdade
