#pragma once
// The player's view of the current outpost event from the realm state's 'R'
// section, with the standings (leader first) and, when the server sends it,
// the final record of the previous event. The server sends the seconds left;
// the reader turns them into an end time on this device's clock, so a wrong
// device clock does not shift the event.
//
// Section text: optionally "PreviousResults" and a nested record in this
// same form; then ShipmentsMade, IsFirstVisit, MapIndex, HasTicket,
// HasOutpostAvailable, seconds to the end, down time, the shipment cost's
// comma form as one word, the player count and the players (name with '_'
// for blanks, crest values, portrait values, shipments).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tuning/ConstructionCost.h"

class TextReader;
struct PlayerProfile;

class VikingOutpostPlayerDetails {
 public:
  explicit VikingOutpostPlayerDetails(TextReader& reader);
  // Name and heraldry from the profile; without one a generated entry with
  // the default crest and the default male portrait.
  explicit VikingOutpostPlayerDetails(const PlayerProfile* profile, int32_t actionCount = 99);

  std::string Name;
  std::vector<int32_t> CrestAttributes;
  std::vector<int32_t> PortraitAttributes;
  // The player's shipments.
  int32_t ActionCount = 0;

  std::string Serialize() const;
};

class VikingOutpostDetails {
 public:
  static constexpr const char* PreviousResultsToken = "PreviousResults";
  static constexpr int32_t DefaultDownTimePeriodLength = 7200;
  // Previous results nest at most this deep when read; the writer only ever
  // writes one level.
  static constexpr int32_t MaxPreviousResultsDepth = 8;

  // Reads the section, turning the seconds left into an end on the clock
  // at reading time (now, in Unix seconds).
  explicit VikingOutpostDetails(TextReader& reader);
  VikingOutpostDetails(TextReader& reader, int64_t now);
  // endUnixTime -1 means now. A null standings list is empty.
  VikingOutpostDetails(int32_t mapIndex, const std::vector<VikingOutpostPlayerDetails>* playersDetails,
                       const VorudizovEdade::ConstructionCost& shipmentDesc, bool hasTicket, bool hasOutpostAvailable,
                       int32_t endUnixTime, std::unique_ptr<VikingOutpostDetails> previousOutpostResults);

  int32_t ShipmentsMade = 0;
  bool IsFirstVisit = false;
  bool HasTicket = false;
  int32_t MapIndex = 0;
  VorudizovEdade::ConstructionCost ShipmentDesc;
  std::unique_ptr<VikingOutpostDetails> PreviousOutpostResults;

  bool HasOutpostAvailable() const { return m_hasOutpostAvailable; }
  const std::vector<VikingOutpostPlayerDetails>& PlayersDetails() const { return m_playersDetails; }
  // The leader; null without standings.
  const VikingOutpostPlayerDetails* TopOutpostDetails() const {
    return m_playersDetails.empty() ? nullptr : &m_playersDetails.front();
  }

  // Against the device clock, or against the given Unix time.
  bool HasEnded() const;
  bool HasEnded(int64_t now) const { return SecondsToEnd(now) < 1; }
  // Negative after the end.
  float RemainingSeconds() const;
  float RemainingSeconds(int64_t now) const { return static_cast<float>(SecondsToEnd(now)); }
  // Seconds until the next event begins, never below 0.
  float NextRemainingSeconds() const;
  float NextRemainingSeconds(int64_t now) const;

  // The server's writer; previous results are written one level deep only.
  std::string Serialize() const;
  std::string Serialize(int64_t now) const;

 private:
  VikingOutpostDetails(TextReader& reader, int64_t now, int32_t depth);
  void Read(TextReader& reader, int64_t now, int32_t depth);
  void AppendFields(std::string& out, int64_t now) const;
  int64_t SecondsToEnd(int64_t now) const { return static_cast<int64_t>(m_weekendTimeStamp) - now; }

  bool m_hasOutpostAvailable = false;
  // The event's end in Unix seconds of the device clock; -1 until set.
  int32_t m_weekendTimeStamp = -1;
  // Seconds from this event's end to the next event's start.
  int32_t m_downTimePeriodLength = DefaultDownTimePeriodLength;
  std::vector<VikingOutpostPlayerDetails> m_playersDetails;
};
