#include "quests/shared/PlayerProfile.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

namespace {

template <class Int>
void AppendNumber(std::string& out, Int value) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end);
}

void AppendLine(std::string& out, const CommaString& text) {
  if (text) out += *text;
  out += '\n';
}

// A JSON string literal; malformed UTF-8 becomes U+FFFD rather than failing.
std::string JsonText(const CommaString& text) {
  return nlohmann::json(text ? *text : std::string()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string PlayerProfile::GetContentInVantorFileFormat() const {
  std::string out;
  AppendNumber(out, UserId);
  out += ' ';
  AppendNumber(out, Gold);
  out += ' ';
  AppendNumber(out, Honor);
  out += ' ';
  AppendNumber(out, MostPledgesMadeEver);
  out += ' ';
  AppendNumber(out, VikingOutpostShipmentsCount);
  out += ' ';
  AppendNumber(out, LordLevel);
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
    numberText.clear();
    AppendNumber(numberText, value);
    return numberText;
  };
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
