/*
 * Turns the outpost event section into objects and back, converting between the seconds left in
 * the text and an absolute end time in the object. The public reading constructors funnel into
 * Read, which recurses for a nested previous event and then takes the fields in the order
 * AppendFields writes them, so the two must change together. One clock value is passed down a
 * whole read or write, so the nested and the outer event are measured from the same instant.
 */
#include "quests/shared/VikingOutpostDetails.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "quests/shared/PlayerProfile.h"
#include "quests/shared/PlayerRecordWords.h"
#include "quests/shared/PortraitConfig.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TimeHelpers.h"
#include "tuning/CrestConfig.h"

namespace {

// Absent text, text that does not deserialise and a config without values all end as an empty
// list, so callers need no null checks.
template <class Config>
std::vector<int32_t> AttributesOf(const CommaString& text) {
  if (!text) return {};
  std::unique_ptr<Config> config = Config::Deserialize(*text);
  if (!config || !config->AttributeValues) return {};
  return std::move(*config->AttributeValues);
}

std::vector<int32_t> Values(const CommaArray<int32_t>& values) { return values ? *values : std::vector<int32_t>(); }

// Kept in the 32-bit field: a server value near the limits must not wrap.
int32_t ClampToInt32(int64_t value) {
  // For example, 3000000000 becomes 2147483647; a bare cast would turn it negative and the event
  // would look long over.
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- VikingOutpostPlayerDetails ----

VikingOutpostPlayerDetails::VikingOutpostPlayerDetails(TextReader& reader)
    : Name(PlayerRecordWords::ReadName(reader)),
      CrestAttributes(PlayerRecordWords::ReadIntArray(reader)),
      PortraitAttributes(PlayerRecordWords::ReadIntArray(reader)) {
  // The initialisers above run in the order the members are declared in the class, which is also
  // the text's order. Reordering those declarations would reorder the reads.
  ActionCount = ParsingHelpers::ReadInt(reader);
}

VikingOutpostPlayerDetails::VikingOutpostPlayerDetails(const PlayerProfile* profile, int32_t actionCount)
    : ActionCount(actionCount) {
  if (profile) {
    // A profile without a name gives an empty name; the generated name below is only for a missing
    // profile.
    Name = profile->Name.value_or(std::string());
    CrestAttributes = AttributesOf<CrestConfig>(profile->CrestSettingsSerialized);
    PortraitAttributes = AttributesOf<PortraitConfig>(profile->PortraitSettingsSerialized);
  } else {
    Name = "Default Generated";
    CrestAttributes = Values(CrestConfig::CreateDefaultSetup().AttributeValues);
    PortraitAttributes = Values(PortraitConfig::CreateDefaultSetup(true).AttributeValues);
  }
}

std::string VikingOutpostPlayerDetails::Serialize() const {
  std::string out;
  PlayerRecordWords::WriteName(out, Name);
  PlayerRecordWords::WriteIntArray(out, CrestAttributes);
  PlayerRecordWords::WriteIntArray(out, PortraitAttributes);
  ParsingHelpers::WriteInt(out, ActionCount);
  return out;
}

// ---- VikingOutpostDetails ----

VikingOutpostDetails::VikingOutpostDetails(TextReader& reader) : VikingOutpostDetails(reader, TimeHelpers::GetUnixTime()) {}

VikingOutpostDetails::VikingOutpostDetails(TextReader& reader, int64_t now) : VikingOutpostDetails(reader, now, 0) {}

VikingOutpostDetails::VikingOutpostDetails(TextReader& reader, int64_t now, int32_t depth) { Read(reader, now, depth); }

// Takes ownership of previousOutpostResults and copies the standings. No argument sets the down
// time, ShipmentsMade or IsFirstVisit, so they keep their defaults of 7200, 0 and false.
VikingOutpostDetails::VikingOutpostDetails(int32_t mapIndex,
                                           const std::vector<VikingOutpostPlayerDetails>* playersDetails,
                                           const VorudizovEdade::ConstructionCost& shipmentDesc, bool hasTicket,
                                           bool hasOutpostAvailable, int32_t endUnixTime,
                                           std::unique_ptr<VikingOutpostDetails> previousOutpostResults)
    : HasTicket(hasTicket),
      MapIndex(mapIndex),
      ShipmentDesc(shipmentDesc),
      PreviousOutpostResults(std::move(previousOutpostResults)),
      m_hasOutpostAvailable(hasOutpostAvailable),
      m_weekendTimeStamp(endUnixTime == -1 ? TimeHelpers::GetUnixTime() : endUnixTime) {
  if (playersDetails) m_playersDetails = *playersDetails;
}

void VikingOutpostDetails::Read(TextReader& reader, int64_t now, int32_t depth) {
  // This word is either the token or already the shipment count, so it is read as text and parsed
  // as a number only once that is settled.
  std::optional<std::string> first = ParsingHelpers::ReadWord(reader);
  if (first && *first == PreviousResultsToken) {
    // A hostile stream of tokens must not recurse without end.
    if (depth >= MaxPreviousResultsDepth) throw FormatError("Outpost previous results nested too deep");
    // The constructor taking a depth is private, so std::make_unique could not call it. The outer
    // record has depth 0, so eight nested records are accepted and a ninth token throws.
    PreviousOutpostResults.reset(new VikingOutpostDetails(reader, now, depth + 1));
    first = ParsingHelpers::ReadWord(reader);
  }
  ShipmentsMade = ParsingHelpers::ParseInt32(first);
  IsFirstVisit = ParsingHelpers::ReadBool(reader);
  MapIndex = ParsingHelpers::ReadInt(reader);
  HasTicket = ParsingHelpers::ReadBool(reader);
  m_hasOutpostAvailable = ParsingHelpers::ReadBool(reader);
  // The sum is made in 64 bits and clamped afterwards. With now at 1700000000 and 3600 seconds
  // left, the stored end is 1700003600; a negative number of seconds gives an end already past.
  m_weekendTimeStamp = ClampToInt32(now + ParsingHelpers::ReadInt(reader));
  m_downTimePeriodLength = ParsingHelpers::ReadInt(reader);
  std::optional<std::string> cost = ParsingHelpers::ReadWord(reader);
  if (!cost) throw FormatError("expected the outpost shipment cost, found the end of the text");
  // A missing word throws above, but a word that yields no cost leaves ShipmentDesc at its default
  // and reading goes on.
  if (std::unique_ptr<VorudizovEdade::ConstructionCost> c = VorudizovEdade::ConstructionCost::Deserialize(*cost))
    ShipmentDesc = *c;
  // Zero or a negative count leaves the standings empty.
  const int32_t count = ParsingHelpers::ReadInt(reader);
  // One at a time: a count larger than the text fails at its end.
  for (int32_t i = 0; i < count; ++i) m_playersDetails.emplace_back(reader);
}

bool VikingOutpostDetails::HasEnded() const { return HasEnded(TimeHelpers::GetUnixTime()); }

float VikingOutpostDetails::RemainingSeconds() const { return RemainingSeconds(TimeHelpers::GetUnixTime()); }

float VikingOutpostDetails::NextRemainingSeconds() const { return NextRemainingSeconds(TimeHelpers::GetUnixTime()); }

float VikingOutpostDetails::NextRemainingSeconds(int64_t now) const {
  // SecondsToEnd turns negative after the end and so eats into the down time: 600 seconds past the
  // end with a down time of 7200 leaves 6600.
  return static_cast<float>(std::max<int64_t>(0, SecondsToEnd(now) + m_downTimePeriodLength));
}

std::string VikingOutpostDetails::Serialize() const { return Serialize(TimeHelpers::GetUnixTime()); }

std::string VikingOutpostDetails::Serialize(int64_t now) const {
  std::string out;
  if (PreviousOutpostResults) {
    ParsingHelpers::WriteWord(out, PreviousResultsToken);
    // Calling AppendFields rather than Serialize leaves out any previous results the nested record
    // holds itself, which keeps the text to one level.
    PreviousOutpostResults->AppendFields(out, now);
    out += ' ';
  }
  AppendFields(out, now);
  return out;
}

void VikingOutpostDetails::AppendFields(std::string& out, int64_t now) const {
  ParsingHelpers::WriteInt(out, ShipmentsMade);
  ParsingHelpers::WriteBool(out, IsFirstVisit);
  ParsingHelpers::WriteInt(out, MapIndex);
  ParsingHelpers::WriteBool(out, HasTicket);
  ParsingHelpers::WriteBool(out, m_hasOutpostAvailable);
  // The stored end goes back to seconds relative to now, negative once the event is over, so
  // reading the text with the same now restores the same end.
  ParsingHelpers::WriteInt(out, ClampToInt32(SecondsToEnd(now)));
  ParsingHelpers::WriteInt(out, m_downTimePeriodLength);
  ParsingHelpers::WriteWord(out, VorudizovEdade::ConstructionCost::Serialize(ShipmentDesc));
  ParsingHelpers::WriteInt(out, static_cast<int64_t>(m_playersDetails.size()));
  for (const VikingOutpostPlayerDetails& p : m_playersDetails) out += p.Serialize();
}
