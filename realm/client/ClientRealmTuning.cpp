/*
 * Reads the client's tuning text section by section and then answers questions about prices,
 * durations and tier values from what was stored. DeserializeTuningParameters finds a section by
 * its name line and hands the shared reader to that section's method, which must consume exactly
 * its own data or the next name is missed. A section is parsed in full before its result is
 * stored, so a throw halfway leaves that section's earlier values in place, while sections
 * finished before it keep their new ones. The getters only look up stored tables. Depending on the
 * getter, a type without an entry gives null, 0 or an exception.
 */
#include "realm/client/ClientRealmTuning.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "realm/model/StreamWords.h"
#include "realm/rules/RuleNumbers.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace ZarizadirEzoder {

namespace {

using VorudizovEdade::StreamWords::ReadCount;
constexpr auto& ReadInt = ParsingHelpers::ReadInt;
using VorudizovEdade::StreamWords::ReadValue;

// Highest number accepted for a cell type read from the text; Count itself is no valid value.
constexpr int32_t MaxCellTypeValue = static_cast<int32_t>(::GridCellType::Count) - 1;
constexpr int32_t MaxMobileTypeValue = static_cast<int32_t>(MobileType::Count) - 1;

// Turns the end of the text into a FormatError, so callers always get a vector of parts. It can
// still hold fewer parts than they need, which is why they go through Part.
std::vector<std::string> ReadSplitLine(TextReader& reader, const char* what) {
  auto parts = ParsingHelpers::ReadLine(reader);
  if (!parts) throw FormatError(std::string(what) + ": expected a line, found the end of the text");
  return std::move(*parts);
}

// Returns a reference into the given vector. When the vector is a temporary, the reference has to
// be used up within the same full expression, as DeserializeConstructionCosts does when it parses
// a number straight from a freshly read line.
const std::string& Part(const std::vector<std::string>& parts, size_t index, const char* what) {
  if (index >= parts.size()) throw FormatError(std::string(what) + ": the line is too short");
  return parts[index];
}

// Accepts a value by its exact, case-sensitive name or by number. Numbers without a matching name
// get through the parse because of allow_undefined, so the range check that follows is what keeps
// negative and too large values out.
template <class E>
E ParseValue(const std::string& word, int32_t maximum, const char* what) {
  auto value = engine::EnumNames<E>::parse(word, {.ignore_case = false, .accept_numbers = true, .allow_undefined = true});
  if (!value || static_cast<int64_t>(*value) < 0 || static_cast<int64_t>(*value) > maximum)
    throw FormatError(std::string(what) + ": '" + word + "' is not a value");
  return *value;
}

// A part of a tuning line as a finite number; a leading '+' is dropped before
// the number is read.
float ParseTuningFloat(const std::string& word, const char* what) {
  std::string_view number = word;
  // Only one sign is dropped: "+1.5" is read as "1.5", while "++1" still reaches the parser as
  // "+1". The view points into word, so nothing is copied, and the error below quotes the word as
  // it was sent.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  const std::optional<float> value = ParsingHelpers::TryParseNumber<float>(number);
  if (!value) throw FormatError(std::string(what) + ": '" + word + "' is not a number");
  return *value;
}

// Gold, silver, food, stone and wood from five consecutive parts.
ConstructionCost DeserializeConstructionCost(const std::vector<std::string>& parts, size_t first, const char* what) {
  // With first = 1 the amounts come from parts 1 to 5, so the line needs at least six parts; a
  // shorter one throws in Part and further parts are ignored. The last two amounts of the cost are
  // not in the text and are set to 0.
  std::array<int32_t, 5> amounts{};
  for (size_t i = 0; i < amounts.size(); ++i) amounts[i] = ParsingHelpers::ParseInt32(Part(parts, first + i, what));
  return ConstructionCost(amounts[0], amounts[1], amounts[2], amounts[3], amounts[4], 0, 0);
}

ClientRealmTuning::TierValues ReadTierValues(TextReader& reader) {
  ClientRealmTuning::TierValues values{};
  for (int32_t& value : values) value = ReadInt(reader);
  return values;
}

// Has to run before an index is cast to size_t, since a negative number would turn into a huge one
// there.
void CheckIndex(int32_t index, int32_t count, const char* what) {
  if (index < 0 || index >= count) throw std::out_of_range(std::string(what) + ": index out of range");
}

// a * b with the wrap-around of 32-bit integers.
int32_t WrappingMultiply(int32_t a, int32_t b) {
  // Overflow of signed integers is undefined in C++, so the product is formed unsigned and cast
  // back: 2000000000 * 2 gives -294967296.
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// Ends at the ClientTuningEnd line or, just as quietly, at the end of the text. Sections may come
// in any order or be absent, and an absent one leaves its members untouched. collectionRanges may
// be null.
void ClientRealmTuning::DeserializeTuningParameters(TextReader& reader, StructureCollectionRanges* collectionRanges) {
  while (auto line = reader.ReadLine()) {
    if (line->empty()) continue;
    if (*line == "ClientTuningEnd") return;
    // True for sections read word by word, whose last word leaves the reader in the middle of a
    // line. Sections read by whole lines set it to false, because skipping once more would swallow
    // the name of the next section.
    bool words = true;
    if (*line == "CameraBorders") {
      m_cameraBorders = VorudizovEdade::CameraBorders::Deserialize(reader);
    } else if (*line == "BattleSystemSettings") {
      DeserializeBattleSystemSettings(reader);
      words = false;
    } else if (*line == "CollectionRanges") {
      // The ranges are parsed even when the caller does not want them, as the reader has to get
      // past their lines.
      auto ranges = DeserializeCollectionRanges(reader);
      if (collectionRanges) *collectionRanges = std::move(ranges);
      words = false;
    } else if (*line == "ConstructionCosts") {
      DeserializeConstructionCosts(reader);
      words = false;
    } else if (*line == "ConstructionTimes") {
      DeserializeConstructionTimes(reader);
    } else if (*line == "MarketExchangeRates") {
      DeserializeMarketExchangeRates(reader);
    } else if (*line == "FullSkilledWorkerBonuses") {
      DeserializeSkilledWorkerBonuses(reader);
    } else if (*line == "SpeedupCosts") {
      m_speedupCosts = DeserializeSpeedupCosts(reader);
    } else if (*line == "ChurchPledgeValues") {
      DeserializeChurchPledgeValues(reader);
    } else if (*line == "HealingSpeedupCosts") {
      m_healingSpeedupCosts = DeserializeSpeedupCosts(reader);
    } else if (*line == "CollectableTypesTierValues") {
      DeserializeTierCollectionValues(reader);
    } else if (*line == "ExtractableTypesTierValues") {
      DeserializeExtractableTypesTierValues(reader);
    } else if (*line == "DuelValues") {
      DeserializeDuelValues(reader);
    } else {
      continue;  // an unknown section's lines are skipped one by one
    }
    // A word-based section stops after its last word; the rest of that line
    // is read and dropped.
    if (words) reader.SkipRestOfLine();
  }
}

void ClientRealmTuning::DeserializeBattleSystemSettings(TextReader& reader) {
  auto line = reader.ReadLine();
  if (!line) throw FormatError("BattleSystemSettings: expected a line, found the end of the text");
  m_battleSystemSettings = BattleSystemSetup::Deserialize(*line);
}

// The first line holds the number of types. Each line after it holds a type, its number of tiers
// and then one value per tier.
StructureCollectionRanges ClientRealmTuning::DeserializeCollectionRanges(TextReader& reader) {
  const char* what = "CollectionRanges";
  auto header = ReadSplitLine(reader, what);
  const int32_t count = ParsingHelpers::ParseInt32(Part(header, 0, what));
  if (count < 0 || count > VorudizovEdade::StreamWords::MaxCount) throw FormatError("CollectionRanges: bad count");
  StructureCollectionRanges ranges;
  for (int32_t i = 0; i < count; ++i) {
    auto parts = ReadSplitLine(reader, what);
    auto type = ParseValue<::GridCellType>(Part(parts, 0, what), MaxCellTypeValue, what);
    const int32_t tiers = ParsingHelpers::ParseInt32(Part(parts, 1, what));
    // The 2 stands for the type and the tier count at the front of the line: 3 tiers need at least
    // 5 parts. This check is what allows parts to be indexed directly below, and it also bounds
    // the reserve by the length of the line.
    if (tiers < 0 || static_cast<size_t>(tiers) + 2 > parts.size())
      throw FormatError("CollectionRanges: the line holds fewer ranges than its count");
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(tiers));
    for (int32_t t = 0; t < tiers; ++t) values.push_back(ParsingHelpers::ParseInt32(parts[2 + static_cast<size_t>(t)]));
    if (!ranges.emplace(type, std::move(values)).second)
      throw FormatError("CollectionRanges: '" + parts[0] + "' named twice");
  }
  return ranges;
}

// Two factor lines come first, then three blocks, each led by a line with its count: construction,
// upgrades and mobiles. All of it is gathered in locals and stored at the end, so a bad line in
// the last block does not leave new construction costs beside old mobile costs.
void ClientRealmTuning::DeserializeConstructionCosts(TextReader& reader) {
  const char* what = "ConstructionCosts";
  const float normal = ParseTuningFloat(Part(ReadSplitLine(reader, what), 0, what), what);
  const float ruined = ParseTuningFloat(Part(ReadSplitLine(reader, what), 0, what), what);
  auto readCount = [&] {
    const int32_t count = ParsingHelpers::ParseInt32(Part(ReadSplitLine(reader, what), 0, what));
    if (count < 0 || count > VorudizovEdade::StreamWords::MaxCount) throw FormatError("ConstructionCosts: bad count");
    return count;
  };
  // A type named again replaces its earlier cost here, and the same goes for upgrades and mobiles.
  // Most other sections reject a repeated type.
  tsl::ordered_map<::GridCellType, ConstructionCost> construction;
  for (int32_t i = readCount(); i > 0; --i) {
    auto parts = ReadSplitLine(reader, what);
    construction.insert_or_assign(ParseValue<::GridCellType>(Part(parts, 0, what), MaxCellTypeValue, what),
                                  DeserializeConstructionCost(parts, 1, what));
  }
  tsl::ordered_map<::GridCellType, std::array<ConstructionCost, 2>> upgrades;
  for (int32_t i = readCount(); i > 0; --i) {
    std::array<ConstructionCost, 2> pair;
    ::GridCellType type = ::GridCellType::None;
    // Each counted upgrade takes two lines, first the cost from tier 0 to 1, then the cost from 1
    // to 2. A count of 3 therefore means six lines.
    for (auto& cost : pair) {
      auto parts = ReadSplitLine(reader, what);
      type = ParseValue<::GridCellType>(Part(parts, 0, what), MaxCellTypeValue, what);
      cost = DeserializeConstructionCost(parts, 1, what);
    }
    upgrades.insert_or_assign(type, pair);
  }
  tsl::ordered_map<MobileType, ConstructionCost> mobiles;
  for (int32_t i = readCount(); i > 0; --i) {
    auto parts = ReadSplitLine(reader, what);
    mobiles.insert_or_assign(ParseValue<MobileType>(Part(parts, 0, what), MaxMobileTypeValue, what),
                             DeserializeConstructionCost(parts, 1, what));
  }
  m_demolishNormalTimeFactor = normal;
  m_demolishRuinedTimeFactor = ruined;
  m_constructionCosts = std::move(construction);
  m_upgradeCosts = std::move(upgrades);
  m_mobileCosts = std::move(mobiles);
}

void ClientRealmTuning::DeserializeConstructionTimes(TextReader& reader) {
  decltype(m_constructionTimes) times;
  for (int32_t i = ReadCount(reader, "ConstructionTimes"); i > 0; --i) {
    auto type = ReadValue<::GridCellType>(reader, 0, MaxCellTypeValue, "ConstructionTimes");
    // The numbers come tier by tier, with all seasons of one tier before the next tier starts, so
    // each type is followed by TierCount * SeasonCount integers.
    std::array<std::array<int32_t, SeasonCount>, TierCount> table{};
    for (auto& tier : table)
      for (int32_t& seconds : tier) seconds = ReadInt(reader);
    if (!times.emplace(type, table).second) throw FormatError("ConstructionTimes: a type named twice");
  }
  m_constructionTimes = std::move(times);
}

void ClientRealmTuning::DeserializeMarketExchangeRates(TextReader& reader) {
  // The value must still be read, or the count below would be taken from the wrong word.
  ReadInt(reader);  // sent, not used
  const int32_t n = ReadCount(reader, "MarketExchangeRates");
  std::vector<int32_t> rates(static_cast<size_t>(n));
  std::vector<int32_t> goldRates(static_cast<size_t>(n));
  // One count serves both lists, and they are not interleaved: with a count of 2 the words are
  // rate, rate, gold rate, gold rate.
  for (int32_t& rate : rates) rate = ReadInt(reader);
  for (int32_t& rate : goldRates) rate = ReadInt(reader);
  m_marketCountExchangeRates = std::move(rates);
  m_marketCountGoldExchangeRates = std::move(goldRates);
}

void ClientRealmTuning::DeserializeSkilledWorkerBonuses(TextReader& reader) {
  tsl::ordered_map<::GridCellType, int32_t> bonuses;
  for (int32_t i = ReadCount(reader, "FullSkilledWorkerBonuses"); i > 0; --i) {
    auto type = ReadValue<::GridCellType>(reader, 0, MaxCellTypeValue, "FullSkilledWorkerBonuses");
    if (!bonuses.emplace(type, ReadInt(reader)).second)
      throw FormatError("FullSkilledWorkerBonuses: a type named twice");
  }
  m_fullSkilledWorkersBonusPercent = std::move(bonuses);
}

// Shared by the general and the healing price tables. The entries keep the order of the text, and
// GetGeneralSpeedCost expects the seconds to rise from entry to entry. A count of 0 gives an empty
// table, for which a later price request throws.
std::vector<SpeedupCostPair> ClientRealmTuning::DeserializeSpeedupCosts(TextReader& reader) {
  std::vector<SpeedupCostPair> costs(static_cast<size_t>(ReadCount(reader, "speed-up costs")));
  for (auto& pair : costs) {
    pair.Seconds = ReadInt(reader);
    pair.Cost = ReadInt(reader);
  }
  return costs;
}

void ClientRealmTuning::DeserializeChurchPledgeValues(TextReader& reader) {
  ReadInt(reader);  // sent, not used
  // Read into named variables one at a time because C++ does not fix the order in which function
  // arguments are evaluated; reads placed directly in the constructor call could swap the
  // resources. Gold is not part of the pledge and stays 0.
  const int32_t silver = ReadInt(reader);
  const int32_t food = ReadInt(reader);
  const int32_t stone = ReadInt(reader);
  const int32_t wood = ReadInt(reader);
  m_churchPledgeCost = ConstructionCost(0, silver, food, stone, wood, 0, 0);
}

// Two blocks follow each other: cell types with one value per tier, then mobile types that each
// carry a counted list of actions with their own tier values. Both maps are stored together once
// the second block is complete.
void ClientRealmTuning::DeserializeTierCollectionValues(TextReader& reader) {
  const char* what = "CollectableTypesTierValues";
  tsl::ordered_map<::GridCellType, TierValues> producers;
  for (int32_t i = ReadCount(reader, what); i > 0; --i) {
    auto type = ReadValue<::GridCellType>(reader, 0, MaxCellTypeValue, what);
    if (!producers.emplace(type, ReadTierValues(reader)).second) throw FormatError(std::string(what) + ": a type named twice");
  }
  decltype(m_mobileProducersCollectableTierValues) mobiles;
  for (int32_t i = ReadCount(reader, what); i > 0; --i) {
    auto type = ReadValue<MobileType>(reader, 0, MaxMobileTypeValue, what);
    tsl::ordered_map<GrazerActionType, TierValues> actions;
    for (int32_t k = ReadCount(reader, what); k > 0; --k) {
      auto action = ReadValue<GrazerActionType>(reader, 0, static_cast<int32_t>(GrazerActionType::Count), what);
      if (!actions.emplace(action, ReadTierValues(reader)).second)
        throw FormatError(std::string(what) + ": an action named twice");
    }
    if (!mobiles.emplace(type, std::move(actions)).second) throw FormatError(std::string(what) + ": a herd named twice");
  }
  m_producersCollectableTierValues = std::move(producers);
  m_mobileProducersCollectableTierValues = std::move(mobiles);
}

void ClientRealmTuning::DeserializeExtractableTypesTierValues(TextReader& reader) {
  const char* what = "ExtractableTypesTierValues";
  tsl::ordered_map<::GridCellType, TierValues> producers;
  for (int32_t i = ReadCount(reader, what); i > 0; --i) {
    auto type = ReadValue<::GridCellType>(reader, 0, MaxCellTypeValue, what);
    if (!producers.emplace(type, ReadTierValues(reader)).second) throw FormatError(std::string(what) + ": a type named twice");
  }
  m_producersExtractableTierValues = std::move(producers);
}

void ClientRealmTuning::DeserializeDuelValues(TextReader& reader) { m_friendlyDuelRequestTimeout = ReadInt(reader); }

// ---- prices and durations ----

const ConstructionCost* ClientRealmTuning::GetConstructionCost(::GridCellType type) const {
  // The returned pointer leads into the stored map, so it must not be kept across another read of
  // the tuning, which replaces the map. Null means that the type has no price.
  auto it = m_constructionCosts.find(type);
  return it == m_constructionCosts.end() ? nullptr : &it->second;
}

const ConstructionCost* ClientRealmTuning::GetConstructionCost(MobileType type) const {
  auto it = m_mobileCosts.find(type);
  return it == m_mobileCosts.end() ? nullptr : &it->second;
}

// Upgrades lead from tier 0 to 1 and from 1 to 2: a building at the top tier
// (or at a tier the table does not know) has no upgrade cost, which is what
// the upgrade checks and the popup ask of a top-tier building.
const ConstructionCost* ClientRealmTuning::GetUpgradeCost(::GridCellType type, int32_t tier) const {
  if (tier < 0 || tier >= 2) return nullptr;
  auto it = m_upgradeCosts.find(type);
  return it == m_upgradeCosts.end() ? nullptr : &it->second[static_cast<size_t>(tier)];
}

// A type without times gives 0 before tier and season are looked at, so an index out of range
// throws only for a type that is in the table.
int32_t ClientRealmTuning::GetConstructionSeconds(::GridCellType type, int32_t tier, SeasonType season) const {
  auto it = m_constructionTimes.find(type);
  if (it == m_constructionTimes.end()) return 0;
  CheckIndex(tier, TierCount, "GetConstructionSeconds");
  const auto s = static_cast<int32_t>(season);
  CheckIndex(s, SeasonCount, "GetConstructionSeconds");
  return it->second[static_cast<size_t>(tier)][static_cast<size_t>(s)];
}

// Interpolates linearly between the two entries around the duration. With entries of 60 s for 10
// and 120 s for 30, a request for 90 s finds i = 1 and b = 0, the fraction is 30 / 60 = 0.5, the
// step is 0.5 * 20 = 10 and the cost is 20; a multiplier of 3 makes it 60.
int32_t ClientRealmTuning::GetGeneralSpeedCost(const std::vector<SpeedupCostPair>& table, int32_t remainingSeconds,
                                               std::optional<int32_t> multiplier) {
  // Must come before last is computed, as size() - 1 wraps around for an empty table.
  if (table.empty()) throw std::logic_error("speed-up price asked of an empty price table");
  const size_t last = table.size() - 1;
  // A single entry prices every duration alike.
  if (last == 0) return table[0].Cost;
  // Ends at the first entry whose seconds reach the duration, or at table.size() when the duration
  // is longer than all entries.
  size_t i = 0;
  while (i < table.size() && table[i].Seconds < remainingSeconds) ++i;
  int32_t cost = 0;
  if (i == table.size()) {
    // Beyond the table the last price holds, with the multiplier as inside
    // the table, so that a longer speed-up never costs less than a shorter.
    cost = table[last].Cost;
  } else {
    // A duration up to the first entry uses the first two entries and extends their line
    // downwards: with 60 s for 10 and 120 s for 14, 30 s gives a fraction of -0.5, a step of -2
    // and a cost of 8. b + 1 stays inside the table because it holds at least two entries and i is
    // below its size here.
    const size_t b = i == 0 ? 0 : i - 1;
    const SpeedupCostPair& low = table[b];
    const SpeedupCostPair& high = table[b + 1];
    // Both values become floats before the subtraction, which keeps the difference from
    // overflowing an int.
    const float span = static_cast<float>(high.Seconds) - static_cast<float>(low.Seconds);
    // Two entries with the same seconds would divide by zero: the lower price.
    const float fraction =
        span == 0.0f ? 0.0f : (static_cast<float>(remainingSeconds) - static_cast<float>(low.Seconds)) / span;
    const float step = fraction * (static_cast<float>(high.Cost) - static_cast<float>(low.Cost));
    cost = WrappingAdd(low.Cost, VorudizovEdade::RuleNumbers::TruncateToInt(step));
  }
  // No multiplier and a multiplier of 0 differ: the first leaves the cost as it is, the second
  // makes it 0.
  return multiplier ? WrappingMultiply(cost, *multiplier) : cost;
}

int32_t ClientRealmTuning::GetSpeedupCost(int32_t remainingSeconds, ResourceType& costResource, ::GridCellType cellType,
                                          ::CellActionType actionType) const {
  // Set before the settings are asked, so the caller has a defined resource even without battle
  // settings. In that case the multiplier stays 0, and a table of two or more entries gives a
  // price of 0.
  costResource = ResourceType::Silver;
  int32_t multiplier = 0;
  if (m_battleSystemSettings) multiplier = m_battleSystemSettings->GetSpeedupCost(costResource, cellType, actionType);
  return GetGeneralSpeedCost(m_speedupCosts, remainingSeconds, multiplier);
}

int32_t ClientRealmTuning::GetHealingSpeedupCost(int32_t remainingSeconds) const {
  return GetGeneralSpeedCost(m_healingSpeedupCosts, remainingSeconds, std::nullopt);
}

int32_t ClientRealmTuning::TierCollectionValue(::GridCellType producer, int32_t collectorTier, bool rushed) const {
  // A rushed collection yields 1 without touching the table, so neither the producer nor the tier
  // is checked in that case.
  if (rushed) return 1;
  CheckIndex(collectorTier, TierCount, "TierCollectionValue");
  // at() throws std::out_of_range for a producer without an entry, so callers must ask only about
  // types that the tuning lists.
  return m_producersCollectableTierValues.at(producer)[static_cast<size_t>(collectorTier)];
}

int32_t ClientRealmTuning::TierCollectionValue(MobileType producer, GrazerActionType action,
                                               int32_t collectorTier) const {
  CheckIndex(collectorTier, TierCount, "TierCollectionValue");
  // Both the herd and its action must be present; either at() throws when its key is missing.
  return m_mobileProducersCollectableTierValues.at(producer).at(action)[static_cast<size_t>(collectorTier)];
}

// The resource has no influence on the result, which depends on the producer and the extractor's
// tier alone.
int32_t ClientRealmTuning::TierExtractionValue(::GridCellType producer, int32_t extractorTier,
                                               ResourceType /*resource*/) const {
  CheckIndex(extractorTier, TierCount, "TierExtractionValue");
  return m_producersExtractableTierValues.at(producer)[static_cast<size_t>(extractorTier)];
}

int32_t ClientRealmTuning::FullSkilledWorkersBonusPercent(::GridCellType type) const {
  auto it = m_fullSkilledWorkersBonusPercent.find(type);
  // A type that is not listed simply has no bonus, unlike the tier values above, where a missing
  // type throws.
  return it == m_fullSkilledWorkersBonusPercent.end() ? 0 : it->second;
}

}  // namespace ZarizadirEzoder
