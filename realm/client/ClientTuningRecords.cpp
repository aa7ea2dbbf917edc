/*
 * Reads the records for buildings, herds and world systems from the tuning text and answers
 * lookups on them. Each record's constructor takes its values from the reader by position, so the
 * order of the reads is the format itself. ReadTable gathers the records of one kind in a new
 * table and puts it in place of the static one only when all were read. The lookups then hand out
 * pointers into those static tables, which last until the next successful read of the same table.
 */
#include "realm/client/ClientTuningRecords.h"

#include <stdexcept>
#include <string>

#include "realm/model/StreamWords.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "base/ParsingHelpers.h"

namespace ZarizadirEzoder {

namespace {

using VorudizovEdade::StreamWords::ReadCount;
constexpr auto& ReadInt = ParsingHelpers::ReadInt;
using VorudizovEdade::StreamWords::ReadValue;

ResourceType ReadResource(TextReader& reader, const char* what) {
  return ReadValue<ResourceType>(reader, 0, static_cast<int32_t>(ResourceType::Count), what);
}

// Runs before the tier is cast to an unsigned index; without it a tier of -1 would become a huge
// index into a fixed array.
void CheckTier(int32_t tier, const char* what) {
  if (tier < 0 || tier >= ClientStructureSetup::TierCount) throw std::out_of_range(std::string(what) + ": tier out of range");
}

}  // namespace

// No value carries a name, so a read that is added, dropped or moved shifts every value after it.
// An exception on the way means the record never comes into being.
ClientStructureSetup::ClientStructureSetup(TextReader& reader) {
  m_clearTimeSeconds = ReadInt(reader);
  m_townRange = ReadInt(reader);
  m_collectionRange = ReadInt(reader);
  m_collectedResource = ReadResource(reader, "collected resource");
  m_collectedGrazer = ReadValue<GrazerType>(reader, 0, 2, "collected grazer");
  m_decaySeconds = ReadInt(reader);
  m_producedResource = ReadResource(reader, "produced resource");
  m_collectSeconds = ReadInt(reader);
  m_rushedCollectionSeconds = ReadInt(reader);
  m_collectionAccelerationCost = ReadInt(reader);
  m_skilledWorkerChance = ReadInt(reader);
  m_extractableResource = ReadResource(reader, "extractable resource");
  m_extractionValueMin = ReadInt(reader);
  m_extractionValueMax = ReadInt(reader);
  m_extractionSeconds = ReadInt(reader);
  // Only the count stands here; the groups themselves follow much later, after the tier values,
  // which is why the count is kept in a member.
  m_resourceChanceGroupsCount = ReadCount(reader, "resource chance groups");
  m_marketExchangeWorkerAgeSeconds = ReadInt(reader);
  m_cattleTradingGoldChance = ReadInt(reader);
  m_maxProductionRank = ReadInt(reader);
  // This list has a fixed length and no count in the text, unlike the rank upgrades that follow
  // it.
  m_rankAdvanceSeconds.resize(WaterDistanceCount);
  for (int32_t& seconds : m_rankAdvanceSeconds) seconds = ReadInt(reader);
  const int32_t upgrades = ReadCount(reader, "rank upgrades");
  for (int32_t i = 0; i < upgrades; ++i) m_rankUpgradeDetails.emplace_back(reader);
  for (int32_t& value : m_tierSkilledWorkersRequired) value = ReadInt(reader);
  for (int32_t& value : m_tierExtractionValues) value = ReadInt(reader);
  m_prospectSeconds = ReadInt(reader);
  for (int32_t& value : m_tierMaxTownSizes) value = ReadInt(reader);
  for (int32_t& value : m_tierMaxTownWalls) value = ReadInt(reader);
  // The text holds the normal values of all tiers first and the rushed values after them, so the
  // table is filled column by column. With three tiers, 1 2 3 4 5 6 becomes the rows {1, 4}, {2,
  // 5} and {3, 6}. One loop reading both cells of a row would mix them up.
  for (auto& row : m_tierCollectionValues) row[0] = ReadInt(reader);
  for (auto& row : m_tierCollectionValues) row[1] = ReadInt(reader);
  for (int32_t i = 0; i < m_resourceChanceGroupsCount; ++i) m_resourceChanceGroups.emplace_back(reader);
  const int32_t tributes = ReadCount(reader, "tribute costs");
  // Each cost takes its own words from the reader, so the costs must be built one after another in
  // text order.
  for (int32_t i = 0; i < tributes; ++i) m_tributeCosts.emplace_back(reader);
  m_fillDamSeconds = ReadInt(reader);
  m_fillDamCost = VorudizovEdade::ConstructionCost(reader);
  m_connectPathCost = VorudizovEdade::ConstructionCost(reader);
}

int32_t ClientStructureSetup::RankAdvanceSeconds(::GridCellType /*cellType*/, int32_t waterDistance) const {
  if (waterDistance < 0) throw std::out_of_range("RankAdvanceSeconds: negative distance to water");
  // Must come before the subtraction below: the size is unsigned, and 0 - 1 would wrap to the
  // largest value.
  if (m_rankAdvanceSeconds.empty()) return 0;
  const auto last = m_rankAdvanceSeconds.size() - 1;
  // Distances past the end use the last entry: with five entries, distance 9 reads index 4.
  return m_rankAdvanceSeconds[std::min(static_cast<size_t>(waterDistance), last)];
}

int32_t ClientStructureSetup::TierExtractionValue(int32_t extractorsTier) const {
  CheckTier(extractorsTier, "TierExtractionValue");
  return m_tierExtractionValues[static_cast<size_t>(extractorsTier)];
}

int32_t ClientStructureSetup::TierCollectionValue(int32_t collectorsTier, bool rushed) const {
  CheckTier(collectorsTier, "TierCollectionValue");
  // Column 1 holds the rushed value and column 0 the normal one, matching the order in which the
  // constructor fills them.
  return m_tierCollectionValues[static_cast<size_t>(collectorsTier)][rushed ? 1 : 0];
}

const VorudizovEdade::ConstructionCost* ClientStructureSetup::GetTributeCost(int32_t costIndex) const {
  // An index outside the list gives null instead of an exception, unlike the tier lookups above.
  // The pointer leads into this record and is good only as long as the record lives.
  if (costIndex < 0 || static_cast<size_t>(costIndex) >= m_tributeCosts.size()) return nullptr;
  return &m_tributeCosts[static_cast<size_t>(costIndex)];
}

// ---- herds ----

const GrazerActionDetails* ClientMobileSetup::GrazerActionsDetails::GetActionDetails(GrazerActionType actionType,
                                                                                   int32_t tier) const {
  auto it = Actions.find(actionType);
  // The order of the tests matters: the iterator is read only once it is known to be valid, and a
  // negative tier is turned away before the unsigned cast.
  if (it == Actions.end() || tier < 0 || static_cast<size_t>(tier) >= it->second.size()) return nullptr;
  return &it->second[static_cast<size_t>(tier)];
}

// Reads a count of actions, then for each its type, its tier count and one pair of value and
// seconds per tier. The number of tiers may differ between actions, so lookups check it per
// action.
ClientMobileSetup::ClientMobileSetup(TextReader& reader) {
  const int32_t actions = ReadCount(reader, "herd actions");
  for (int32_t a = 0; a < actions; ++a) {
    auto type = ReadValue<GrazerActionType>(reader, 0, static_cast<int32_t>(GrazerActionType::Count), "herd action");
    const int32_t tiers = ReadCount(reader, "herd action tiers");
    std::vector<GrazerActionDetails> details;
    for (int32_t t = 0; t < tiers; ++t) {
      // Read into two variables because C++ does not fix the order in which function arguments are
      // evaluated; two reads inside the emplace_back call could swap value and seconds.
      const int32_t value = ReadInt(reader);
      const int32_t seconds = ReadInt(reader);
      details.emplace_back(value, seconds);
    }
    // Emplace keeps the entry already there and reports false, which turns a repeated action into
    // an error instead of a silent loss.
    if (!m_actionsDetails.Actions.emplace(type, std::move(details)).second)
      throw FormatError("herd record: action named twice");
  }
}

// Turns the null of GetActionDetails into an exception, so the callers below can use the result
// without a check.
const GrazerActionDetails& ClientMobileSetup::Details(GrazerActionType type, int32_t tier) const {
  const GrazerActionDetails* details = m_actionsDetails.GetActionDetails(type, tier);
  if (!details) throw std::out_of_range("herd record: no such action or tier");
  return *details;
}

int32_t ClientMobileSetup::GrazerCollectionSeconds(GrazerActionType collectionType) const {
  // The duration is taken from tier 0 whatever the collector's tier; only the collected value
  // varies by tier.
  return Details(collectionType, 0).ActionSeconds;
}

int32_t ClientMobileSetup::TierCollectionValue(GrazerActionType collectionType, int32_t collectorTier) const {
  return Details(collectionType, collectorTier).ResourceValue;
}

// ---- tables ----

tsl::ordered_map<::GridCellType, std::unique_ptr<ClientStructureSetup>> ClientStructuresSetup::Setups;
// The tables are static, so one set serves the whole program and a new read changes it for all
// users.
tsl::ordered_map<MobileType, std::unique_ptr<ClientMobileSetup>> ClientMobilesSetup::Setups;
tsl::ordered_map<SystemManagerType, std::unique_ptr<VorudizovEdade::ClientSystemManagerSetup>>
    ClientSystemManagersSetup::Setups;

namespace {

template <class Key, class Record>
void ReadTable(TextReader& reader, tsl::ordered_map<Key, std::unique_ptr<Record>>& table, int32_t maxKey,
               const char* what) {
  // Filling a separate table means that a bad count, key or record, or a key named twice, throws
  // with the old table still whole.
  tsl::ordered_map<Key, std::unique_ptr<Record>> fresh;
  const int32_t count = ReadCount(reader, what);
  for (int32_t i = 0; i < count; ++i) {
    Key key = ReadValue<Key>(reader, 0, maxKey, what);
    // The record's words follow its key directly, so the record must be read before the next key,
    // even when the key turns out to be a repeat.
    auto record = std::make_unique<Record>(reader);
    if (!fresh.emplace(key, std::move(record)).second)
      throw FormatError(std::string(what) + ": '" + std::string(engine::EnumNames<Key>::name(key)) + "' named twice");
  }
  // This frees the previous records, so pointers obtained from the lookups before this point must
  // not be used afterwards.
  table = std::move(fresh);
}

template <class Key, class Record>
const Record* Find(const tsl::ordered_map<Key, std::unique_ptr<Record>>& table, Key key) {
  // Returns null for a key the table lacks. The table keeps ownership of the record.
  auto it = table.find(key);
  return it == table.end() ? nullptr : it->second.get();
}

}  // namespace

const ClientStructureSetup* ClientStructuresSetup::GetStructureSetup(::GridCellType type) { return Find(Setups, type); }

void ClientStructuresSetup::DeserializeStructureSetups(TextReader& reader) {
  ReadTable(reader, Setups, static_cast<int32_t>(::GridCellType::Count) - 1, "building records");
}

const ClientMobileSetup* ClientMobilesSetup::GetMobileSetup(MobileType type) { return Find(Setups, type); }

void ClientMobilesSetup::DeserializeMobileSetups(TextReader& reader) {
  ReadTable(reader, Setups, static_cast<int32_t>(MobileType::Count) - 1, "herd records");
}

const VorudizovEdade::ClientSystemManagerSetup* ClientSystemManagersSetup::GetSystemManagerSetup(
    SystemManagerType type) {
  return Find(Setups, type);
}

// The new table replaces the old one entirely: a world system that only the earlier text named can
// no longer be found afterwards.
void ClientSystemManagersSetup::DeserializeSystemManagerSetups(TextReader& reader) {
  ReadTable(reader, Setups, static_cast<int32_t>(SystemManagerType::Count) - 1, "world system records");
}

}  // namespace ZarizadirEzoder
