/*
 * Writes an account record as a compact line file or as a JSON object. Both take a missing text as
 * empty, but the line file leaves out the expected battle result with its time limit, the
 * registration fields and the two end times, which the JSON form carries.
 */
#include "quests/shared/PlayerProfile.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "base/ParsingHelpers.h"

namespace {

// The line feed is written even for a missing text, so the texts after it keep their line numbers.
void AppendLine(std::string& out, const CommaString& text) {
  if (text) out += *text;
  out += '\n';
}

// A JSON string literal; malformed UTF-8 becomes U+FFFD rather than failing.
std::string JsonText(const CommaString& text) {
  // Indent -1 adds no line breaks and those inside the text are escaped, so a member stays on one
  // line.
  return nlohmann::json(text ? *text : std::string()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string PlayerProfile::GetContentInVantorFileFormat() const {
  std::string out;
  ParsingHelpers::WriteInt(out, UserId);
  ParsingHelpers::WriteInt(out, Gold);
  ParsingHelpers::WriteInt(out, Honor);
  ParsingHelpers::WriteInt(out, MostPledgesMadeEver);
  ParsingHelpers::WriteInt(out, VikingOutpostShipmentsCount);
  ParsingHelpers::AppendInt(out, LordLevel);
  out += '\n';
  for (const CommaString* text : {&Name, &PVPRankSerialized, &ArmyConfigSerialized, &PortraitSettingsSerialized,
                                  &CrestSettingsSerialized, &UnlockGatedContentSerialized,
                                  &BattleStatsTrackerSerialized})
    AppendLine(out, *text);
  return out;
}

std::string PlayerProfile::GetContentInJsonFormat() const {
  std::string numberText;
  auto number = [&numberText](auto value) {
    // AppendInt adds to what is there, so the shared buffer must be emptied before each number.
    numberText.clear();
    ParsingHelpers::AppendInt(numberText, value);
    return numberText;
  };
  // The values are finished JSON, already quoted where they are texts, so the loop below puts
  // quotes around the names alone.
  const std::pair<std::string_view, std::string> members[] = {
      {"UserId", number(UserId)},
      {"Gold", number(Gold)},
      {"MostPledgesMadeEver", number(MostPledgesMadeEver)},
      {"ArmyConfigSerialized", JsonText(ArmyConfigSerialized)},
      {"PortraitSettingsSerialized", JsonText(PortraitSettingsSerialized)},
      {"CrestSettingsSerialized", JsonText(CrestSettingsSerialized)},
      {"UnlockGatedContentSerialized", JsonText(UnlockGatedContentSerialized)},
      {"Name", JsonText(Name)},
      {"PVPRankSerialized", JsonText(PVPRankSerialized)},
      {"BattleStatsTrackerSerialized", JsonText(BattleStatsTrackerSerialized)},
      {"Honor", number(Honor)},
      {"LordLevel", number(LordLevel)},
      {"ExpectedBattleResult", JsonText(ExpectedBattleResult)},
      {"ExpectedBattleResultTimeLimit", number(ExpectedBattleResultTimeLimit)},
      {"IsRegistered", IsRegistered ? "true" : "false"},
      {"LastPromptedForRegistration", number(LastPromptedForRegistration)},
      {"NextDecadeEnds", number(NextDecadeEnds)},
      {"NextVikingOutpostEnds", number(NextVikingOutpostEnds)},
      {"VikingOutpostShipmentsCount", number(VikingOutpostShipmentsCount)},
  };
  std::string out = "{\r\n";
  const std::size_t count = std::size(members);
  for (std::size_t i = 0; i < count; ++i) {
    out += '\t';
    out += '"';
    out += members[i].first;
    out += "\": ";
    out += members[i].second;
    // Real JSON: no comma after the last member.
    if (i + 1 < count) out += ',';
    out += "\r\n";
  }
  out += '}';
  return out;
}
